#pragma once
// Labels of each kind holding pictures and filled shapes clipped to an ellipse or a rounded
// rectangle: outside the label's shape, in a CD label's hole, beyond the label's rectangle
// and across its edges. Printed on any device, no ink may lie outside the label's shape.
#include "label_files.h"
#include "print_support.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pendra::test {

// The label's place on the sheet and its size, in millimetres; a CD label's hole is 20 mm.
constexpr int kClipLabelLeftMm = 10, kClipLabelTopMm = 10, kClipLabelMm = 60, kClipHoleMm = 20;

// One colour for each clip style and item kind: ellipse image, ellipse shape, rounded image,
// rounded shape.
inline const std::vector<Color>& clipColours()
{
    static const std::vector<Color> colours{clBlue, clRed, clGreen, clFuchsia};
    return colours;
}

inline void addClippedItem(LabelDocument& d, QRect box, TDrawStyle style, bool picture, Color colour)
{
    if (picture) {
        QImage pixels(6, 6, QImage::Format_RGB32);
        pixels.fill(toQColor(colour));
        auto item = std::make_unique<TImageItem>();
        item->Picture.setBitmap(Bitmap::fromImage(pixels));
        item->Left = box.left();
        item->Top = box.top();
        item->Width = box.width();
        item->Height = box.height();
        item->DrawStyle = style;
        d.AppendItem(std::move(item), 0);
        return;
    }
    addShape(d, box, colour);
    static_cast<TShapeItem&>(d.Item(d.ItemCount() - 1)).DrawStyle = style;
}

// A 60 × 60 mm label of `kind` without a background (item coordinates at 96 pixels per inch,
// the label 227 pixels wide) holding sixteen clipped items in four colours.
inline std::unique_ptr<LabelDocument> clipLabel(LabelKind kind)
{
    auto d = makeLabel({kind, kClipLabelMm, kClipLabelMm, kClipHoleMm, bfNone, clWhite});
    d->RecomputePixelSizes(96);
    const QPoint corners[] = {{0, 0}, {203, 0}, {0, 203}, {203, 203}};
    int i = 0;
    for (const TDrawStyle style : {dsEllipse, dsRound}) {
        for (const bool picture : {true, false}) {
            const Color colour = clipColours()[i];
            addClippedItem(*d, QRect(corners[i], QSize(24, 24)), style, picture, colour);  // outside the disc
            addClippedItem(*d, QRect(100, 100, 27, 27), style, picture, colour);           // in the hole
            addClippedItem(*d, QRect(-60, 40 + 40 * i, 40, 30), style, picture, colour);   // beyond the left edge
            addClippedItem(*d, QRect(180, 40 + 40 * i, 80, 30), style, picture, colour);   // across the right edge
            addClippedItem(*d, QRect(55, 98 + 10 * i, 40, 8), style, picture, colour);     // across the hole's edge
            ++i;
        }
    }
    return d;
}

// A label of some kind and size placed on the sheet, in millimetres, and how far the
// centre of pixel (x, y) of the page printed at `ppi` lies outside its shape, in pixels
// (0 or less: inside).
struct PlacedShape {
    LabelKind kind;
    int leftMm, topMm, sizeMm, holeMm;

    double outside(int ppi, int x, int y) const
    {
        const double mm = ppi / 25.4;
        const double left = std::floor(leftMm * mm), size = std::floor(sizeMm * mm);
        const double px = x + 0.5, py = y + 0.5, r = size / 2, cx = left + r, cy = std::floor(topMm * mm) + r;
        if (kind == lkRect)
            return std::max({left - px, px - (left + size), cy - r - py, py - (cy + r)});
        const double fromCentre = std::hypot(px - cx, py - cy);
        double beyond = fromCentre - r;
        if (kind == lkCD)
            beyond = std::max(beyond, holeMm * mm / 2 - fromCentre);
        return beyond;
    }
};

// clipLabel's label of `kind` placed at (leftMm, topMm).
inline PlacedShape clipShape(LabelKind kind, int leftMm = kClipLabelLeftMm, int topMm = kClipLabelTopMm)
{
    return {kind, leftMm, topMm, kClipLabelMm, kClipHoleMm};
}

// Where a page has ink farther than `tolerance` pixels outside every label's shape, as
// text; empty when it has none.
inline std::string inkOutsideShapes(const QImage& page, const std::vector<PlacedShape>& labels, int ppi, double tolerance)
{
    int count = 0;
    QPoint first;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            const bool outside = std::all_of(labels.begin(), labels.end(),
                                             [&](const PlacedShape& l) { return l.outside(ppi, x, y) > tolerance; });
            if (outside && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels of ink, the first at " + std::to_string(first.x()) + ", " +
           std::to_string(first.y());
}

// The pixels near colour `c`: a page rendered from a PDF may shade the edges of figures.
inline QRect boundsNear(const QImage& image, Color c, int tolerance = 60)
{
    const QColor want = toQColor(c);
    return boundsWhere(image, [&](QRgb p) {
        return std::abs(qRed(p) - want.red()) + std::abs(qGreen(p) - want.green()) + std::abs(qBlue(p) - want.blue()) <
               tolerance;
    });
}

}  // namespace pendra::test
