#pragma once
// Preparation of a filled shape's picture: the fill is rendered once into the shape's own
// bitmap, which every later drawing only places.
#include "document/items.h"

namespace pendra {

// The key colour of translucent shapes: pixels of this colour in Image are not drawn.
constexpr Color kTranslucentKey = 0x0001FD01;

// Rebuilds item.Image from the shape's size, colours, DrawType and Scan. Draws on no canvas.
void PrepareShapeImage(TShapeItem& item);

}  // namespace pendra
