/*
 * Keeps an image as rows of packed pixels at 1, 4, 8, 15, 16, 24 or 32 bits, top row first, each
 * row padded to four bytes. Depth, palette and channel masks together decide what the row bytes
 * mean, so they have to be set before pixels are read or written. Single pixels pass through
 * readPixel and writePixel, while a change of depth goes through a 32-bit QImage and back. Reading
 * and writing files is left to BitmapCodec, except that original_, while it holds bytes, is what
 * gets written.
 */
#include "platform/bitmap.h"

#include "platform/bitmap_memory.h"
#include "platform/bmp_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>


namespace pendra {

namespace {

// The order matters: a position here is the pixel value in the default 4-bit palette and in the
// first 16 entries of the 8-bit one.
constexpr std::array<Color, 16> kStandardColors = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};
// Red, green, blue, the order in which unpackMasked and packMasked index the masks.
constexpr std::array<uint32_t, 3> kMasks565 = {0xF800, 0x07E0, 0x001F};

std::vector<Color> defaultPalette(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return {clBlack, clWhite};
    case 4:
        return {kStandardColors.begin(), kStandardColors.end()};
    case 8: {
        // 16 standard colours and a 6 × 6 × 6 cube in steps of 51 make 232 entries; the greys 10,
        // 20 up to 240 fill the last 24. Some colours occur twice, such as black at 0 and 16, and
        // nearestIndex then picks the lower index.
        std::vector<Color> p(kStandardColors.begin(), kStandardColors.end());
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back(rgb(r * 51, g * 51, b * 51));
        for (int i = 1; p.size() < 256; ++i)
            p.push_back(rgb(i * 10, i * 10, i * 10));
        return p;
    }
    default:
        return {};
    }
}

bool validFormat(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    // 15 is a depth of its own: its pixels take two bytes like those of 16, but with fixed masks
    // of five bits per channel instead of masks_.
    case 1: case 4: case 8: case 15: case 16: case 24: case 32:
        return true;
    default:
        return false;
    }
}

// One colour channel of a packed pixel, scaled to eight bits by repeating its bits (five
// bits abcde become abcdeabc), as Windows and ImageMagick expand them.
int channel(uint32_t value, uint32_t mask)
{
    // Without this, countr_zero would give 32 for an empty mask, and shifting a 32-bit value by 32
    // is undefined.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    // The 1 is 64 bits wide because a mask may have all 32 bits set, and a 32-bit shift by 32
    // would be undefined.
    const uint32_t v = ((value & mask) >> shift) & ((uint64_t{1} << bits) - 1);
    if (bits >= 8)
        return static_cast<int>(v >> (bits - 8));
    uint32_t out = 0;
    // Copies of v are laid from the top bit down until eight bits are filled. With five bits pos
    // is 3, then -2: 16 gives 128 | 4 = 132, and 31 gives 255, so full intensity stays full.
    for (int pos = 8 - bits; pos > -bits; pos -= bits)
        out |= pos >= 0 ? v << pos : v >> -pos;
    return static_cast<int>(out & 0xFF);
}

uint32_t packChannel(int value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    // Low bits are cut off, not rounded, which undoes the expansion in channel: with five bits,
    // 132 >> 3 is 16 again. A channel wider than eight bits gets the value in its top bits and
    // zeros below.
    const uint32_t v = bits >= 8 ? static_cast<uint32_t>(value) << (bits - 8) : static_cast<uint32_t>(value) >> (8 - bits);
    return (v << shift) & mask;
}

// The squared distance orders colours as the true one would, without a root; its maximum, 3 × 255²
// = 195075, fits an int.
int colorDistance(Color a, Color b)
{
    const int dr = redOf(a) - redOf(b), dg = greenOf(a) - greenOf(b), db = blueOf(a) - blueOf(b);
    return dr * dr + dg * dg + db * db;
}

QRgb toQRgb(Color c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }
Color fromQRgb(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

}  // namespace

Bitmap::Bitmap(int width, int height, int bitsPerPixel)
{
    allocate(width, height, bitsPerPixel, true);
}

// The rows are not cleared, so the caller must write every pixel before any is read.
Bitmap::Bitmap(int width, int height, int bitsPerPixel, Qt::Initialization)
{
    allocate(width, height, bitsPerPixel, false);
}

void Bitmap::allocate(int width, int height, int bitsPerPixel, bool zeroed)
{
    // An unsupported depth silently becomes 24 and a negative size becomes 0. Size and depth must
    // be set before allocateRows, which computes the buffer from them. Masks of zero at 32 bits
    // mean plain blue, green, red byte order.
    if (!validFormat(bitsPerPixel))
        bitsPerPixel = 24;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    bitsPerPixel_ = bitsPerPixel;
    palette_ = defaultPalette(bitsPerPixel);
    masks_ = bitsPerPixel == 16 ? kMasks565 : std::array<uint32_t, 3>{0, 0, 0};
    allocateRows(zeroed);
}

void Bitmap::allocateRows(bool zeroed)
{
    // The product is taken in qsizetype, since a row size times a height can exceed an int.
    pixels_ = allocateBitmapMemory(static_cast<qsizetype>(bytesPerLine()) * height_, zeroed, QSize(width_, height_));
    changed();
}

int Bitmap::bytesPerLine() const
{
    // Rounds the bits of a row up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 +
    // 31) / 32 = 4 words, so 16 bytes, the last one padding.
    return static_cast<int>((static_cast<int64_t>(width_) * storedBits() + 31) / 32 * 4);
}

uint8_t* Bitmap::scanLine(int y)
{
    // Handing out a writable pointer counts as a change, even if nothing is then written. The row
    // number is not checked here; it must lie within the height.
    changed();
    return reinterpret_cast<uint8_t*>(pixels_.data()) + static_cast<qsizetype>(y) * bytesPerLine();
}

const uint8_t* Bitmap::scanLine(int y) const
{
    return reinterpret_cast<const uint8_t*>(pixels_.constData()) + static_cast<qsizetype>(y) * bytesPerLine();
}

void Bitmap::setPalette(std::vector<Color> palette)
{
    // More entries than the depth can index are dropped, so that an index from nearestIndex fits
    // its pixel. A shorter palette is kept as it is, and readPixel gives black for indices past
    // its end.
    if (hasPalette() && palette.size() > (1u << bitsPerPixel_))
        palette.resize(1u << bitsPerPixel_);
    palette_ = std::move(palette);
    changed();
}

Color Bitmap::unpackMasked(uint32_t v) const
{
    return rgb(channel(v, masks_[0]), channel(v, masks_[1]), channel(v, masks_[2]));
}

uint32_t Bitmap::packMasked(Color c) const
{
    return packChannel(redOf(c), masks_[0]) | packChannel(greenOf(c), masks_[1]) | packChannel(blueOf(c), masks_[2]);
}

Color Bitmap::readPixel(const uint8_t* row, int x) const
{
    auto paletteColor = [this](unsigned index) { return index < palette_.size() ? palette_[index] : clBlack; };
    switch (bitsPerPixel_) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
        // At 4 bits, likewise, an even x is the high half of its byte.
        return paletteColor((row[x >> 3] >> (7 - (x & 7))) & 1);
    case 4:
        return paletteColor((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case 8:
        return paletteColor(row[x]);
    case 15: {
        const uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
        return rgb(channel(v, 0x7C00), channel(v, 0x03E0), channel(v, 0x001F));
    }
    case 16:
        return unpackMasked(row[2 * x] | (row[2 * x + 1] << 8));
    case 24:
        return rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: {
        const uint8_t* p = row + 4 * x;
        if (masks_[0] == 0 && masks_[1] == 0 && masks_[2] == 0)
            return rgb(p[2], p[1], p[0]);
        return unpackMasked(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
    }
    }
}

// The first of equally near entries wins, and an exact match ends the search. An empty palette
// gives 0, which is then no valid index, so callers that look the entry up must check for that.
int Bitmap::nearestIndex(Color c) const
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < palette_.size() && bestDistance != 0; ++i) {
        const int d = colorDistance(c, palette_[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void Bitmap::writePixel(uint8_t* row, int x, Color c)
{
    switch (bitsPerPixel_) {
    case 1: {
        const int bit = 7 - (x & 7);
        // Clears only this pixel's bit before setting it, since the byte holds seven neighbours.
        row[x >> 3] = static_cast<uint8_t>((row[x >> 3] & ~(1 << bit)) | (nearestIndex(c) << bit));
        break;
    }
    case 4: {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(0xF << shift)) | (nearestIndex(c) << shift));
        break;
    }
    case 8:
        row[x] = static_cast<uint8_t>(nearestIndex(c));
        break;
    case 15:
    case 16: {
        const uint32_t v = bitsPerPixel_ == 16 ? packMasked(c)
                                               : packChannel(redOf(c), 0x7C00) | packChannel(greenOf(c), 0x03E0) |
                                                     packChannel(blueOf(c), 0x001F);
        row[2 * x] = static_cast<uint8_t>(v);
        row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = static_cast<uint8_t>(blueOf(c));
        row[3 * x + 1] = static_cast<uint8_t>(greenOf(c));
        row[3 * x + 2] = static_cast<uint8_t>(redOf(c));
        break;
    default: {
        // The bits outside the colours (alpha, or the unused byte) stay as they were.
        uint8_t* p = row + 4 * x;
        if (masks_[0] == 0 && masks_[1] == 0 && masks_[2] == 0) {
            p[0] = static_cast<uint8_t>(blueOf(c));
            p[1] = static_cast<uint8_t>(greenOf(c));
            p[2] = static_cast<uint8_t>(redOf(c));
        } else {
            const uint32_t old = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
            const uint32_t v = (old & ~(masks_[0] | masks_[1] | masks_[2])) | packMasked(c);
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<uint8_t>(v >> (8 * i));
        }
        break;
    }
    }
}

Color Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return clNone;
    return readPixel(scanLine(y), x);
}

void Bitmap::setPixel(int x, int y, Color c)
{
    // Checked before scanLine, so a write outside the bitmap is ignored and does not count as a
    // change.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    writePixel(scanLine(y), x, resolveColor(c));
}

void Bitmap::resize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    Bitmap resized(width, height, bitsPerPixel_);
    // Palette and masks must be taken over before any pixel is written or copied, because the
    // copied bits have their meaning only with them.
    resized.palette_ = palette_;
    resized.masks_ = masks_;
    if (hasPalette() && !palette_.empty()) {
        // New pixels are black: fill with the palette's nearest entry to black.
        const int black = nearestIndex(clBlack);
        // New rows are zeroed, which is already index 0, so the fill is needed only when black
        // sits elsewhere in the palette.
        if (black != 0)
            for (int y = 0; y < resized.height_; ++y)
                for (int x = 0; x < resized.width_; ++x)
                    resized.writePixel(resized.scanLine(y), x, palette_[black]);
    }
    // Kept pixels are copied as bits, so that a palette with repeated colours keeps its indices.
    const int64_t keptBits = static_cast<int64_t>(std::min(width_, resized.width_)) * storedBits();
    const size_t wholeBytes = static_cast<size_t>(keptBits / 8);
    // Selects the kept bits of a partly kept last byte: 10 pixels at 1 bit leave 2 bits over, and
    // 0xFF00 >> 2 cut to a byte is 0xC0, the two leftmost.
    const uint8_t restMask = static_cast<uint8_t>(0xFF00 >> (keptBits % 8));
    for (int y = 0; y < std::min(height_, resized.height_); ++y) {
        const uint8_t* from = scanLine(y);
        uint8_t* to = resized.scanLine(y);
        std::memcpy(to, from, wholeBytes);
        // With no bits left over, wholeBytes may be the full row length, and touching that byte
        // would run past the row.
        if (keptBits % 8 != 0)
            to[wholeBytes] = static_cast<uint8_t>((to[wholeBytes] & ~restMask) | (from[wholeBytes] & restMask));
    }
    resized.transparent_ = transparent_;
    resized.transparentColor_ = transparentColor_;
    *this = std::move(resized);
}

// Palette, masks and transparency come along with the copy; the new rows are not cleared, so the
// caller must fill them.
Bitmap Bitmap::sameFormat(int width, int height, Qt::Initialization) const
{
    Bitmap b(*this);  // shares the pixel bytes until they are replaced below
    b.width_ = std::max(width, 0);
    b.height_ = std::max(height, 0);
    b.allocateRows(false);
    return b;
}

void Bitmap::convertTo(int bitsPerPixel)
{
    if (!validFormat(bitsPerPixel) || bitsPerPixel == bitsPerPixel_)
        return;
    // Starts with the default palette, which stays in use when the bitmap has too many colours;
    // those are then mapped to the nearest entries.
    Bitmap converted(width_, height_, bitsPerPixel);
    if (converted.hasPalette()) {
        // The colours in use, when there are few enough of them.
        const size_t room = size_t{1} << bitsPerPixel;
        std::vector<Color> used;
        // Stops at the first colour too many: for 8 bits, the 257th ends the scan. Used colours
        // become entries in the order they are met, from the top left.
        for (int y = 0; y < height_ && used.size() <= room; ++y)
            for (int x = 0; x < width_ && used.size() <= room; ++x) {
                const Color c = pixel(x, y);
                if (std::find(used.begin(), used.end(), c) == used.end())
                    used.push_back(c);
            }
        if (used.size() <= room)
            converted.palette_ = std::move(used);
    }
    QImage image = toImage();
    // The palette must be final by now, since the pixels are matched against it.
    converted.assignPixels(image);
    converted.transparent_ = transparent_;
    converted.transparentColor_ = transparentColor_;
    *this = std::move(converted);
}

// The image has rows of its own: at 24 bits pixels_ is only wrapped for the conversion, which
// copies. Alpha or the unused byte of 32-bit pixels is not carried over.
QImage Bitmap::toImage() const
{
    // 24-bit rows are Qt's BGR888 rows: Qt's own conversion does them, many times faster
    // than a loop over pixels on the largest shapes.
    if (bitsPerPixel_ == 24)
        return requireImage(QImage(reinterpret_cast<const uchar*>(pixels_.constData()), width_, height_,
                                   bytesPerLine(), QImage::Format_BGR888)
                                .convertToFormat(QImage::Format_RGB32),
                            QSize(width_, height_));
    QImage image = newImage(width_, height_, QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = scanLine(y);
        auto out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width_; ++x)
            out[x] = toQRgb(readPixel(row, x));
    }
    return image;
}

void Bitmap::assignPixels(const QImage& source)
{
    // Only the area common to both is written; pixels beyond the source keep their values.
    const int h = std::min(height_, source.height());
    const int w = std::min(width_, source.width());
    // Read as RGB32, alpha dropped. Rows of 32 bits with straight colours are read as they
    // are, so that taking back what a BitmapPainter drew allocates nothing.
    const bool straight = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32;
    const QImage image = straight ? source : requireImage(source.convertToFormat(QImage::Format_RGB32), source.size());
    if (bitsPerPixel_ == 24) {
        uint8_t* rows = scanLine(0);  // once: a bitmap may be millions of rows tall
        for (int y = 0; y < h; ++y) {
            auto in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uint8_t* out = rows + static_cast<qsizetype>(y) * bytesPerLine();
            for (int x = 0; x < w; ++x, out += 3) {
                out[0] = static_cast<uint8_t>(qBlue(in[x]));
                out[1] = static_cast<uint8_t>(qGreen(in[x]));
                out[2] = static_cast<uint8_t>(qRed(in[x]));
            }
        }
        return;
    }
    std::unordered_map<QRgb, int> nearest;  // palette lookups repeat for every pixel of a colour
    for (int y = 0; y < h; ++y) {
        auto in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* row = scanLine(y);
        if (hasPalette()) {
            for (int x = 0; x < w; ++x) {
                // A fixed alpha makes pixels that differ only in alpha share one entry of the
                // lookup.
                const QRgb c = in[x] | 0xFF000000u;
                auto found = nearest.find(c);
                if (found == nearest.end())
                    found = nearest.emplace(c, nearestIndex(fromQRgb(c))).first;
                // writePixel searches the palette again, but the colour given is one of its
                // entries, so that search ends at an exact match. The check for an empty palette
                // keeps index 0 from being read out of nothing.
                writePixel(row, x, palette_.empty() ? clBlack : palette_[found->second]);
            }
        } else {
            for (int x = 0; x < w; ++x)
                writePixel(row, x, fromQRgb(in[x]));
        }
    }
    changed();
}

Bitmap Bitmap::fromImage(const QImage& image, int bitsPerPixel)
{
    // Goes through 24 bits so that convertTo can build a palette from the image's own colours;
    // filling an 8-bit bitmap directly would match them to the default palette.
    Bitmap b(image.width(), image.height(), 24);
    b.assignPixels(image);
    b.convertTo(bitsPerPixel);
    return b;
}

Bitmap Bitmap::readFile(const QByteArray& bytes) { return BitmapCodec::read(bytes); }

QByteArray Bitmap::writeFile() const
{
    // Bytes kept in original_ are returned unencoded, so no change to the bitmap may leave them in
    // place, or the written file would lack it.
    if (!original_.isEmpty())
        return original_;
    return BitmapCodec::write(*this);
}

bool Bitmap::operator==(const Bitmap& other) const
{
    if (width_ != other.width_ || height_ != other.height_ || bitsPerPixel_ != other.bitsPerPixel_ ||
        masks_ != other.masks_ || transparent_ != other.transparent_ || transparentColor_ != other.transparentColor_)
        return false;
    // Palettes are compared entry by entry, so two bitmaps that look alike with differently
    // ordered palettes are unequal. Depths without a palette ignore any entries set.
    if (hasPalette() && palette_ != other.palette_)
        return false;
    // Compare the bits of the pixels, not the padding at the end of each row.
    const int64_t bits = static_cast<int64_t>(width_) * storedBits();
    const size_t wholeBytes = static_cast<size_t>(bits / 8);
    const int restBits = static_cast<int>(bits % 8);
    const uint8_t restMask = static_cast<uint8_t>(0xFF00 >> restBits);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* a = scanLine(y);
        const uint8_t* b = other.scanLine(y);
        // Whole bytes are compared, so at 32 bits a difference in the byte outside the colours
        // also counts.
        if (std::memcmp(a, b, wholeBytes) != 0)
            return false;
        if (restBits != 0 && ((a[wholeBytes] ^ b[wholeBytes]) & restMask) != 0)
            return false;
    }
    return true;
}

}  // namespace pendra
