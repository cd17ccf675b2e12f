#pragma once
// Our reader and writer of Windows bitmap files and of the device-independent bitmaps
// inside them (also found in icon entries).
//
// Reads the OS/2 core header (12 bytes) and the info headers of 40 bytes and more (V4,
// V5), colour tables of 3-byte and 4-byte entries, colour masks for 16 and 32 bits, RLE8
// and RLE4, rows bottom-up and top-down. Writes a 14-byte file header, a 40-byte info
// header (a 12-byte core header for a bitmap read in the OS/2 layout), the colour masks
// of 16-bit and masked 32-bit formats, the colour table and the rows bottom-up.
#include "platform/bitmap.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pendra {

class ByteReader;
class ByteWriter;

class BitmapCodec {
public:
    // A complete file, kept inside the bitmap so that it writes back unchanged.
    static Bitmap read(const QByteArray& file);
    static QByteArray write(const Bitmap& bitmap);

    // A device-independent bitmap at the reader's position: header, masks, colour table,
    // then the rows at `pixelOffset` (from the reader's start) when it lies past the table,
    // else right after the table. `iconImage`: the header's height counts the image and
    // its mask, so the image has half of it. Leaves the reader after the rows.
    static Bitmap readDib(ByteReader& in, std::optional<std::size_t> pixelOffset, bool iconImage);
    // The length of the bitmap file at the reader's position as its own headers give it
    // (file and info header, colour masks and table, the rows or the compressed image),
    // for files that hold one without a length. Fails like `read` on a bad header.
    static uint64_t fileLength(ByteReader in);
    // The 40-byte info header (a height of 2 × the image's for icon entries).
    static void writeInfoHeader(ByteWriter& out, int width, int height, int bitsPerPixel, uint32_t compression,
                                uint32_t imageSize, uint32_t colorsUsed);

    // The error of a bad bitmap: "ビットマップが不正です" with what was wrong.
    [[noreturn]] static void fail(const QString& detail);
};

}  // namespace pendra
