#pragma once
// A drawing of a label sheet product's paper in the product dialog: the die-cut labels
// (with a disc's hole) and, over them, where the label will lie on each.
#include "printing/product_layout.h"

#include <QWidget>
#include <optional>

namespace pendra {

class TProductSheetView : public QWidget {
    Q_OBJECT
public:
    explicit TProductSheetView(QWidget* parent = nullptr);

    // The product to draw, or none; the label's kind, size in millimetres, hole, and where
    // it lands (FitOnProduct).
    void setProduct(const LabelProduct* product, LabelKind kind, QSizeF labelMm, double holeMm, const ProductFit& fit);

    QSize sizeHint() const override { return {240, 320}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::optional<LabelProduct> product_;
    LabelKind kind_ = lkRect;
    QSizeF labelMm_;
    double holeMm_ = 0;
    ProductFit fit_;
};

}  // namespace pendra
