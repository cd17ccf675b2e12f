#pragma once
// Label units as the renderers compute with them. Item values come from files and may be
// anything: every coordinate handed to a canvas is kept within ±2^29, far beyond any
// device but small enough that no figure spans more than an int can hold, and sums are
// formed in 64 bits first.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pendra {

constexpr int64_t kFarthestLabelUnit = int64_t{1} << 29;

constexpr int32_t Bounded(int64_t v)
{
    return static_cast<int32_t>(std::clamp(v, -kFarthestLabelUnit, kFarthestLabelUnit));
}

// trunc(v), kept within the same bounds.
inline int32_t TruncBounded(long double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int32_t>(std::clamp<long double>(v, -kFarthestLabelUnit, kFarthestLabelUnit));
}

}  // namespace pendra
