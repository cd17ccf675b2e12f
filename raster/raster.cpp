#include "raster/raster.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>

namespace pendra {

int32_t MmToPixel(int32_t ppi, float mm)
{
    long double v = static_cast<long double>(ppi) * static_cast<long double>(mm) * 0.0393700787401574803L;
    // The constant is a little below 1/25.4, so exact halves (127 ppi × 1.5 mm = 7.5) come
    // out just under them in extended precision. The established sizes round such a value
    // as the half it stands for: it is taken to double precision first, then rounded to
    // nearest with ties to even (the default rounding mode of nearbyint).
    // A size beyond int32 (a damaged file's) is held at the nearest end.
    const double rounded = std::nearbyint(static_cast<double>(v));
    return static_cast<int32_t>(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
}

long double PixelToMm(int32_t px, int32_t ppi)
{
    return static_cast<long double>(px) / static_cast<long double>(ppi) * 25.4L;
}

}  // namespace pendra
