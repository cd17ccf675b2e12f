#include "render/raster.h"

#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace pendra {

namespace {

// A turn goes through bands of source columns, each band a run of whole work rows that are
// written from start to end, a block of source rows at a time: the block's pixels are
// gathered in work order in a tile that stays in the first-level cache, while the source
// rows of a later block are already being fetched.
constexpr int kBandColumns = 128;
constexpr int kBlockRows = 16;
constexpr int kFetchAhead = 2;  // blocks

// A pixel of `Unit` bytes as a number. A three-byte pixel before the end of its row is read
// as four bytes and the fourth (the next pixel's, or the row's padding) dropped.
template <std::size_t Unit, bool RowEnd>
uint64_t loadPixel(const uint8_t* p)
{
    if constexpr (Unit == 3 && !RowEnd) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v & 0xFFFFFF;
    } else {
        uint64_t v = 0;
        std::memcpy(&v, p, Unit);
        return v;
    }
}

// The pixels at byte `column` of `count` rows, one after another at `out`, eight bytes per
// store; the bytes a store writes past its pixels are the next store's (`out` has eight
// bytes of room past the last pixel).
template <std::size_t Unit, bool RowEnd>
void gatherColumn(const uint8_t* const* rows, int count, std::size_t column, uint8_t* out)
{
    constexpr int perStore = 8 / Unit;
    int j = 0;
    for (; j + perStore <= count; j += perStore, out += perStore * Unit) {
        uint64_t v = 0;
        for (int i = 0; i < perStore; ++i)
            v |= loadPixel<Unit, RowEnd>(rows[j + i] + column) << (i * Unit * 8);
        std::memcpy(out, &v, 8);
    }
    for (; j < count; ++j, out += Unit)
        std::memcpy(out, rows[j] + column, Unit);
}

// A turn of the source rows (w × h) into the work rows: source column x becomes work row x
// read from the bottom up (clockwise) or work row w - 1 - x read from the top down.
template <std::size_t Unit>
void turnPixels(const std::vector<const uint8_t*>& source, const std::vector<uint8_t*>& target, int w, int h,
                bool clockwise)
{
    alignas(64) uint8_t tile[kBandColumns][kBlockRows * Unit + 8];
    const uint8_t* rows[kBlockRows];  // the block's source rows in the order of their pixels in a work row
    const int blocks = (h + kBlockRows - 1) / kBlockRows;
    // The source rows of block b, in the order of their place in the work rows.
    auto blockRows = [&](int b) {
        const int end = clockwise ? h - b * kBlockRows : std::min(h, (b + 1) * kBlockRows);
        return std::pair{clockwise ? std::max(0, end - kBlockRows) : b * kBlockRows, end};
    };
    for (int x0 = 0; x0 < w; x0 += kBandColumns) {
        const int m = std::min(w - x0, kBandColumns);
        const std::size_t bandOffset = static_cast<std::size_t>(x0) * Unit, bandBytes = m * Unit;
        for (int b = 0; b < blocks; ++b) {
            if (b + kFetchAhead < blocks) {
                const auto [from, to] = blockRows(b + kFetchAhead);
                for (int y = from; y < to; ++y)
                    for (std::size_t i = 0; i < bandBytes; i += 64)
                        __builtin_prefetch(source[y] + bandOffset + i);
            }
            const auto [y0, end] = blockRows(b);
            const int n = end - y0;
            for (int j = 0; j < n; ++j)
                rows[j] = source[clockwise ? end - 1 - j : y0 + j];
            for (int k = 0; k < m; ++k) {
                const std::size_t column = bandOffset + static_cast<std::size_t>(k) * Unit;
                if (x0 + k < w - 1)
                    gatherColumn<Unit, false>(rows, n, column, tile[k]);
                else
                    gatherColumn<Unit, true>(rows, n, column, tile[k]);
            }
            const std::size_t at = static_cast<std::size_t>(clockwise ? h - end : y0) * Unit;
            for (int k = 0; k < m; ++k)
                std::memcpy(target[clockwise ? x0 + k : w - 1 - x0 - k] + at, tile[k],
                            static_cast<std::size_t>(n) * Unit);
        }
    }
}

// Each source row reversed into work row h - 1 - y (a half turn) or y (a mirror).
template <std::size_t Unit>
void reverseRows(const std::vector<const uint8_t*>& source, const std::vector<uint8_t*>& target, int w, int h,
                 bool halfTurn)
{
    for (int y = 0; y < h; ++y) {
        const uint8_t* from = source[y];
        uint8_t* to = target[halfTurn ? h - 1 - y : y] + static_cast<std::size_t>(w - 1) * Unit;
        for (int x = 0; x < w; ++x, from += Unit, to -= Unit)
            std::memcpy(to, from, Unit);
    }
}

template <std::size_t Unit>
void copyPixels(const std::vector<const uint8_t*>& source, const std::vector<uint8_t*>& target, int w, int h,
                uint8_t code)
{
    if (code == 0 || code == 2)
        turnPixels<Unit>(source, target, w, h, code == 0);
    else
        reverseRows<Unit>(source, target, w, h, code == 1);
}

}  // namespace

void TransformBitmap(Bitmap& bitmap, uint8_t code)
{
    if (code > 3 || bitmap.isEmpty())
        return;
    int bpp = bitmap.bitsPerPixel();
    if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) {
        bitmap.convertTo(24);
        bpp = 24;
    }
    const std::size_t unit = bpp == 8 ? 1 : bpp <= 16 ? 2 : bpp == 24 ? 3 : 4;
    const int w = bitmap.width();
    const int h = bitmap.height();
    const bool turn = code == 0 || code == 2;
    // The work bitmap: the bitmap's format, palette and transparency, turned size.
    Bitmap work = bitmap.sameFormat(turn ? h : w, turn ? w : h, Qt::Uninitialized);

    // The scan-line addresses of both, fetched once.
    std::vector<const uint8_t*> source(static_cast<std::size_t>(h));
    std::vector<uint8_t*> target(static_cast<std::size_t>(work.height()));
    const Bitmap& constBitmap = bitmap;
    for (int y = 0; y < h; ++y)
        source[y] = constBitmap.scanLine(y);
    for (int y = 0; y < work.height(); ++y)
        target[y] = work.scanLine(y);

    switch (unit) {
    case 1: copyPixels<1>(source, target, w, h, code); break;
    case 2: copyPixels<2>(source, target, w, h, code); break;
    case 3: copyPixels<3>(source, target, w, h, code); break;
    default: copyPixels<4>(source, target, w, h, code); break;
    }
    // The row padding is written too, so that the bytes a file gets are all set.
    const std::size_t used = static_cast<std::size_t>(work.width()) * unit;
    const std::size_t padding = static_cast<std::size_t>(work.bytesPerLine()) - used;
    if (padding > 0)
        for (uint8_t* row : target)
            std::memset(row + used, 0, padding);

    // Every pixel of the work bitmap is set and it has the bitmap's format, palette and
    // transparency: drawing it onto the bitmap resized to it at (0, 0) leaves the bitmap
    // equal to it, so it takes the bitmap's place.
    bitmap = std::move(work);
}

}  // namespace pendra
