#pragma once
// The largest label the editor shows: its paint box at the highest zoom must remain an
// image that can be held. A label beyond it (from a damaged file, or a size typed by
// mistake) would otherwise stall the window drawing millions of gradient rings.
#include <cstdint>

namespace pendra {

// Label pixels at 100 %: 4096 × 4096 (about 1 m square at 96 pixels per inch).
constexpr int64_t kMostLabelPixels = int64_t(1) << 24;

constexpr bool LabelFits(int32_t widthPx, int32_t heightPx, int32_t innerPx)
{
    return widthPx > 0 && heightPx > 0 && innerPx >= 0 && int64_t(widthPx) * heightPx <= kMostLabelPixels;
}

}  // namespace pendra
