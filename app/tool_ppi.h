#pragma once
// The --ppi option of every command of the batch tool, with one range for all of them.
#include <QString>
#include <optional>

namespace pendra::tool {

// 1 to 9600 pixels per inch: the finest printers' resolution.
constexpr int kMostPpi = 9600;

// The value of --ppi, or none when `text` is no whole number from 1 to kMostPpi.
std::optional<int> ppiValue(const QString& text);
// What is wrong with a value ppiValue refuses.
QString badPpiMessage(const QString& text);

}  // namespace pendra::tool
