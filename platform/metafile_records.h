#pragma once
// The record layer of the two metafile kinds: reading and checking the headers, walking
// the records with libuemf's safety checks and our own count checks, and playing them
// through a metafile::Player. Everything here fails with a PendraError on bad input.
#include "platform/bytes.h"
#include "platform/metafile_player.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pendra::metafile {

[[noreturn]] void failInvalid(const QString& reason);

// ---- enhanced metafiles ----

struct EnhancedHeader {
    QRectF bounds;        // device pixels of the reference device, inclusive
    QRectF frame;         // hundredths of a millimetre, inclusive
    QPointF pixelsPerMm;  // of the reference device
};

bool looksEnhanced(const QByteArray& bytes);
// Reads the header and checks every record; fails unless the records end with EOF.
EnhancedHeader checkEnhanced(const QByteArray& bytes);
// Plays the records with the frame stretched onto `target` (x1, y1, x2, y2 exclusive).
void playEnhanced(const QByteArray& bytes, const EnhancedHeader& header, Canvas& canvas, const QRect& target);

// ---- Windows metafiles ----

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableSize = 22;

struct WindowsHeader {
    bool placeable = false;
    // Logical units: the placeable bounding box, else the window the records set, else
    // (drawn) the box of what they draw.
    QRect bounds;
    bool drawn = false;
    uint16_t inch = 0;   // logical units per inch of the placeable header, 0 without one
    int recordsOffset = 0;  // where the 18-byte metafile header starts
};

bool looksPlaceable(const QByteArray& bytes);
// The exclusive-or of the first ten 16-bit words of a placeable header.
uint16_t placeableChecksum(const QByteArray& header);
// Reads the headers and checks every record; fails unless the records end with EOF.
WindowsHeader checkWindows(const QByteArray& bytes);
void playWindows(const QByteArray& bytes, const WindowsHeader& header, Canvas& canvas, const QRect& target);

// ---- shared ----

// A device-independent bitmap as an image (top row first), and how its rows are stored.
struct DibImage {
    QImage image;
    bool topDown = false;

    // The source rectangle of a DIB blit in pixels of the image: its y counts from the
    // bitmap's first stored row, the bottom one unless the rows are stored top down.
    QRectF source(double x, double y, double width, double height) const
    {
        return {x, topDown ? y : image.height() - y - height, width, height};
    }
};

// A device-independent bitmap: the info header with its colour table, and the pixels.
DibImage dibToImage(const QByteArray& info, const QByteArray& bits);
// The same keeping the alpha channel of 32-bit pixels (premultiplied, as blends take them).
DibImage dibToImageWithAlpha(const QByteArray& info, const QByteArray& bits);
// A packed DIB (info header, colour table and pixels in one block).
DibImage packedDibToImage(ByteReader dib);
// Text bytes in the code page of a font of `charSet`, with `dx` holding one advance per
// byte or nothing.
TextRun textRun(std::string_view bytes, CharSet charSet, const std::vector<int32_t>& dx);
// UTF-16 text in a font of `charSet` (a symbol font's characters are its encoding's), with
// `dx` holding one advance per code unit or nothing.
TextRun textRun(const QString& text, CharSet charSet, const std::vector<int32_t>& dx);
// A COLORREF without its palette flags.
constexpr int32_t colorRef(uint32_t v) { return static_cast<int32_t>(v & 0xFFFFFF); }

}  // namespace pendra::metafile
