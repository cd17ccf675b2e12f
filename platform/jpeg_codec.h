#pragma once
// JPEG files through libjpeg: decoding (baseline, progressive, greyscale, CMYK and YCCK
// including Adobe's inverted CMYK) into a 24-bit bitmap, and encoding with the encoder's
// default settings. libjpeg's errors become a PendraError ("JPEG イメージが不正です").
#include "platform/bitmap.h"

#include <QByteArray>
#include <QSize>

namespace pendra {

Bitmap decodeJpeg(const QByteArray& jpeg);
// The image's size from its header alone.
QSize jpegSize(const QByteArray& jpeg);
// A JFIF file at the default quality; any pixel format is taken as its colours.
QByteArray encodeJpeg(const Bitmap& bitmap);

}  // namespace pendra
