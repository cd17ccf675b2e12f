#pragma once
// The largest label (or print sheet) shown: its picture at the highest zoom must remain an
// image that can be held. A label beyond it (from a damaged file, or a size typed by
// mistake) would otherwise stall the window drawing millions of gradient rings. With the
// largest shapes, from one place: what the editor lets a user make, the readers accept, so
// that every label the editor saves opens again.
#include "platform/picture_limits.h"

#include <QString>
#include <cstdint>

namespace pendra {

// Label pixels at 100 %: 4096 × 4096 (about 1 m square at 96 pixels per inch).
constexpr int64_t kMostLabelPixels = int64_t(1) << 24;

constexpr bool LabelFits(int32_t widthPx, int32_t heightPx, int32_t innerPx)
{
    return widthPx > 0 && heightPx > 0 && innerPx >= 0 && int64_t(widthPx) * heightPx <= kMostLabelPixels;
}

// The same for a size in millimetres at `ppi`, before any pixel count is formed: a size
// from a file or typed by hand may have more pixels than an int holds.
constexpr bool LabelFitsMm(int32_t widthMm, int32_t heightMm, int32_t ppi)
{
    const long double w = static_cast<long double>(ppi) * widthMm / 25.4L;
    const long double h = static_cast<long double>(ppi) * heightMm / 25.4L;
    return widthMm > 0 && heightMm > 0 && ppi > 0 && w * h <= kMostLabelPixels;
}

// A filled shape's prepared picture: one may cover the largest label. The pictures one file
// makes when it is read (shapes, decoded images, and in a layout its labels' renderings)
// may together cover it eight times over, so that a few bytes of a file cannot claim
// gigabytes of pictures (document/pixel_budget.h).
constexpr int64_t kMostShapePixels = kMostLabelPixels;
constexpr int64_t kMostReadPixels = 8 * kMostLabelPixels;

// One file's budget holds a picture of the largest size (platform/picture_limits.h).
static_assert(kMostPicturePixels <= kMostReadPixels);

// Why a label of these sizes in millimetres cannot be shown at `ppi`, in the user's words;
// empty when it can. `unusedAllowed`: a label of no width or height, as the import writes
// a preset's unused one, is let through.
QString LabelSizeProblem(int32_t widthMm, int32_t heightMm, int32_t innerMm, int32_t ppi, bool unusedAllowed = false);

}  // namespace pendra
