#pragma once
// One item of any kind drawn onto a canvas in label units, as the label canvas, the layer
// overview, the label preview and printing draw it (shapes are placed, not prepared).
namespace pendra {

class Canvas;
class TLabelItem;

void DrawItem(TLabelItem& item, Canvas& canvas);

}  // namespace pendra
