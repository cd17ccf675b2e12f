#include "printing/printer.h"

#include <algorithm>
#include <limits>

namespace pendra {

int32_t OffsetMm(int32_t offset, int32_t resolution)
{
    if (resolution <= 0)
        return 0;
    const int64_t mm = int64_t{offset} * 254 / (int64_t{resolution} * 10);
    return static_cast<int32_t>(std::clamp<int64_t>(mm, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace pendra
