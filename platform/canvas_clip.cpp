// Clip regions: elliptic, rectangular and rounded regions, their combinations, and the
// canvas's selected clip.
#include "platform/canvas.h"
#include "platform/region_clip.h"

#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pendra {

namespace {

QPainterPath combine(const QPainterPath& a, const QPainterPath& b, ClipCombine op)
{
    switch (op) {
    case ClipCombine::Copy: return b;
    case ClipCombine::And: return a.intersected(b);
    case ClipCombine::Xor: return a.united(b).subtracted(a.intersected(b));
    case ClipCombine::Or: return a.united(b);
    case ClipCombine::Diff: return a.subtracted(b);
    }
    return b;
}

QRegion combine(const QRegion& a, const QRegion& b, ClipCombine op)
{
    switch (op) {
    case ClipCombine::Copy: return b;
    case ClipCombine::And: return a.intersected(b);
    case ClipCombine::Xor: return a.xored(b);
    case ClipCombine::Or: return a.united(b);
    case ClipCombine::Diff: return a.subtracted(b);
    }
    return b;
}

// A region built row by row, as the figures are filled: a pixel is inside when its centre
// is, and `inset(yc)` gives how far the row through centre height yc lies inside either
// side of the box (negative: the row is empty). Only the part inside `within` is built,
// when it is not null: a box from a file may be taller than any device has rows.
template <typename Inset>
Region rowRegion(const QRect& box, const QRect& within, Inset inset)
{
    const QRect area = within.isNull() ? box : box.intersected(within);
    std::vector<QRect> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        qreal d = inset(y + 0.5);
        if (d < 0)
            continue;
        int left = std::max(area.left(), static_cast<int>(std::ceil(box.left() + d - 0.5)));
        int right = std::min(area.right(), static_cast<int>(std::floor(box.left() + box.width() - d - 0.5)));
        if (right >= left)
            rows.emplace_back(left, y, right - left + 1, 1);
    }
    QRegion region;
    region.setRects(rows.data(), static_cast<int>(rows.size()));
    return Region(region);
}

// How far inside the side of an ellipse with half axes rx, ry the row at distance `dy`
// from its centre begins.
qreal ellipseInset(qreal rx, qreal ry, qreal dy)
{
    qreal t = dy / ry;
    return t >= 1 ? -1 : rx * (1 - std::sqrt(1 - t * t));
}

}  // namespace

Region Region::rectangle(int x1, int y1, int x2, int y2)
{
    const QRect r = normalizedBox(x1, y1, x2, y2);
    QPainterPath outline;
    outline.addRect(r);
    return Region(QRegion(r), outline);
}

Region Region::ellipse(int x1, int y1, int x2, int y2, const QRect& within)
{
    QRect r = normalizedBox(x1, y1, x2, y2);
    const qreal rx = r.width() / 2.0, ry = r.height() / 2.0, cy = r.top() + ry;
    QPainterPath outline;
    outline.addEllipse(QRectF(r));
    return Region(rowRegion(r, within, [&](qreal yc) { return ellipseInset(rx, ry, std::abs(yc - cy)); }).qregion(),
                  outline);
}

Region Region::roundRect(int x1, int y1, int x2, int y2, int w, int h, const QRect& within)
{
    QRect r = normalizedBox(x1, y1, x2, y2);
    const qreal rx = std::min(std::abs(w) / 2.0, r.width() / 2.0), ry = std::min(std::abs(h) / 2.0, r.height() / 2.0);
    const qreal top = r.top() + ry, bottom = r.top() + r.height() - ry;
    const Region rows = rowRegion(r, within, [&](qreal yc) {
        if (ry <= 0 || (yc >= top && yc <= bottom))
            return qreal(0);
        return ellipseInset(rx, ry, yc < top ? top - yc : yc - bottom);
    });
    QPainterPath outline;
    outline.addRoundedRect(QRectF(r), rx, ry);
    return Region(rows.qregion(), outline);
}

Region Region::combined(const Region& other, ClipCombine op) const
{
    const QRegion rows = combine(region_, other.region_, op);
    if (!outline_ || !other.outline_)
        return Region(rows);
    return Region(rows, combine(*outline_, *other.outline_, op));
}

QRect Canvas::deviceArea() const
{
    // A recording has no size of its own: take a plane larger than any label or sheet.
    if (device_->devType() == QInternal::Picture || device_->width() <= 0 || device_->height() <= 0)
        return QRect(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21);
    return QRect(0, 0, device_->width(), device_->height());
}

// The clip is in device pixels: it is set without the world transform, so that the
// caller's transform does not move it, while a recording replayed scaled scales it.
void Canvas::applyClip()
{
    if (!clip_) {
        // Not setClipping(false): a raster painter switched off so ignores the next region
        // set without a transform.
        painter_.setClipRegion(QRegion(), Qt::NoClip);
        return;
    }
    QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(QTransform());
    if (!painter_.paintEngine() || painter_.paintEngine()->type() != QPaintEngine::Pdf) {
        setRegionClip(painter_, clip_->qregion());
    } else if (clip_->qregion().isEmpty()) {
        // Qt's PDF engine takes an empty clip for no clip at all when it draws a picture: clip
        // to one pixel just off the device's top-left corner (the sheet's), where nothing
        // shows.
        painter_.setClipRect(painter_.deviceTransform().inverted().mapRect(QRectF(-2, -2, 1, 1)));
    } else if (clip_->outline() && !clip_->outline()->isEmpty()) {
        painter_.setClipPath(*clip_->outline());
    } else {
        setRegionClip(painter_, clip_->qregion());
    }
    painter_.setWorldTransform(world);
}

void Canvas::selectClipRegion(const Region* region)
{
    if (region)
        clip_ = *region;
    else
        clip_.reset();
    applyClip();
}

void Canvas::combineClipRegion(const Region& region, ClipCombine op)
{
    const QRect area = deviceArea();
    clip_ = (clip_ ? *clip_ : Region::rectangle(area.left(), area.top(), area.right() + 1, area.bottom() + 1)).combined(region, op);
    applyClip();
}

bool Canvas::hasClip() const { return clip_.has_value(); }

Region Canvas::clipRegion() const { return clip_.value_or(Region()); }

}  // namespace pendra
