#pragma once
// Picture files that become image items: the picture open dialog's filter and the format
// code of an item by its file's extension.
#include <QString>
#include <cstdint>
#include <optional>

namespace pendra {

// The picture open dialog's filter, every picture file first.
QString PictureOpenFilter();

// The format code of a picture file's extension as written ("jpg" 2), none for another.
std::optional<uint8_t> PictureFormatCode(const QString& suffix);

}  // namespace pendra
