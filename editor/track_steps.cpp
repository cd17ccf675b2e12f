#include "editor/track_steps.h"

#include "platform/canvas.h"
#include "render/label_units.h"
#include "raster/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pendra {

namespace {

// A grid step in millimetres as the screen shows them at the zoom. A damaged settings
// file may give a spacing of 0 or less, which would divide by zero: a step is at least 1.
int64_t gridStep(int32_t spacingMm, int32_t zoomPercent)
{
    return std::max<int64_t>(1, TruncBounded(int64_t{spacingMm} * zoomPercent * 0.01L));
}

int64_t nearest(long double v) { return static_cast<int64_t>(std::nearbyintl(v)); }

int32_t mmToPixel(int ppi, int64_t mm) { return MmToPixel(ppi, static_cast<float>(mm)); }

int32_t snapAxis(int32_t v, int64_t step, int ppi)
{
    const auto mm = static_cast<int64_t>(PixelToMm(v, ppi));
    const int64_t base = step * (mm / step);
    return mmToPixel(ppi, mm % step < step / 2 ? base : base + step);
}

// One axis of a move: the low edge (left or top) and, for a whole rectangle, the high edge.
void shiftAxis(int32_t& low, int32_t& high, int32_t& last, int32_t p, bool gridSteps, bool wholeRect, int64_t step,
               int ppi)
{
    int64_t d = int64_t{p} - last;
    if (gridSteps) {
        if (PixelToMm(Bounded(std::abs(d)), ppi) <= step)
            return;
        const int64_t n = nearest(PixelToMm(Bounded(low + d), ppi)) / step;
        d = int64_t{mmToPixel(ppi, step * n)} - low;
    }
    low = Bounded(low + d);
    if (wholeRect)
        high = Bounded(high + d);
    last = p;
}

// Takes the corner (cx, cy) towards p while keeping the proportions w : h of the outline
// spanned with the fixed corner (ox, oy): the axis the pointer moved farther along follows
// it, the other is derived.
void keepProportion(int32_t& cx, int32_t& cy, int32_t ox, int32_t oy, QPoint p, int64_t w, int64_t h)
{
    const int64_t dx = std::max<int64_t>(1, std::abs(int64_t{p.x()} - ox));
    const int64_t dy = std::max<int64_t>(1, std::abs(int64_t{p.y()} - oy));
    if (dy < dx) {
        cx = p.x();
        const int64_t span = nearest(static_cast<long double>(dx) * h / w);
        cy = Bounded(p.y() < oy ? oy - span : oy + span);
    } else {
        cy = p.y();
        const int64_t span = nearest(static_cast<long double>(dy) * w / h);
        cx = Bounded(p.x() < ox ? ox - span : ox + span);
    }
}

bool isCorner(TrackZone zone)
{
    return zone == hzTopLeft || zone == hzTopRight || zone == hzBottomLeft || zone == hzBottomRight;
}

}  // namespace

QPoint SnapToGrid(QPoint p, const EditorCanvasState& view)
{
    return {snapAxis(p.x(), gridStep(view.GridWidthMm, view.ZoomPercent), view.PixelsPerInch),
            snapAxis(p.y(), gridStep(view.GridHeightMm, view.ZoomPercent), view.PixelsPerInch)};
}

void ShiftTrackRect(TrackRectangle& r, QPoint& last, QPoint p, bool gridSteps, bool wholeRect,
                    const EditorCanvasState& view)
{
    const int ppi = view.PixelsPerInch;
    int32_t lastX = last.x(), lastY = last.y();
    shiftAxis(r.Left, r.Right, lastX, p.x(), gridSteps, wholeRect, gridStep(view.GridWidthMm, view.ZoomPercent), ppi);
    shiftAxis(r.Top, r.Bottom, lastY, p.y(), gridSteps, wholeRect, gridStep(view.GridHeightMm, view.ZoomPercent), ppi);
    last = QPoint(lastX, lastY);
}

void ResizeTrackRect(TrackRectangle& r, TrackZone zone, QPoint p, bool snap, bool keepShape,
                     const EditorCanvasState& view)
{
    const int64_t w = std::abs(int64_t{r.Right} - r.Left), h = std::abs(int64_t{r.Bottom} - r.Top);
    if (keepShape && (zone == hzLineStart || zone == hzLineEnd)) {
        const bool start = zone == hzLineStart;
        int32_t& mx = start ? r.Left : r.Right;
        int32_t& my = start ? r.Top : r.Bottom;
        const int32_t ox = start ? r.Right : r.Left, oy = start ? r.Bottom : r.Top;
        if (mx == ox)
            my = p.y();
        else if (my == oy)
            mx = p.x();
        else
            keepProportion(mx, my, ox, oy, p, w, h);
        return;
    }
    if (keepShape && isCorner(zone) && w != 0 && h != 0) {
        const bool left = zone == hzTopLeft || zone == hzBottomLeft;
        const bool top = zone == hzTopLeft || zone == hzTopRight;
        keepProportion(left ? r.Left : r.Right, top ? r.Top : r.Bottom, left ? r.Right : r.Left,
                       top ? r.Bottom : r.Top, p, w, h);
        return;
    }
    if (snap)
        p = SnapToGrid(p, view);
    switch (zone) {
    case hzTopLeft: r.Left = p.x(), r.Top = p.y(); break;
    case hzLeft: r.Left = p.x(); break;
    case hzBottomLeft: r.Left = p.x(), r.Bottom = p.y(); break;
    case hzTop: r.Top = p.y(); break;
    case hzBottom: r.Bottom = p.y(); break;
    case hzTopRight: r.Right = p.x(), r.Top = p.y(); break;
    case hzRight: r.Right = p.x(); break;
    case hzBottomRight: r.Right = p.x(), r.Bottom = p.y(); break;
    case hzLineStart: r.Left = p.x(), r.Top = p.y(); break;
    case hzLineEnd: r.Right = p.x(), r.Bottom = p.y(); break;
    case hzNone:
    case hzMove:
    case hzArcCentre: break;
    }
}

// Qt paints in its raster operation modes through a generic path that costs an outline
// many times more than plain drawing: the outline is drawn plainly on a transparent image
// of its size, and the pixels it covers are inverted with the pen here.
void DrawTrackOutline(QImage& paintBox, OutlineShape shape, const TrackRectangle& r)
{
    if (shape == okArcUp || shape == okArcDown || paintBox.depth() != 32)
        return;
    const QRect box = TrackOutlineBounds(r).intersected(paintBox.rect());
    if (box.isEmpty())
        return;
    QImage covered(box.size(), QImage::Format_ARGB32_Premultiplied);
    covered.fill(Qt::transparent);
    {
        Canvas canvas(&covered);
        canvas.setPen(clRed, 1, PenStyle::Solid, PenMode::Copy);
        canvas.setBrushStyle(BrushStyle::Clear);
        const int x1 = r.Left - box.left(), y1 = r.Top - box.top();
        const int x2 = r.Right - box.left(), y2 = r.Bottom - box.top();
        switch (shape) {
        case okLine: canvas.line(x1, y1, x2, y2); break;
        case okRect: canvas.rectangle(x1, y1, x2, y2); break;
        case okEllipse: canvas.ellipse(x1, y1, x2, y2); break;
        case okRoundRect: canvas.roundRect(x1, y1, x2, y2, std::abs(x2 - x1) / 4, std::abs(y2 - y1) / 4); break;
        case okArcUp:
        case okArcDown: break;
        }
    }
    const QRgb pen = toQColor(clRed).rgb();
    for (int y = 0; y < box.height(); ++y) {
        const auto* outline = reinterpret_cast<const QRgb*>(covered.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(paintBox.scanLine(box.top() + y)) + box.left();
        for (int x = 0; x < box.width(); ++x)
            if (qAlpha(outline[x]) != 0)
                row[x] = ~(pen ^ row[x]) | 0xFF000000u;  // not-xor of the colour; opaque
    }
}

QRect TrackOutlineBounds(const TrackRectangle& r)
{
    return QRect(QPoint(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom)),
                 QPoint(std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)))
        .adjusted(-1, -1, 1, 1);
}

}  // namespace pendra
