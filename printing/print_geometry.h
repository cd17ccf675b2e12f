#pragma once
// Millimetres on the sheet as printer pixels of one print job: the printer's resolution,
// the driver's scale and the physical offsets of its printable area. Integer arithmetic
// in 64 bits, each division truncating toward zero, so that a large sheet at a high
// resolution does not overflow.
#include <cmath>
#include <cstdint>

namespace pendra {

struct PrintGeometry {
    int32_t ResolutionX = 0;  // pixels per inch
    int32_t ResolutionY = 0;
    int32_t Scale = 100;  // percent, greater than 0
    int32_t OffsetX = 0;  // printer pixels from the sheet's edges to the printable area
    int32_t OffsetY = 0;

    // A length in whole millimetres.
    int64_t SizeX(int64_t mm) const { return mm * ResolutionX * 10000 / Scale / 2540; }
    int64_t SizeY(int64_t mm) const { return mm * ResolutionY * 10000 / Scale / 2540; }
    // A position in whole millimetres from the sheet's left or top edge, on the page.
    int64_t PosX(int64_t mm) const { return SizeX(mm) - OffsetX; }
    int64_t PosY(int64_t mm) const { return SizeY(mm) - OffsetY; }

    // The same for exact millimetres (a label sheet product's geometry), to the nearest
    // printer pixel.
    int64_t ExactSizeX(double mm) const { return exact(mm, ResolutionX); }
    int64_t ExactSizeY(double mm) const { return exact(mm, ResolutionY); }
    int64_t ExactPosX(double mm) const { return ExactSizeX(mm) - OffsetX; }
    int64_t ExactPosY(double mm) const { return ExactSizeY(mm) - OffsetY; }

private:
    int64_t exact(double mm, int32_t resolution) const
    {
        return std::llround(static_cast<long double>(mm) * resolution * 10000 / Scale / 2540);
    }
};

// The printer pixels of one pixel of a label whose item coordinates are at `ppi`, as the
// scale enlarges them, down the page (the resolution that sizes the page's fonts).
inline double PrintedPixelsPerLabelPixel(const PrintGeometry& printer, int32_t ppi)
{
    return ppi > 0 ? double(printer.ResolutionY) * 100 / (double(ppi) * printer.Scale) : 1;
}

}  // namespace pendra
