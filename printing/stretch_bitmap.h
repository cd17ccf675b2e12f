#pragma once
// Puts a bitmap on a printer's page: stretched by nearest pixel into a rectangle, through
// a raster operation, clipped to an outline within the clip already in force, which is
// put back afterwards (the ring of a CD label stays for what is printed next).
#include "document/enums.h"
#include "platform/canvas.h"

#include <QImage>
#include <QRect>

namespace pendra {

// `clipKind`: dsEllipse clips to the ellipse of the rectangle, dsRound to its rounded
// rectangle with corner ellipses of a quarter of its width and height; any other value
// does not clip. The rectangle's corners are (x1, y1) and (x2, y2).
void StretchBitmapClipped(Canvas& canvas, int x1, int y1, int x2, int y2, const QImage& bitmap, uint8_t clipKind,
                          CopyMode mode);

// The bitmap and its mask for a transparent print with the raster operations AND, then OR:
// the mask is white where the bitmap has colour `key` and black elsewhere; in the picture
// the key's pixels are made black, so that the OR leaves what the AND kept unchanged.
struct MaskedBitmap {
    QImage mask;
    QImage picture;
};
MaskedBitmap MaskBitmap(const QImage& bitmap, Color key);

}  // namespace pendra
