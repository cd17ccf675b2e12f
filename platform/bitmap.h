#pragma once
// A device-independent bitmap as the label files, the clipboard and the drawing code know
// it: a pixel format of 1, 4 or 8 bits with a palette, or 15, 16, 24 or 32 bits; rows
// stored bottom-up as in a Windows bitmap file, each padded to four bytes; a transparent
// flag and colour. Files are read and written by our own Windows bitmap codec.
#include "platform/bytes.h"
#include "platform/color.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace pendra {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // Resizes keeping the pixel format; new pixels are black, kept ones stay.
    void resize(int width, int height);
    // Converts the pixels to another format (24 for TransformBitmap's fallback).
    void convertTo(int bitsPerPixel);

    const std::vector<Color>& palette() const { return palette_; }
    void setPalette(std::vector<Color> palette);

    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }
    Color transparentColor() const { return transparentColor_; }
    void setTransparentColor(Color c) { transparentColor_ = c; }

    // Raw rows: y = 0 is the top row of the picture.
    int bytesPerLine() const;
    uint8_t* scanLine(int y);
    const uint8_t* scanLine(int y) const;

    Color pixel(int x, int y) const;  // as RGB, palette resolved
    void setPixel(int x, int y, Color c);

    // Conversion for drawing (ARGB32 or RGB32) and back; fromImage keeps `bitsPerPixel`.
    QImage toImage() const;
    static Bitmap fromImage(const QImage& image, int bitsPerPixel = 24);

    // A complete Windows bitmap file. A bitmap read from bytes and not changed since
    // writes back the same bytes; fails with a PendraError on bad input ("BM" missing,
    // bad header, more pixels claimed than the bytes hold).
    static Bitmap readFile(const QByteArray& bytes);
    QByteArray writeFile() const;

    bool operator==(const Bitmap& other) const;

private:
    friend class BitmapCodec;
    void changed() { original_.clear(); }

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 24;
    std::vector<Color> palette_;
    std::vector<uint8_t> pixels_;  // top-down rows of bytesPerLine()
    bool transparent_ = false;
    Color transparentColor_ = clNone;
    bool os2Layout_ = false;
    uint32_t masks_[3] = {0, 0, 0};
    QByteArray original_;  // the file bytes it was read from, while unchanged
};

// Paints on a bitmap through a Canvas: the bitmap's pixels are drawn into an image, and
// written back into the bitmap (in its own format) when this object ends.
class BitmapPainter {
public:
    explicit BitmapPainter(Bitmap& bitmap, int ppi = 96);
    ~BitmapPainter();
    class Canvas& canvas();

private:
    Bitmap& bitmap_;
    QImage image_;
    std::unique_ptr<class Canvas> canvas_;
};

}  // namespace pendra
