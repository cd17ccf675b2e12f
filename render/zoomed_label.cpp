/*
 * Builds the editor's view in three stacked images, each made from the one below: the background,
 * then the items over a copy of it, then the outline and grid over a copy of that. Each layer
 * remembers the rectangle where it is up to date, so an update paints only what that rectangle
 * lacks. Update first compares the view, then applies the picture's changes, then compares the
 * grid settings, and only afterwards extends the layers from the bottom up. A change to one layer
 * therefore also has to reach the layers above it.
 */
#include "render/zoomed_label.h"

#include "document/label_document.h"
#include "platform/canvas.h"
#include "render/editor_canvas_state.h"
#include "render/label_canvas.h"
#include "render/label_picture.h"
#include "render/lazy_image.h"

#include <QPainter>
#include <QRegion>
#include <cmath>

namespace pendra {

namespace {

// Past this share of the painted part, the changed areas are repainted as one.
constexpr double kMostChangedShare = 0.5;

// A recording's area in paint box pixels: scaled, with the reach of pens drawn at least a
// pixel wide and of the rounding to pixels.
QRect onPaintBox(const QRectF& bounds, double sx, double sy)
{
    const QRectF r(bounds.x() * sx, bounds.y() * sy, bounds.width() * sx, bounds.height() * sy);
    // Beyond any paint box, yet within an int.
    const QRectF plane(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);
    // Bounds that are not finite count as covering everything, so such an item is replayed for
    // every rectangle.
    if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) || !std::isfinite(r.height()))
        return plane.toRect();
    // At scale 2, bounds from 10.4 to 15.4 become 20.8 to 30.8, align outward to 20 to 31 and
    // widen to 17 to 34.
    return (r & plane).toAlignedRect().adjusted(-3, -3, 3, 3);
}

// Overlapping rectangles joined into their bounds.
std::vector<QRect> joined(std::vector<QRect> rects)
{
    // The search restarts after each merge, because the grown rectangle may now meet one it missed
    // before: 0–10, 20–30 and 8–22 become 0–22 and 20–30, then 0–30. The result has no overlaps,
    // so no pixel is counted or painted twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (rects[i].intersects(rects[j])) {
                    rects[i] |= rects[j];
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    return rects;
}

}  // namespace

// Scrolling a painted area of rows 0–49 to rows 20–69 paints rows 50–69 and forgets rows 0–19.
template <typename Paint>
void ZoomedLabel::extend(Layer& layer, const QRect& area, Paint paint)
{
    for (const QRect& r : QRegion(area) - QRegion(layer.painted))
        paint(r);
    for (const QRect& r : QRegion(layer.painted) - QRegion(area))
        ForgetPixels(layer.image, r, area);
    layer.painted = area;
}

void ZoomedLabel::invalidate(Layer& layer, const QRect& area)
{
    // With the painted rectangle emptied, extend can no longer tell which old pixels lie outside
    // the area, so they are dropped here.
    for (const QRect& r : QRegion(layer.painted) - QRegion(area))
        ForgetPixels(layer.image, r, area);
    layer.painted = QRect();
}

void ZoomedLabel::paintBackground(const TLabelPicture& picture, Color workspace, const QRect& r)
{
    QPainter painter(&background_.image);
    painter.fillRect(r, toQColor(workspace));
    // The rectangle is in paint box pixels, so the clip is set before the painter is scaled.
    painter.setClipRect(r);
    painter.scale(scaleX_, scaleY_);
    picture.Background().play(painter);
}

void ZoomedLabel::paintLabel(TLabelPicture& picture, const QRect& r)
{
    // The copy erases the old items; those touching the rectangle are then replayed in index
    // order, which keeps their stacking.
    CopyPixels(background_.image, label_.image, r);
    QPainter painter(&label_.image);
    painter.setClipRect(r);
    painter.scale(scaleX_, scaleY_);
    for (std::size_t i = 0; i < picture.ItemCount(); ++i)
        if (onPaintBox(picture.ItemBounds(i), scaleX_, scaleY_).intersects(r))
            picture.PlayItem(i, painter);
}

void ZoomedLabel::paintBase(const LabelDocument& document, const EditorCanvasState& state, const QRect& r)
{
    CopyPixels(label_.image, base_.image, r);
    Canvas canvas(&base_.image, state.PixelsPerInch);
    DrawOutlineAndGrid(canvas, document, state, r);
}

void ZoomedLabel::repaintChanged(TLabelPicture& picture, const LabelDocument& document,
                                 const EditorCanvasState& state, const QRect& area)
{
    const TLabelPicture::Changes changes = picture.TakeChanges();
    if (changes.background)
        invalidate(background_, area);
    if (changes.background || changes.items) {
        invalidate(label_, area);
        invalidate(base_, area);
        return;
    }
    std::vector<QRect> rects;
    for (const QRectF& changed : changes.areas)
        if (const QRect r = onPaintBox(changed, scaleX_, scaleY_) & label_.painted; !r.isEmpty())
            rects.push_back(r);
    rects = joined(std::move(rects));

    double share = 0;
    for (const QRect& r : rects)
        share += double(r.width()) * r.height() / (double(label_.painted.width()) * label_.painted.height());
    // With 800 by 600 painted, changes covering 500 by 600 give 0.625, so everything is repainted.
    if (share > kMostChangedShare) {
        invalidate(label_, area);
        invalidate(base_, area);
        return;
    }
    for (const QRect& r : rects) {
        paintLabel(picture, r);
        if (base_.painted.contains(r))
            paintBase(document, state, r);
        else
            invalidate(base_, area);
    }
}

bool ZoomedLabel::takeView(const LabelDocument& document, const EditorCanvasState& state)
{
    const std::array<int64_t, 5> viewKey{document.LabelWidthPx, document.LabelHeightPx, state.ZoomPercent,
                                         state.WorkspaceColor, state.DevicePixelRatio};
    // The key starts empty, so the first call always counts as a new view.
    if (viewKey == viewKey_)
        return false;
    viewKey_ = viewKey;
    const QSize size = PaintBoxSize(document, state);
    for (Layer* layer : {&background_, &label_, &base_})
        *layer = Layer{LazyImage(size, state.DevicePixelRatio), QRect()};
    // The box has whole pixels, so the scales can differ slightly: 333 by 200 in 167 by 100 gives
    // about 0.5015 and 0.5.
    scaleX_ = static_cast<double>(size.width()) / document.LabelWidthPx;
    scaleY_ = static_cast<double>(size.height()) / document.LabelHeightPx;
    return true;
}

bool ZoomedLabel::UpdateBackground(const TLabelPicture& picture, const LabelDocument& document,
                                   const EditorCanvasState& state, const QRect& area)
{
    if (!takeView(document, state))
        return false;
    extend(background_, area, [&](const QRect& r) { paintBackground(picture, state.WorkspaceColor, r); });
    return true;
}

const QImage& ZoomedLabel::Update(TLabelPicture& picture, const LabelDocument& document,
                                  const EditorCanvasState& state, const QRect& area)
{
    // A new view has empty layers that get painted in full, so pending changes are taken and
    // discarded.
    if (takeView(document, state))
        picture.TakeChanges();
    else
        repaintChanged(picture, document, state, area);
    const std::array<int64_t, 7> baseKey{document.Kind,         document.InnerDiameterPx, state.ShowGrid,
                                         state.GridWidthMm,     state.GridHeightMm,       state.GridColor,
                                         state.PixelsPerInch};
    if (baseKey != baseKey_) {
        baseKey_ = baseKey;
        // Grid settings affect only the top layer, so the replayed items below are kept.
        invalidate(base_, area);
    }
    extend(background_, area, [&](const QRect& r) { paintBackground(picture, state.WorkspaceColor, r); });
    extend(label_, area, [&](const QRect& r) { paintLabel(picture, r); });
    extend(base_, area, [&](const QRect& r) { paintBase(document, state, r); });
    return base_.image;
}

}  // namespace pendra
