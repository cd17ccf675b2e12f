// The placement record of a layout file, read into and written from a placement.
#include "document/layout_records.h"
#include "platform/bitmap_memory.h"
#include "printing/pendra_box.h"

namespace pendra {

void TPendraBox::WritePlacement(ByteWriter& out) const
{
    WritePlacementRecord(out, *label_, PlacementPosition{TrueLeft, TrueTop, PntFlg});
}

void TPendraBox::ReadPlacement(ByteReader& in, PixelBudget& budget)
{
    auto label = std::make_unique<LabelDocument>();
    const PlacementPosition position = ReadPlacementRecord(in, *label, PixelsPerInch, budget);
    QImage bitmap = newImage(label->LabelWidthPx, label->LabelHeightPx, QImage::Format_RGB32);
    label_ = std::move(label);
    bitmap_ = std::move(bitmap);
    bitmap_.fill(Qt::white);
    MoveTo(position.TrueLeft, position.TrueTop);
    PntFlg = position.PntFlg;
    changed(false);
    RenderLabel();
}

}  // namespace pendra
