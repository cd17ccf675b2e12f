/*
 * Reads user or file text as a 32-bit decimal number, either with an optional result or with a
 * PendraError.
 */
#include "platform/whole_number.h"

#include "platform/error.h"

namespace pendra {

std::optional<int32_t> WholeNumber(const QString& text)
{
    bool ok = false;
    // A number beyond 32 bits clears ok as letters do, and base 10 reads "010" as 10.
    const int32_t value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString notWholeNumberMessage(const QString& text) { return QStringLiteral("'%1' は有効な整数値ではありません").arg(text); }

int32_t StrToInt(const QString& text)
{
    const std::optional<int32_t> value = WholeNumber(text);
    if (!value)
        throw PendraError(notWholeNumberMessage(text));
    return *value;
}

}  // namespace pendra
