/*
 * Brings a product's exact millimetres down to the whole ones a layout holds. CentredOn gives the
 * exact corner for a label, FitOnProduct rounds it for every position and records what the
 * rounding and the difference in size amount to, and PlaceOnProduct makes one box for each rounded
 * corner once a budget for all the copies has been charged. The paper is matched separately, by
 * PaperKindOf.
 */
#include "printing/product_layout.h"

#include "document/label_document.h"
#include "document/label_limits.h"
#include "document/pixel_budget.h"
#include "platform/error.h"
#include "printing/layout_file.h"
#include "printing/pendra_box.h"

#include <algorithm>
#include <cmath>

namespace pendra {

ProductPaperKind PaperKindOf(const LabelProduct& product)
{
    // Rounding before comparing lets a paper of 209.9 × 297.2 mm count as 210 × 297.
    const SheetSize sheet{static_cast<int32_t>(std::lround(product.PaperWidthMm)),
                          static_cast<int32_t>(std::lround(product.PaperHeightMm))};
    for (TPaperKind kind : {pkA3, pkA4, pkB4, pkB5, pkPostcard}) {
        const SheetSize portrait = PaperSize(kind);
        if (sheet == portrait)
            return {kind, pwVert, sheet};
        if (sheet == Turned(portrait))
            return {kind, pwHorz, sheet};
    }
    // No standard size matched either way round, so the sheet carries the size itself and the way
    // stays upright, even for a paper wider than it is high.
    return {pkUser, pwVert, sheet};
}

QString unusablePaperMessage(const LabelProduct& product)
{
    return QStringLiteral("製品「%1」の用紙 %2 × %3 mm は印刷設定に使えません。")
        .arg(product.Name())
        .arg(product.PaperWidthMm)
        .arg(product.PaperHeightMm);
}

ProductPosition CentredOn(const LabelProduct& product, const ProductPosition& position, double widthMm,
                          double heightMm)
{
    // A label 60 mm wide on a 70 mm one at 10 mm starts at 15 mm. One 80 mm wide starts at 5 mm
    // and overhangs equally on both sides.
    return {position.LeftMm + (product.WidthMm - widthMm) / 2, position.TopMm + (product.HeightMm - heightMm) / 2};
}

bool ProductFit::SizeDiffers() const
{
    // A difference of exactly 1 mm in either direction still counts as the same size.
    return std::max({std::abs(WidthDifferenceMm), std::abs(HeightDifferenceMm), std::abs(HoleDifferenceMm)}) > 1;
}

ProductFit FitOnProduct(const LabelProduct& product, const LabelDocument& label)
{
    ProductFit fit;
    for (const ProductPosition& at : product.Positions) {
        const ProductPosition exact = CentredOn(product, at, label.LabelWidthMm, label.LabelHeightMm);
        const QPoint whole(static_cast<int>(std::lround(exact.LeftMm)), static_cast<int>(std::lround(exact.TopMm)));
        // The error is taken along each axis on its own, so it is at most half a millimetre: 12.4
        // becomes 12 and counts as 0.4.
        fit.RoundingMm = std::max({fit.RoundingMm, std::abs(whole.x() - exact.LeftMm), std::abs(whole.y() - exact.TopMm)});
        fit.Positions.push_back(whole);
    }
    // Positive differences mean the label is larger than the product's.
    fit.WidthDifferenceMm = label.LabelWidthMm - product.WidthMm;
    fit.HeightDifferenceMm = label.LabelHeightMm - product.HeightMm;
    // For other pairings the hole difference stays 0 and has no say in SizeDiffers.
    if (label.Kind == lkCD && product.Shape == ProductShape::Cd)
        fit.HoleDifferenceMm = label.InnerDiameterMm - product.HoleMm;
    return fit;
}

std::vector<std::unique_ptr<TPendraBox>> PlaceOnProduct(const LabelProduct& product, const TPendraBox& label)
{
    // The layout must open again: its labels, shapes and pictures charged as the layout
    // file's reader charges them.
    const LabelDocument& document = label.Label();
    const size_t copies = product.Positions.size();
    try {
        // This budget exists only for the test: all copies are charged before the first box is
        // made, so a refusal leaves nothing half done.
        PixelBudget budget;
        for (size_t copy = 0; copy < copies; ++copy) {
            budget.chargeLabel(label.Width(), label.Height());
            for (int i = 0; i < document.ItemCount(); ++i) {
                if (const auto* shape = dynamic_cast<const TShapeItem*>(&document.Item(i)))
                    budget.chargeShape(*shape);
                else if (const auto* image = dynamic_cast<const TImageItem*>(&document.Item(i)))
                    budget.chargePicture(image->Picture);
            }
        }
    } catch (const PendraError&) {
        // The budget's own error is replaced by one that names the product and the number of
        // copies.
        throw PendraError(QStringLiteral("このラベルを製品「%1」の %2 か所に置くと、印刷設定に収まりません。")
                              .arg(product.Name())
                              .arg(copies));
    }
    std::vector<std::unique_ptr<TPendraBox>> boxes;
    for (const QPoint& at : FitOnProduct(product, label.Label()).Positions) {
        auto box = std::make_unique<TPendraBox>();
        box->Assign(label);
        // Moving comes after Assign, so that the rounded corner is the position that holds.
        box->MoveTo(at.x(), at.y());
        boxes.push_back(std::move(box));
    }
    return boxes;
}

}  // namespace pendra
