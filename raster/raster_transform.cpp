#include "raster/raster.h"

#include "platform/bitmap.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace pendra {

namespace {

// A quarter turn goes through bands of source columns, each band a block of source rows at
// a time: the block's pixels of one source column are a run of one work row. A band's
// source rows of a block stay in the first-level cache while its columns are read, and the
// source rows and work rows of the next blocks are already being fetched.
constexpr int kBandColumns = 128;
constexpr int kBlockRows = 32;
constexpr int kFetchAhead = 2;  // blocks
constexpr int kPartRows = 64;   // rows of a half turn or a mirror at a time
// Bitmaps of fewer bytes are transformed on the calling thread alone.
constexpr std::size_t kParallelBytes = std::size_t{1} << 22;
constexpr int kMostThreads = 16;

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

// The pixels at byte `column` of `count` rows, one after another at `out`: packed into
// eight-byte stores, the bytes that fill no whole store written last, nothing past them.
// Inlined where `count` is a whole block, so that the packing is worked out while compiling.
template <std::size_t Unit, bool RowEnd>
[[gnu::always_inline]] inline void gatherColumn(const uint8_t* const* rows, int count, std::size_t column,
                                                uint8_t* out)
{
    constexpr int pixelBits = Unit * 8;
    uint64_t packed = 0;
    int bits = 0;  // held in `packed`, below 64
#pragma GCC unroll 32
    for (int j = 0; j < count; ++j) {
        const uint64_t p = loadPixel<Unit, RowEnd>(rows[j] + column);
        packed |= p << bits;
        bits += pixelBits;
        if (bits >= 64) {
            std::memcpy(out, &packed, 8);
            out += 8;
            bits -= 64;
            packed = bits ? p >> (pixelBits - bits) : 0;
        }
    }
    std::memcpy(out, &packed, static_cast<std::size_t>(bits / 8));
}

template <std::size_t Unit, bool RowEnd>
void gatherBlockColumn(const uint8_t* const* rows, int count, std::size_t column, uint8_t* out)
{
    if (count == kBlockRows)
        gatherColumn<Unit, RowEnd>(rows, kBlockRows, column, out);
    else
        gatherColumn<Unit, RowEnd>(rows, count, column, out);
}

// Runs work(i) for every i below `count`. The parts of a large bitmap are spread over
// threads (a turn waits on the memory more than on the processor), as many as the
// processors the program may run on (not all the machine has, when it is held to a few);
// each part writes rows that no other part touches.
template <class Work>
void forEachPart(int count, std::size_t bytes, const Work& work)
{
    const int threads =
        bytes < kParallelBytes ? 1 : std::clamp(QThread::idealThreadCount(), 1, std::min(kMostThreads, count));
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> helpers;
    try {
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back(run);
    } catch (const std::system_error&) {
        // Fewer helpers: this thread does what they would have done.
    }
    run();
}

// A turn of the source rows (w × h) into the work rows: source column x becomes work row x
// read from the bottom up (clockwise) or work row w - 1 - x read from the top down. One
// band of source columns: the source rows of block b, in the order of their place in the
// work rows, make the run that begins `at` bytes into the work rows of the band's columns.
template <std::size_t Unit>
void turnBand(const std::vector<const uint8_t*>& source, const std::vector<uint8_t*>& target, int w, bool clockwise,
              int x0)
{
    const int h = static_cast<int>(source.size());
    const int m = std::min(w - x0, kBandColumns);
    const std::size_t bandOffset = static_cast<std::size_t>(x0) * Unit, bandBytes = m * Unit;
    const int blocks = (h + kBlockRows - 1) / kBlockRows;
    auto blockRows = [&](int b) {
        const int end = clockwise ? h - b * kBlockRows : std::min(h, (b + 1) * kBlockRows);
        const int begin = clockwise ? std::max(0, end - kBlockRows) : b * kBlockRows;
        return std::tuple{begin, end, static_cast<std::size_t>(clockwise ? h - end : begin) * Unit};
    };
    uint8_t* runs[kBandColumns];  // the work row of each column of the band
    for (int k = 0; k < m; ++k)
        runs[k] = target[clockwise ? x0 + k : w - 1 - x0 - k];
    const uint8_t* rows[kBlockRows];  // the block's source rows in the order of their pixels in a run
    for (int b = 0; b < blocks; ++b) {
        if (b + kFetchAhead < blocks) {
            const auto [from, to, later] = blockRows(b + kFetchAhead);
            for (int y = from; y < to; ++y)
                for (std::size_t i = 0; i < bandBytes; i += 64)
                    __builtin_prefetch(source[y] + bandOffset + i);
        }
        if (b + 1 < blocks) {
            const auto [from, to, next] = blockRows(b + 1);
            for (int k = 0; k < m; ++k)
                __builtin_prefetch(runs[k] + next + (to - from) * Unit - 1, 1);
        }
        const auto [y0, end, at] = blockRows(b);
        const int n = end - y0;
        for (int j = 0; j < n; ++j)
            rows[j] = source[clockwise ? end - 1 - j : y0 + j];
        for (int k = 0; k < m; ++k) {
            const std::size_t column = bandOffset + static_cast<std::size_t>(k) * Unit;
            if (x0 + k < w - 1)
                gatherBlockColumn<Unit, false>(rows, n, column, runs[k] + at);
            else
                gatherBlockColumn<Unit, true>(rows, n, column, runs[k] + at);
        }
    }
}

template <std::size_t Unit>
void turnPixels(const std::vector<const uint8_t*>& source, const std::vector<uint8_t*>& target, int w,
                bool clockwise)
{
    const std::size_t bytes = source.size() * w * Unit;
    forEachPart((w + kBandColumns - 1) / kBandColumns, bytes,
                [&](int band) { turnBand<Unit>(source, target, w, clockwise, band * kBandColumns); });
}

// Each source row reversed into work row h - 1 - y (a half turn) or y (a mirror), a part
// of the rows at a time.
template <std::size_t Unit>
void reverseRows(const std::vector<const uint8_t*>& source, const std::vector<uint8_t*>& target, int w,
                 bool halfTurn)
{
    const int h = static_cast<int>(source.size());
    forEachPart((h + kPartRows - 1) / kPartRows, source.size() * w * Unit, [&](int part) {
        for (int y = part * kPartRows; y < std::min(h, (part + 1) * kPartRows); ++y) {
            const uint8_t* from = source[y];
            uint8_t* to = target[halfTurn ? h - 1 - y : y] + static_cast<std::size_t>(w - 1) * Unit;
            for (int x = 0; x < w; ++x, from += Unit, to -= Unit)
                std::memcpy(to, from, Unit);
        }
    });
}

// The scan-line addresses, fetched once; read-only ones of a bitmap given as const.
template <class B>
auto rowsOf(B& bitmap)
{
    std::vector<decltype(bitmap.scanLine(0))> rows(static_cast<std::size_t>(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y)
        rows[y] = bitmap.scanLine(y);
    return rows;
}

bool isQuarterTurn(BitmapTransform t)
{
    return t == BitmapTransform::RotateClockwise || t == BitmapTransform::RotateCounterClockwise;
}

template <std::size_t Unit>
void copyPixels(const Bitmap& bitmap, Bitmap& work, BitmapTransform transform)
{
    if (isQuarterTurn(transform))
        turnPixels<Unit>(rowsOf(bitmap), rowsOf(work), bitmap.width(),
                         transform == BitmapTransform::RotateClockwise);
    else
        reverseRows<Unit>(rowsOf(bitmap), rowsOf(work), bitmap.width(), transform == BitmapTransform::Rotate180);
}

}  // namespace

BitmapTransform InverseTransform(BitmapTransform transform)
{
    switch (transform) {
    case BitmapTransform::RotateClockwise: return BitmapTransform::RotateCounterClockwise;
    case BitmapTransform::RotateCounterClockwise: return BitmapTransform::RotateClockwise;
    default: return transform;
    }
}

void TransformBitmap(Bitmap& bitmap, BitmapTransform transform)
{
    if (static_cast<uint8_t>(transform) > static_cast<uint8_t>(BitmapTransform::MirrorLeftRight) || bitmap.isEmpty())
        return;
    int bpp = bitmap.bitsPerPixel();
    if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) {
        bitmap.convertTo(24);
        bpp = 24;
    }
    const std::size_t unit = bpp == 8 ? 1 : bpp <= 16 ? 2 : bpp == 24 ? 3 : 4;
    // The work bitmap: the bitmap's format, palette and transparency, turned size.
    const bool turn = isQuarterTurn(transform);
    Bitmap work = bitmap.sameFormat(turn ? bitmap.height() : bitmap.width(), turn ? bitmap.width() : bitmap.height(),
                                    Qt::Uninitialized);
    switch (unit) {
    case 1: copyPixels<1>(bitmap, work, transform); break;
    case 2: copyPixels<2>(bitmap, work, transform); break;
    case 3: copyPixels<3>(bitmap, work, transform); break;
    default: copyPixels<4>(bitmap, work, transform); break;
    }
    // The row padding is written too, so that the bytes a file gets are all set.
    const std::size_t used = static_cast<std::size_t>(work.width()) * unit;
    const std::size_t padding = static_cast<std::size_t>(work.bytesPerLine()) - used;
    if (padding > 0)
        for (int y = 0; y < work.height(); ++y)
            std::memset(work.scanLine(y) + used, 0, padding);

    // Every pixel of the work bitmap is set and it has the bitmap's format, palette and
    // transparency: drawing it onto the bitmap resized to it at (0, 0) leaves the bitmap
    // equal to it, so it takes the bitmap's place.
    bitmap = std::move(work);
}

}  // namespace pendra
