#include "print_window/product_sheet_view.h"

#include <QPainter>
#include <QPainterPath>

namespace pendra {

namespace {

// The outline of one label of `shape` in the box, with a disc's hole of `holeMm` (as
// millimetres of the same scale) and a disc of `discMm` cut to the box.
QPainterPath labelPath(ProductShape shape, const QRectF& box, double cornerMm, double discMm, double holeMm)
{
    QPainterPath path;
    switch (shape) {
    case ProductShape::Rectangle: path.addRoundedRect(box, cornerMm, cornerMm); break;
    case ProductShape::Round:
    case ProductShape::Ellipse: path.addEllipse(box); break;
    case ProductShape::Cd: {
        path.addEllipse(box.center(), discMm / 2, discMm / 2);
        // Only a disc cut to a card needs the slower path arithmetic.
        if (discMm > box.width() || discMm > box.height()) {
            QPainterPath cut;
            cut.addRect(box);
            path = path.intersected(cut);
            path.setFillRule(Qt::OddEvenFill);
        }
        break;
    }
    }
    // The hole inside the outline, left out by the odd-even fill.
    if (holeMm > 0)
        path.addEllipse(box.center(), holeMm / 2, holeMm / 2);
    return path;
}

}  // namespace

TProductSheetView::TProductSheetView(QWidget* parent) : QWidget(parent) { setMinimumSize(160, 200); }

void TProductSheetView::setProduct(const LabelProduct* product, LabelKind kind, QSizeF labelMm, double holeMm,
                                   const ProductFit& fit)
{
    product_ = product ? std::optional<LabelProduct>(*product) : std::nullopt;
    kind_ = kind;
    labelMm_ = labelMm;
    holeMm_ = holeMm;
    fit_ = fit;
    update();
}

void TProductSheetView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    if (!product_ || product_->PaperWidthMm <= 0 || product_->PaperHeightMm <= 0)
        return;
    const LabelProduct& product = *product_;
    // Millimetres from here on: the paper fitted into the view with a margin.
    const double scale = std::min((width() - 16) / product.PaperWidthMm, (height() - 16) / product.PaperHeightMm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate((width() - product.PaperWidthMm * scale) / 2, (height() - product.PaperHeightMm * scale) / 2);
    p.scale(scale, scale);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0, 0, product.PaperWidthMm, product.PaperHeightMm));

    p.setPen(QPen(QColor(90, 90, 90), 0));
    p.setBrush(QColor(220, 230, 245));
    for (const ProductPosition& at : product.Positions) {
        const QRectF box(at.LeftMm, at.TopMm, product.WidthMm, product.HeightMm);
        p.drawPath(labelPath(product.Shape, box, product.RadiusMm, 2 * product.RadiusMm, product.HoleMm));
    }
    // The label itself, translucent, where the layout will put it.
    p.setPen(QPen(QColor(200, 40, 40), 0, Qt::DashLine));
    p.setBrush(QColor(200, 40, 40, 50));
    // A CD label is the ellipse of its box, as it prints.
    const ProductShape shape = kind_ == lkRect ? ProductShape::Rectangle : ProductShape::Ellipse;
    for (const QPoint& at : fit_.Positions)
        p.drawPath(labelPath(shape, QRectF(QPointF(at), labelMm_), 0, 0, kind_ == lkCD ? holeMm_ : 0));
}

}  // namespace pendra
