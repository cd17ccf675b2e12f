#pragma once
// A device-independent bitmap as the label files, the clipboard and the drawing code know
// it: a pixel format of 1, 4 or 8 bits with a palette, or 15, 16, 24 or 32 bits; rows
// padded to four bytes; a transparent flag and colour. Files are read and written by our
// own Windows bitmap codec (platform/bmp_codec.h), bottom-up as Windows writes them.
//
// Pixel layouts in a row: 1 and 4 bits with the leftmost pixel in the high bits; 8 bits
// one palette index; 15 bits a little-endian 16-bit x-R5-G5-B5; 16 bits a little-endian
// 16-bit value split by the colour masks (R5-G6-B5 unless read otherwise); 24 bits B, G, R;
// 32 bits B, G, R, unused, or split by colour masks when read with them.
#include "platform/bytes.h"
#include "platform/color.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pendra {

class Bitmap {
public:
    Bitmap() = default;
    // Pixels start black; a format with a palette gets the default palette of its size
    // (black and white; the 16 standard colours; the 16 standard colours, a 6×6×6 cube
    // and greys).
    Bitmap(int width, int height, int bitsPerPixel);
    // Pixels left unset, for decoders that write every row.
    Bitmap(int width, int height, int bitsPerPixel, Qt::Initialization);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    bool hasPalette() const { return bitsPerPixel_ <= 8; }
    // Resizes keeping the pixel format; new pixels are black, kept ones stay (anchored at
    // the top-left corner).
    void resize(int width, int height);
    // A bitmap of this one's format, palette, colour masks, layout and transparency at
    // another size, its pixels left unset: for code that writes every row.
    Bitmap sameFormat(int width, int height, Qt::Initialization) const;
    // Converts the pixels to another format (24 for TransformBitmap's fallback). Into a
    // format with a palette, the colours in use become the palette when they fit, else
    // each pixel takes the nearest colour of the default palette.
    void convertTo(int bitsPerPixel);

    const std::vector<Color>& palette() const { return palette_; }
    // Keeps at most 2^bitsPerPixel entries.
    void setPalette(std::vector<Color> palette);

    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }
    Color transparentColor() const { return transparentColor_; }
    void setTransparentColor(Color c) { transparentColor_ = c; }

    // Raw rows: y = 0 is the top row of the picture. The writable access counts as a change
    // (the bitmap is then written in our own layout rather than as the bytes it was read from).
    int bytesPerLine() const;
    uint8_t* scanLine(int y);
    const uint8_t* scanLine(int y) const;
    // The colour masks (red, green, blue) of a 16-bit format, or of a 32-bit one read with
    // masks; all zero for the other formats.
    std::array<uint32_t, 3> colorMasks() const { return masks_; }
    // Read from, and so written back in, the OS/2 layout (12-byte header, 3-byte colours).
    bool os2Layout() const { return os2Layout_; }

    // As RGB (0x00BBGGRR), palette resolved; clNone outside the bitmap.
    Color pixel(int x, int y) const;
    // A format with a palette takes the nearest palette entry. Outside the bitmap: ignored.
    void setPixel(int x, int y, Color c);

    // Opaque RGB32 pixels for drawing (the transparent colour is applied by the drawing
    // code); fromImage makes a bitmap of `bitsPerPixel` from any image.
    QImage toImage() const;
    static Bitmap fromImage(const QImage& image, int bitsPerPixel = 24);
    // Overwrites the pixels with an image of the same size, keeping format and palette.
    // Allocates nothing for an RGB32 or ARGB32 image.
    void assignPixels(const QImage& image);

    // A complete Windows bitmap file. A bitmap read from bytes and not changed since
    // writes back the same bytes; fails with a PendraError on bad input ("BM" missing,
    // bad header, more pixels claimed than the bytes hold).
    static Bitmap readFile(const QByteArray& bytes);
    QByteArray writeFile() const;

    // Same size, format, colour masks, palette, pixels (row padding aside) and transparency.
    bool operator==(const Bitmap& other) const;

private:
    friend class BitmapCodec;
    void changed() { original_.clear(); }
    int storedBits() const { return bitsPerPixel_ == 15 ? 16 : bitsPerPixel_; }  // per pixel in a row
    void allocate(int width, int height, int bitsPerPixel, bool zeroed);
    void allocateRows(bool zeroed);  // for the size and format set
    Color readPixel(const uint8_t* row, int x) const;
    void writePixel(uint8_t* row, int x, Color c);
    uint32_t packMasked(Color c) const;
    Color unpackMasked(uint32_t v) const;
    int nearestIndex(Color c) const;

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 24;
    std::vector<Color> palette_;
    QByteArray pixels_;  // top-down rows of bytesPerLine()
    bool transparent_ = false;
    Color transparentColor_ = clNone;
    bool os2Layout_ = false;
    std::array<uint32_t, 3> masks_ = {0, 0, 0};
    QByteArray original_;  // the file bytes it was read from, while unchanged
};

// Paints on a bitmap through a Canvas: the bitmap's pixels are drawn into an image, and
// written back into the bitmap (in its own format) when this object ends, which allocates
// nothing, so that it cannot fail for want of memory.
class BitmapPainter {
public:
    explicit BitmapPainter(Bitmap& bitmap, int ppi = 96);
    ~BitmapPainter();
    BitmapPainter(const BitmapPainter&) = delete;
    BitmapPainter& operator=(const BitmapPainter&) = delete;
    class Canvas& canvas();

private:
    Bitmap& bitmap_;
    QImage image_;
    std::unique_ptr<class Canvas> canvas_;
};

}  // namespace pendra
