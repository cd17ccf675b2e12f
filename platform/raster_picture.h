#pragma once
// Pictures that Qt's image readers decode: PNG, GIF (its first frame), WebP and TIFF (its
// first page). The size a file claims is checked before any pixel is decoded, and what it
// states of its physical size is read from its own fields, which Qt does not tell apart
// from its default resolution.
#include "platform/picture_limits.h"
#include "platform/picture_signature.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <optional>

namespace pendra {

// Fails with a PendraError naming the size when `size` has more than kMostPicturePixels.
void RequirePictureFits(QSize size);

// Decodes `bytes` of `kind` (Png, Gif, Webp or Tiff). Fails with a PendraError ("PNG 画像が
// 不正です: ...") for a damaged or cut file, and for one whose size does not fit.
QImage ReadRasterPicture(const QByteArray& bytes, PictureKind kind);

// The physical size, in inches, of a picture of `pixels` that its file states: PNG's pHYs
// in pixels per metre, TIFF's resolution in inches or centimetres; none where the file
// states none (or only an aspect ratio), or an unlikely one.
std::optional<QSizeF> StatedInches(const QByteArray& bytes, PictureKind kind, QSize pixels);

}  // namespace pendra
