#pragma once
// A picture of today's formats made into the 24-bit bitmap a label file holds. A bitmap
// has no alpha: pixels that are wholly see-through take one colour the picture does not
// use otherwise (the nearest such colour to white, so that they look white wherever the
// item draws the bitmap opaque), and one corner pixel holds that colour, since an image
// item makes the colour of a chosen corner transparent. Partly see-through pixels are laid
// over white.
#include "platform/bitmap.h"

#include <QImage>
#include <cstdint>
#include <optional>

namespace pendra {

// The corners of a picture in the order of an image item's `ScanPos`.
enum class PictureCorner : uint8_t { LeftTop, LeftBottom, RightTop, RightBottom };

struct ConvertedImage {
    Bitmap bitmap;  // 24 bits per pixel, the image's size
    // The corner whose pixel holds the see-through colour; none when no pixel is wholly
    // see-through.
    std::optional<PictureCorner> seeThroughCorner;
};

// `corner`, when given, is the corner that must hold the see-through colour (that of an
// item whose picture is replaced); otherwise a see-through corner is taken, or, when every
// corner shows something, the most see-through one gives up its pixel.
ConvertedImage ConvertImage(const QImage& image, std::optional<PictureCorner> corner = {});

}  // namespace pendra
