// Canvas construction, pens, brushes, figures and paths.
#include "platform/canvas.h"

#include <QPaintEngine>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace pendra {

namespace {

// Dash lengths in pixels of one-pixel pens, as Windows draws them on the screen.
QList<qreal> dashPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

void rectangleFigure(QPainterPath& path, const QRectF& rect, const void*) { path.addRect(rect); }
void ellipseFigure(QPainterPath& path, const QRectF& rect, const void*) { path.addEllipse(rect); }

struct Corner {
    int width;
    int height;
};
void roundRectFigure(QPainterPath& path, const QRectF& rect, const void* data)
{
    const auto* c = static_cast<const Corner*>(data);
    path.addRoundedRect(rect, std::min<qreal>(c->width / 2.0, rect.width() / 2),
                        std::min<qreal>(c->height / 2.0, rect.height() / 2), Qt::AbsoluteSize);
}

// An elliptic arc from the ray through `start` to the ray through `end`, counter-clockwise.
struct ArcSpec {
    QPointF center;
    QPoint start;
    QPoint end;
    enum Kind { Open, Chord, Pie } kind;
};

// The parametric angle (degrees, counter-clockwise, y up) where the ray from the centre
// through `p` meets the ellipse inscribed in `rect`.
qreal parametricAngle(const QRectF& rect, QPointF center, QPoint p)
{
    qreal dx = (p.x() - center.x()) * rect.height();
    qreal dy = (center.y() - p.y()) * rect.width();
    if (dx == 0 && dy == 0)
        return 0;
    return qRadiansToDegrees(std::atan2(dy, dx));
}

void arcFigure(QPainterPath& path, const QRectF& rect, const void* data)
{
    const auto* a = static_cast<const ArcSpec*>(data);
    qreal from = parametricAngle(rect, a->center, a->start);
    qreal to = parametricAngle(rect, a->center, a->end);
    qreal sweep = to - from;
    while (sweep <= 0)
        sweep += 360;  // equal rays make the whole ellipse
    if (a->kind == ArcSpec::Pie) {
        path.moveTo(rect.center());
        path.arcTo(rect, from, sweep);
        path.closeSubpath();
        return;
    }
    path.arcMoveTo(rect, from);
    path.arcTo(rect, from, sweep);
    if (a->kind == ArcSpec::Chord)
        path.closeSubpath();
}

}  // namespace

Canvas::Canvas(QPaintDevice* device, int ppi)
    : device_(device), glyphRecorder_(dynamic_cast<GlyphRecordingDevice*>(device)),
      ppi_(ppi > 0 ? ppi : device->logicalDpiY())
{
    painter_.begin(device);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A PDF device otherwise stores every picture as a JPEG, shifting flat colours.
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
    painter_.setBackgroundMode(Qt::TransparentMode);
    font_.setStyleStrategy(QFont::NoAntialias);
}

Canvas::~Canvas()
{
    if (painter_.isActive())
        painter_.end();
}

void Canvas::setLosslessImages(bool lossless) { painter_.setRenderHint(QPainter::LosslessImageRendering, lossless); }

bool Canvas::hasRasterOps() const
{
    return image() != nullptr && painter_.isActive() &&
           painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

QImage* Canvas::image() const
{
    return device_->devType() == QInternal::Image ? static_cast<QImage*>(device_) : nullptr;
}

// ---- pen and brush ----

void Canvas::setPen(Color color, int width, PenStyle style, PenMode mode)
{
    penColor_ = color;
    penWidth_ = width;
    penStyle_ = style;
    penMode_ = mode;
}
void Canvas::setPenColor(Color color) { penColor_ = color; }
void Canvas::setPenWidth(int width) { penWidth_ = width; }
void Canvas::setPenStyle(PenStyle style) { penStyle_ = style; }
void Canvas::setPenMode(PenMode mode) { penMode_ = mode; }

void Canvas::setBrush(Color color, BrushStyle style)
{
    brushColor_ = color;
    brushStyle_ = style;
}
void Canvas::setBrushColor(Color color) { brushColor_ = color; }
void Canvas::setBrushStyle(BrushStyle style) { brushStyle_ = style; }

bool Canvas::thinPen() const { return penWidth_ <= 1; }

QPen Canvas::qpen() const
{
    QPen pen(toQColor(penColor_), std::max(1, penWidth_) * penUnit_);
    // Thin lines leave out their end point; wide pens have the shape given, round ends and
    // joins unless told otherwise.
    pen.setCapStyle(thinPen() ? Qt::FlatCap : penShape_.end);
    pen.setJoinStyle(thinPen() ? Qt::MiterJoin : penShape_.join);
    pen.setMiterLimit(penShape_.miterLimit);
    QList<qreal> dashes = thinPen() ? dashPattern(penStyle_) : QList<qreal>{};
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

QPainter::CompositionMode Canvas::figureComposition() const
{
    if (!hasRasterOps())
        return QPainter::CompositionMode_SourceOver;
    switch (penMode_) {
    case PenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::NotCopy: return QPainter::RasterOp_NotSource;
    case PenMode::Copy: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Outlines run through the centres of the pixels (of the pen's unit) their integer
// coordinates name, a hair up and left of the exact centre: Qt's thin-line drawing then
// lands on those pixels, and a pen that a scale makes wider covers the scaled pixels
// without spilling up or left.
qreal Canvas::outlineInset() const { return penUnit_ / 2 - 1.0 / 64; }

// An inside-frame pen lies wholly inside the figure's box.
QRectF Canvas::outlineRect(const QRect& box) const
{
    if (penStyle_ == PenStyle::InsideFrame && !thinPen()) {
        const qreal width = penWidth_ * penUnit_;
        return QRectF(box.left() + width / 2, box.top() + width / 2, box.width() - width, box.height() - width);
    }
    const qreal inset = outlineInset();
    return QRectF(box.left() + inset, box.top() + inset, box.width() - penUnit_, box.height() - penUnit_);
}

QPointF Canvas::outlinePoint(QPoint p) const { return QPointF(p) + QPointF(outlineInset(), outlineInset()); }

QRect normalizedBox(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// ---- figures ----

void Canvas::drawPaths(const QPainterPath& fill, const QPainterPath& outline)
{
    if (inPath_) {
        path_.addPath(outline.isEmpty() ? fill : outline);
        return;
    }
    painter_.setCompositionMode(figureComposition());
    if (!fill.isEmpty() && brushStyle_ == BrushStyle::Solid)
        painter_.fillPath(fill, toQColor(brushColor_));
    if (!outline.isEmpty() && penStyle_ != PenStyle::Clear)
        painter_.strokePath(outline, qpen());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::drawFigure(int x1, int y1, int x2, int y2, Figure figure, const void* data, bool filled)
{
    QRect b = normalizedBox(x1, y1, x2, y2);
    if (b.isEmpty())
        return;
    QPainterPath fill;
    if (filled)
        figure(fill, QRectF(b), data);
    QPainterPath outline;
    figure(outline, outlineRect(b), data);
    drawPaths(fill, outline);
}

void Canvas::moveTo(int x, int y) { position_ = QPoint(x, y); }

// An open line through the pixel centres. A thin pen's flat ends are moved half a pixel
// (of the pen's unit) back along the line, so that drawn at a scale the line covers its first pixel whole
// and leaves out its last, as it does unscaled.
QPainterPath Canvas::openOutline(const std::vector<QPoint>& points) const
{
    std::vector<QPointF> at;
    at.reserve(points.size());
    for (QPoint p : points)
        at.push_back(outlinePoint(p));
    if (thinPen()) {
        auto halfStep = [this](QPointF from, QPointF to) {
            QPointF d = to - from;
            qreal length = std::hypot(d.x(), d.y());
            return length > 0 ? d * (penUnit_ / 2 / length) : QPointF();
        };
        auto firstOther = std::find_if(at.begin(), at.end(), [&](QPointF p) { return p != at.front(); });
        auto lastOther = std::find_if(at.rbegin(), at.rend(), [&](QPointF p) { return p != at.back(); });
        if (firstOther != at.end()) {
            QPointF startShift = halfStep(at.front(), *firstOther);
            QPointF endShift = halfStep(*lastOther, at.back());
            at.front() -= startShift;
            at.back() -= endShift;
        }
    }
    QPainterPath path(at.front());
    for (std::size_t i = 1; i < at.size(); ++i)
        path.lineTo(at[i]);
    return path;
}

// Such a line covers its start and the pixels up to its end point, which it leaves out: filled
// as that rectangle it has the pixels of its stroked outline at a small part of the cost (a
// gradient is drawn as hundreds of them).
bool Canvas::linesArePixelRows() const
{
    const QTransform& t = painter_.worldTransform();
    return thinPen() && penUnit_ == 1 && penStyle_ == PenStyle::Solid && penMode_ == PenMode::Copy && image() &&
           !painter_.testRenderHint(QPainter::Antialiasing) && t.type() <= QTransform::TxTranslate &&
           t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy());
}

QRect Canvas::straightLinePixels(QPoint to) const
{
    if ((to.x() != position_.x() && to.y() != position_.y()) || !linesArePixelRows())
        return {};
    const QPoint step(to.x() > position_.x() ? 1 : to.x() < position_.x() ? -1 : 0,
                      to.y() > position_.y() ? 1 : to.y() < position_.y() ? -1 : 0);
    const QPoint last = to - step;
    return QRect(QPoint(std::min(position_.x(), last.x()), std::min(position_.y(), last.y())),
                 QPoint(std::max(position_.x(), last.x()), std::max(position_.y(), last.y())));
}

void Canvas::lineTo(int x, int y)
{
    QPoint to(x, y);
    if (inPath_) {
        if (path_.elementCount() == 0 || path_.currentPosition() != outlinePoint(position_))
            path_.moveTo(outlinePoint(position_));
        path_.lineTo(outlinePoint(to));
    } else if (to != position_) {
        if (const QRect pixels = straightLinePixels(to); !pixels.isEmpty())
            painter_.fillRect(pixels, toQColor(penColor_));
        else
            drawPaths({}, openOutline({position_, to}));
    }
    position_ = to;
}

void Canvas::polyline(const std::vector<QPoint>& points)
{
    if (points.size() >= 2)
        drawPaths({}, openOutline(points));
}

void Canvas::polygon(const std::vector<QPoint>& points)
{
    if (points.size() < 2)
        return;
    QPainterPath fill(points.front());
    QPainterPath outline(outlinePoint(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) {
        fill.lineTo(points[i]);
        outline.lineTo(outlinePoint(points[i]));
    }
    fill.closeSubpath();
    outline.closeSubpath();
    drawPaths(fill, outline);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) { drawFigure(x1, y1, x2, y2, rectangleFigure, nullptr, true); }

void Canvas::ellipse(int x1, int y1, int x2, int y2) { drawFigure(x1, y1, x2, y2, ellipseFigure, nullptr, true); }

void Canvas::roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    Corner corner{std::abs(cornerWidth), std::abs(cornerHeight)};
    drawFigure(x1, y1, x2, y2, roundRectFigure, &corner, true);
}

void Canvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcSpec a{QRectF(normalizedBox(x1, y1, x2, y2)).center(), {x3, y3}, {x4, y4}, ArcSpec::Open};
    drawFigure(x1, y1, x2, y2, arcFigure, &a, false);
}

void Canvas::chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcSpec a{QRectF(normalizedBox(x1, y1, x2, y2)).center(), {x3, y3}, {x4, y4}, ArcSpec::Chord};
    drawFigure(x1, y1, x2, y2, arcFigure, &a, true);
}

void Canvas::pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcSpec a{QRectF(normalizedBox(x1, y1, x2, y2)).center(), {x3, y3}, {x4, y4}, ArcSpec::Pie};
    drawFigure(x1, y1, x2, y2, arcFigure, &a, true);
}

void Canvas::fillRect(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1 || brushStyle_ == BrushStyle::Clear)
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), toQColor(brushColor_));
}

// ---- paths ----

void Canvas::beginPath()
{
    path_ = QPainterPath();
    inPath_ = true;
}

void Canvas::endPath() { inPath_ = false; }

void Canvas::strokePath()
{
    inPath_ = false;
    QPainterPath path = std::move(path_);
    path_ = QPainterPath();
    drawPaths({}, path);
}

void Canvas::fillPath()
{
    inPath_ = false;
    QPainterPath path = std::move(path_);
    path_ = QPainterPath();
    if (brushStyle_ == BrushStyle::Clear || path.isEmpty())
        return;
    painter_.setCompositionMode(figureComposition());
    painter_.fillPath(path, toQColor(brushColor_));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace pendra
