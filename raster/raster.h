#pragma once
// Raster helpers every drawing path shares: millimetre and pixel conversions, the one-
// and two-colour gradient fill of backgrounds and shapes, and bitmap rotation and mirroring.
#include "platform/color.h"
#include "raster/draw_type.h"

#include <cstdint>

namespace pendra {

class Bitmap;
class Canvas;

// ppi × mm × (1 / 25.4), in extended precision, rounded to nearest with ties to even.
int32_t MmToPixel(int32_t ppi, float mm);
// px / ppi × 25.4 in extended precision, not rounded.
long double PixelToMm(int32_t px, int32_t ppi);

// The colour between `start` and `end` at t (both resolved to RGB first), each channel
// trunc(d × t + start) with d the signed 16-bit difference.
Color InterpolateColor(Color start, Color end, double t);

// Paints (0, 0)-(width, height) of the canvas with one colour or a two-colour gradient of
// `kind`; an outline (dtLine) paints nothing. `ringCount` matters only to the elliptical
// kind; 0 derives it. Leaves the pen in mode copy and style solid and the brush solid.
void GradientFill(Canvas& canvas, int32_t width, int32_t height, int32_t ringCount, Color color1, Color color2,
                  TDrawType kind);

// The operations of TransformBitmap, by their codes.
enum class BitmapTransform : uint8_t {
    RotateClockwise = 0,
    Rotate180 = 1,
    RotateCounterClockwise = 2,
    MirrorLeftRight = 3,  // the left column becomes the right column
};
// The operation that undoes `transform`: the two quarter turns undo each other, the half
// turn and the mirror undo themselves.
BitmapTransform InverseTransform(BitmapTransform transform);

// Rotates or mirrors in place; any other code does nothing.
void TransformBitmap(Bitmap& bitmap, BitmapTransform transform);

}  // namespace pendra
