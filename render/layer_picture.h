#pragma once
// One layer of the label on a half-size picture, as the layer overview shows it: the
// background and that layer's items (whatever its visibility), clipped to the disc or the
// ellipse of the label with the canvas colour around, and the label's outline.
#include "platform/color.h"

#include <QImage>

namespace pendra {

class LabelDocument;

// (LabelWidthPx div 2) × (LabelHeightPx div 2) pixels, each of `ratio` × `ratio` device
// pixels (the picture's device pixel ratio): at 2 the half-size picture holds the label at
// full size, at the device resolution of a HiDPI screen. Drawing measures the layer's
// texts. A label of an unknown kind gives the picture blank.
QImage LayerPicture(LabelDocument& document, int layer, Color canvasColor, int ppi, int ratio = 1);

}  // namespace pendra
