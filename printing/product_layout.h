#pragma once
// A label laid out on a label sheet product: the label on every position, centred on the
// product's label and keeping its own size, in the whole millimetres a layout holds, and
// the product's paper as one of the layout's paper kinds.
#include "printing/paper.h"
#include "printing/product_library.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

namespace pendra {

class LabelDocument;
class TPendraBox;

// The layout's paper for a product: a standard kind when the product's paper is one of
// them to the nearest millimetre (in either orientation), else a user size of the paper's
// whole millimetres.
struct ProductPaperKind {
    TPaperKind PaperKind = pkUser;
    TPaperWay PaperWay = pwVert;
    SheetSize Sheet;
};
ProductPaperKind PaperKindOf(const LabelProduct& product);
// What to say for a product whose paper a layout cannot hold.
QString unusablePaperMessage(const LabelProduct& product);

// The exact top-left corner of a label of `widthMm` × `heightMm` centred on the product's
// label at `position`.
ProductPosition CentredOn(const LabelProduct& product, const ProductPosition& position, double widthMm,
                          double heightMm);

// Where a label lands on a product.
struct ProductFit {
    std::vector<QPoint> Positions;  // whole millimetres, one per position of the product
    double RoundingMm = 0;          // the largest distance of a whole millimetre from the exact one
    // The label's size less the product label's, and for a CD label its hole less the
    // product's.
    double WidthDifferenceMm = 0;
    double HeightDifferenceMm = 0;
    double HoleDifferenceMm = 0;
    // Whether the label differs from the product's by more than a millimetre.
    bool SizeDiffers() const;
};
ProductFit FitOnProduct(const LabelProduct& product, const LabelDocument& label);

// Copies of the placement `label` on every position of the product, as FitOnProduct puts them.
// More labels, or more of their shapes, than a layout file may hold fail with a PendraError
// before any is made.
std::vector<std::unique_ptr<TPendraBox>> PlaceOnProduct(const LabelProduct& product, const TPendraBox& label);

}  // namespace pendra
