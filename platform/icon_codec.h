#pragma once
// Windows icon files: the directory checked against the bytes, the images of its entries
// (device-independent bitmaps with an AND mask, or PNG), and a one-entry icon made from a
// bitmap. Bad files fail with a PendraError ("アイコンが不正です").
#include "platform/bitmap.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace pendra {

struct IconEntry {
    int width = 0;   // from the directory: 1 to 256
    int height = 0;
    int bitCount = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

// Every entry lies inside the bytes, after the directory.
std::vector<IconEntry> readIconDirectory(const QByteArray& icon);
// The entry that shows best: the largest, then the one with the most colours.
const IconEntry& bestIconEntry(const std::vector<IconEntry>& entries);
// The entry's image as ARGB32: transparent where the mask (or a 32-bit image's alpha) says.
QImage decodeIconEntry(const QByteArray& icon, const IconEntry& entry);
// An icon of one 32-bit entry holding the bitmap (as PNG when a side exceeds 256 pixels);
// a transparent bitmap's transparent colour becomes transparent.
QByteArray encodeIcon(const Bitmap& bitmap);

}  // namespace pendra
