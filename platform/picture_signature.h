#pragma once
// What kind of picture a file holds, told by its first bytes; where they tell nothing (a
// damaged file), by its extension in any case, so that the reader of its kind names the
// damage. Camera and web files carry upper-case and wrong extensions alike.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace pendra {

enum class PictureKind : uint8_t {
    Unknown,
    Bitmap,
    Jpeg,
    Icon,
    Metafile,  // enhanced, or Windows with or without its placeable header
    Png,
    Gif,
    Webp,
    Tiff,
    Svg,
};

PictureKind PictureKindOfContent(const QByteArray& bytes);
// The extension without its dot ("JPG", "tif"), compared without case.
PictureKind PictureKindOfExtension(const QString& suffix);
// By content, else by extension.
PictureKind PictureKindOf(const QByteArray& bytes, const QString& suffix);

}  // namespace pendra
