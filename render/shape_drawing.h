#pragma once
// Drawing of straight lines and shapes in label units onto any canvas.
namespace pendra {

class Canvas;
class TLineItem;
class TShapeItem;

void DrawLineItem(const TLineItem& item, Canvas& canvas);
// Outline shapes with the shape's pen; filled shapes as their prepared bitmap clipped to
// the outline. Never prepares: the caller has run PrepareShapeImage after every change.
void DrawShapeItem(const TShapeItem& item, Canvas& canvas);

}  // namespace pendra
