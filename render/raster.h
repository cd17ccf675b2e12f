#pragma once
// Raster helpers every drawing path shares: millimetre and pixel conversions.
#include <cstdint>

namespace pendra {

// ppi × mm × (1 / 25.4), in extended precision, rounded to nearest with ties to even.
int32_t MmToPixel(int32_t ppi, float mm);
// px / ppi × 25.4 in extended precision, not rounded.
long double PixelToMm(int32_t px, int32_t ppi);

}  // namespace pendra
