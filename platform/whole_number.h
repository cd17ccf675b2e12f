#pragma once
// Number fields read their text as a whole number: decimal digits with an optional sign,
// spaces around them allowed. Any other text fails with the conversion message.
#include <QString>
#include <cstdint>
#include <optional>

namespace pendra {

// Throws PendraError ("'abc' は有効な整数値ではありません") for a text that is not one.
int32_t StrToInt(const QString& text);
// The same reading without the error: none for a text that is not one.
std::optional<int32_t> WholeNumber(const QString& text);
// The conversion message for a text that is not one.
QString notWholeNumberMessage(const QString& text);

}  // namespace pendra
