#pragma once
// The largest picture made from data that names its own size (a JPEG frame, a run-length
// bitmap, a metafile's box, a PNG, GIF, WebP or TIFF picture, an SVG drawn as a bitmap):
// a photograph of today's cameras, decoded with its alpha and with its bitmap beside it,
// stays within a few hundred MB. A few bytes may claim a frame of billions of pixels; such
// a picture is refused before its pixels, or the decoder's buffers, are allocated.
#include <cstdint>

namespace pendra {

constexpr int64_t kMostPicturePixels = int64_t(1) << 25;

}  // namespace pendra
