// The placement record of a layout file, read into and written from a placement.
#include "document/label_limits.h"
#include "document/layout_records.h"
#include "platform/bitmap_memory.h"
#include "platform/error.h"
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
    // A label of no width or height is what the import writes for a preset's unused label.
    const bool fits = label->LabelWidthMm == 0 || label->LabelHeightMm == 0
                          ? label->LabelWidthMm >= 0 && label->LabelHeightMm >= 0 && label->InnerDiameterPx >= 0
                          : LabelFitsMm(label->LabelWidthMm, label->LabelHeightMm, PixelsPerInch) &&
                                LabelFits(label->LabelWidthPx, label->LabelHeightPx, label->InnerDiameterPx);
    if (!fits)
        throw PendraError(QStringLiteral("%1 × %2 mm のラベルは大きすぎて表示できません。")
                              .arg(label->LabelWidthMm)
                              .arg(label->LabelHeightMm));
    QImage bitmap = newImage(label->LabelWidthPx, label->LabelHeightPx, QImage::Format_RGB32);
    label_ = std::move(label);
    bitmap_ = std::move(bitmap);
    bitmap_.fill(Qt::white);
    MoveTo(position.TrueLeft, position.TrueTop);
    PntFlg = position.PntFlg;
    RenderLabel();
}

}  // namespace pendra
