#include "render/layer_picture.h"

#include "document/label_document.h"
#include "platform/bitmap_memory.h"
#include "platform/canvas.h"
#include "render/item_drawing.h"
#include "raster/raster.h"

#include <algorithm>
#include <optional>

namespace pendra {

namespace {

// The part of the full picture that belongs to the label: the ring of a CD, the ellipse of
// an elliptical label; a rectangular label is not clipped.
std::optional<Region> labelRegion(const LabelDocument& d)
{
    const int w = d.LabelWidthPx, h = d.LabelHeightPx;
    if (d.Kind == lkCD) {
        const int o = (w - d.InnerDiameterPx) / 2;
        return Region::ellipse(0, 0, w, h).combined(
            Region::ellipse(o, o, o + d.InnerDiameterPx, o + d.InnerDiameterPx), ClipCombine::Xor);
    }
    if (d.Kind == lkEllipse)
        return Region::ellipse(0, 0, w, h);
    return std::nullopt;
}

QImage fullPicture(LabelDocument& d, int layer, Color canvasColor, int ppi)
{
    const int w = d.LabelWidthPx, h = d.LabelHeightPx;
    const std::optional<Region> region = labelRegion(d);
    QImage full = newImage(w, h, QImage::Format_RGB32);
    full.fill(toQColor(region ? canvasColor : clWhite));
    Canvas canvas(&full, ppi);
    auto clip = [&] {
        if (region)
            canvas.selectClipRegion(&*region);
    };
    clip();
    if (d.BackFill != bfNone)
        GradientFill(canvas, w, h, d.Kind == lkCD ? d.InnerDiameterPx / 2 : 0, d.BackColor1, d.BackColor2,
                     BackgroundGradient(d.BackFill));
    for (int i = 0; i < d.ItemCount(); ++i) {
        if (d.Header(i).Layer != layer)
            continue;
        // An item drawn with a clip of its own removes every clip when it is done; the
        // label's is taken up again so that the items after it stay inside the label.
        clip();
        DrawItem(d.Item(i), canvas);
    }
    return full;
}

}  // namespace

QImage LayerPicture(LabelDocument& document, int layer, Color canvasColor, int ppi, int ratio)
{
    const int w = document.LabelWidthPx / 2, h = document.LabelHeightPx / 2;
    QImage half = newImage(std::max(w, 0) * ratio, std::max(h, 0) * ratio, QImage::Format_RGB32);
    half.setDevicePixelRatio(ratio);
    half.fill(Qt::white);
    if (document.Kind > lkEllipse || w <= 0 || h <= 0)
        return half;
    // Averaged rather than sampled: a translucent shape's checkerboard shows as its colour
    // over what lies beneath, where taking every other pixel keeps only one of the two.
    const QImage full = fullPicture(document, layer, canvasColor, ppi)
                            .scaled(w * ratio, h * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Canvas canvas(&half, ppi);
    canvas.stretchImage(0, 0, w, h, full);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPen(clBlack, 1, PenStyle::Solid, PenMode::Copy);
    if (document.Kind == lkRect) {
        canvas.rectangle(0, 0, w, h);
        return half;
    }
    canvas.ellipse(0, 0, w, h);
    if (document.Kind == lkCD) {
        const int o2 = (document.LabelWidthPx - document.InnerDiameterPx) / 2 / 2;
        const int d2 = document.InnerDiameterPx / 2;
        canvas.ellipse(o2, o2, o2 + d2, o2 + d2);
    }
    return half;
}

}  // namespace pendra
