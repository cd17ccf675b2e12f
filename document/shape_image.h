#pragma once
// Preparation of a filled shape's picture: the fill is rendered once into the shape's own
// bitmap, which every later drawing only places.
#include "document/items.h"

namespace pendra {

// The key colour of translucent shapes: pixels of this colour in Image are not drawn.
constexpr Color kTranslucentKey = 0x0001FD01;

// Rebuilds item.Image from the shape's size, colours, DrawType and Scan. Draws on no canvas.
void PrepareShapeImage(TShapeItem& item);

// Readers of untrusted files charge every shape to one budget before preparing it, so
// that a few bytes of a file cannot claim gigabytes of prepared pictures: a shape of more
// than kMaxShapePixels pixels, or shapes of more than kMaxReadShapePixels together, fail
// with a PendraError.
class ShapeBudget {
public:
    static constexpr int64_t kMaxShapePixels = int64_t(1) << 23;  // an A3 label at 192 pixels per inch
    static constexpr int64_t kMaxReadShapePixels = int64_t(1) << 27;
    void charge(const TShapeItem& item);

private:
    int64_t used_ = 0;
};

}  // namespace pendra
