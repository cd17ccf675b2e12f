#pragma once
// Raster helpers every drawing path shares: millimetre and pixel conversions, the one-
// and two-colour gradient fill of backgrounds and shapes, and bitmap rotation and mirroring.
#include "platform/color.h"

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
// `kind` (a TDrawType value). `ringCount` matters only to the elliptical kind; 0 derives
// it. Leaves the pen in mode copy and style solid and the brush solid.
void GradientFill(Canvas& canvas, int32_t width, int32_t height, int32_t ringCount, Color color1, Color color2,
                  uint8_t kind);

// Rotates or mirrors in place: 0 rotate 90° clockwise, 1 rotate 180°, 2 rotate 90°
// counter-clockwise, 3 mirror left to right; any other code does nothing.
void TransformBitmap(Bitmap& bitmap, uint8_t code);

}  // namespace pendra
