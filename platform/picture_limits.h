#pragma once
// The largest picture made from data that names its own size (a JPEG frame, a run-length
// bitmap, a metafile's box): as many pixels as the largest label (document/label_limits.h
// keeps the two equal). A few bytes may claim a frame of billions of pixels; such a
// picture is refused before its pixels, or the decoder's buffers, are allocated.
#include <cstdint>

namespace pendra {

constexpr int64_t kMostPicturePixels = int64_t(1) << 24;

}  // namespace pendra
