// The placement record of a layout file, read into and written from a placement.
#include "document/label_limits.h"
#include "document/layout_records.h"
#include "platform/error.h"
#include "printing/pendra_box.h"

namespace pendra {

void TPendraBox::WritePlacement(ByteWriter& out) const
{
    WritePlacementRecord(out, *label_, PlacementPosition{TrueLeft, TrueTop, PntFlg});
}

void TPendraBox::ReadPlacement(ByteReader& in, ShapeBudget& budget)
{
    auto label = std::make_unique<LabelDocument>();
    const PlacementPosition position = ReadPlacementRecord(in, *label, PixelsPerInch, budget);
    // A label of no width or height is what the import writes for a preset's unused label.
    if (const QString problem = LabelSizeProblem(label->LabelWidthMm, label->LabelHeightMm, label->InnerDiameterMm,
                                                 PixelsPerInch, true);
        !problem.isEmpty())
        throw PendraError(problem);
    label_ = std::move(label);
    bitmap_ = QImage(Width(), Height(), QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    MoveTo(position.TrueLeft, position.TrueTop);
    PntFlg = position.PntFlg;
    RenderLabel();
}

}  // namespace pendra
