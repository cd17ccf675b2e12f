#pragma once
// One label printed on a printer's page: its background picture, where it has a fill,
// stretched into the label's rectangle and clipped to its shape (the ring of a CD label,
// the ellipse of an elliptical one, the rectangle of another), then every item, whatever
// its layer, drawn again at the printer's resolution with its positions and sizes on a
// grid of whole millimetres. The placements of a layout and easy print both print through
// it.
#include "document/label_document.h"

#include <QImage>
#include <cstdint>

namespace pendra {

class Canvas;
struct PrintGeometry;

// How an item's position, v label pixels from the label's left or top edge, meets the
// label's position m whole millimetres from the sheet's: `PixelsAdded` converts v's whole
// millimetres and adds them to m's printer pixels, PosX(m) + SizeX(trunc(mm(v))), as a
// layout's placement does; `MillimetresAdded` adds first, PosX(trunc(mm(v) + m)), as easy
// print does. The two differ by a pixel where the conversions truncate.
enum class ItemOffsets { PixelsAdded, MillimetresAdded };

// The label's top-left corner lies `leftMm`, `topMm` from the sheet's; its items are in
// pixels at `ppi`. `background` is the label's fill, not used for a label without one.
// Shapes are printed from their prepared pictures.
void PrintLabelOnPage(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                      int32_t leftMm, int32_t topMm, const QImage& background, ItemOffsets offsets);

// The label with its top-left corner at exact millimetres from the sheet's (a label sheet
// product's position): its edges and a CD label's hole, centred, at the nearest printer
// pixels; its items as a placement's, on whole millimetres from the label's corner.
void PrintLabelAtMm(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                    double leftMm, double topMm, const QImage& background);

// Every item in list order, whatever its layer, in the clip in force.
void PrintItems(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi, int32_t leftMm,
                int32_t topMm, ItemOffsets offsets);

}  // namespace pendra
