/*
 * Replays metafile drawing operations on a Canvas, keeping in state_ the mapping, selected pen,
 * brush and font, clip and current position. Coordinates arrive in logical units and pass through
 * transform() before they are rounded to canvas pixels. While a path is open, figures collect in
 * path_, already mapped; otherwise usePen() and useBrush() set the canvas up from state_ just
 * before a figure is drawn. Upright figures go to the canvas's own primitives, rotated or
 * many-part ones through drawOpenPath() and drawClosedPath(). saveDC() and restoreDC() copy state_
 * alone, so path_ and objects_ are shared by every saved level.
 */
#include "platform/metafile_player.h"

#include "platform/bitmap_memory.h"
#include "platform/char_sets.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <array>
#include <algorithm>
#include <cmath>
#include <uemf.h>

namespace pendra::metafile {

namespace {

// Saves beyond this depth are ignored, which bounds the memory that a long run of saves can take.
constexpr std::size_t kMaxSavedStates = 1024;
// Mapped coordinates are held to this many pixels either side of zero, so that sums and
// differences of a few of them still fit an int.
constexpr double kCoordinateLimit = 1 << 24;
constexpr int kMaxFontPixels = 8192;
// Mappings this close to isotropic (a frame rounded to whole pixels) draw text unstretched.
constexpr double kNoStretch = 0.005;

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Clamping
// comes before the rounding because a value too large for the integer type has no defined result
// there.
int toInt(double v)
{
    // A NaN would pass through the clamp unchanged, so it has to be caught first; infinities
    // become 0 here too, not the limit.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
}

QPoint toPoint(QPointF p) { return {toInt(p.x()), toInt(p.y())}; }

// The whole plane, for excluding from "no clip".
QRegion everything() { return QRegion(-(1 << 22), -(1 << 22), 1 << 23, 1 << 23); }

// Builds the step from page units to device pixels. The metric modes take a fixed scale from the
// pixel density, the two extent-based modes take the ratio of viewport to window extent, and the
// remaining modes stay at one pixel a unit.
QTransform pageTransform(uint32_t mode, QPointF windowOrg, QPointF windowExt, QPointF viewportOrg,
                         QPointF viewportExt, QPointF pixelsPerMm)
{
    double sx = 1, sy = 1;
    // The y scale is negative because y grows upwards in the metric modes and downwards on the
    // device.
    auto metric = [&](double mmPerUnit) {
        sx = pixelsPerMm.x() * mmPerUnit;
        sy = -pixelsPerMm.y() * mmPerUnit;
    };
    switch (mode) {
    case U_MM_LOMETRIC: metric(0.1); break;
    case U_MM_HIMETRIC: metric(0.01); break;
    case U_MM_LOENGLISH: metric(0.254); break;
    case U_MM_HIENGLISH: metric(0.0254); break;
    case U_MM_TWIPS: metric(25.4 / 1440); break;
    case U_MM_ISOTROPIC:
    case U_MM_ANISOTROPIC: {
        // A zero extent on either side counts as scale 1, which avoids a division by zero and
        // keeps the matrix invertible.
        auto ratio = [](double v, double w) { return (v == 0 || w == 0) ? 1.0 : v / w; };
        sx = ratio(viewportExt.x(), windowExt.x());
        sy = ratio(viewportExt.y(), windowExt.y());
        // Isotropic units are equally long both ways, so both axes take the smaller scale and keep
        // their own signs: 2 and -3 become 2 and -2.
        if (mode == U_MM_ISOTROPIC) {
            double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    }
    default: break;
    }
    // Works out (p - windowOrg) * scale + viewportOrg as one matrix. With window origin 100, scale
    // 2 and viewport origin 10, x = 150 lands on 300 + (10 - 200) = 110.
    return QTransform(sx, 0, 0, sy, viewportOrg.x() - windowOrg.x() * sx, viewportOrg.y() - windowOrg.y() * sy);
}

// Raster operations other than and and or are drawn as a plain copy.
CopyMode copyMode(uint32_t rop)
{
    switch (rop) {
    case U_SRCAND: return CopyMode::And;
    case U_SRCPAINT: return CopyMode::Or;
    default: return CopyMode::Copy;
    }
}

}  // namespace

// The canvas's settings are recorded before anything is drawn, because playing changes them and
// the destructor has to put them back.
Player::Player(Canvas& canvas, const QTransform& deviceToCanvas, QPointF pixelsPerMm)
    : canvas_(canvas),
      deviceToCanvas_(deviceToCanvas),
      pixelsPerMm_(pixelsPerMm),
      penColor_(canvas.penColor()),
      brushColor_(canvas.brushColor()),
      fontColor_(canvas.fontColor()),
      penWidth_(canvas.penWidth()),
      penStyle_(canvas.penStyle()),
      penMode_(canvas.penMode()),
      penShape_(canvas.penShape()),
      brushStyle_(canvas.brushStyle())
{
    // The clip found on the canvas becomes an outer bound: applyClip() intersects each later clip
    // with it, so records cannot draw outside it.
    if (canvas.hasClip())
        baseClip_ = canvas.clipRegion().qregion();
}

Player::~Player()
{
    canvas_.setPen(penColor_, penWidth_, penStyle_, penMode_);
    canvas_.setPenShape(penShape_);
    canvas_.setBrush(brushColor_, brushStyle_);
    canvas_.setFontColor(fontColor_);
    // Without a clip at the start the canvas must get a null region here, or the last clip of the
    // records would stay in force.
    if (baseClip_) {
        Region r(*baseClip_);
        canvas_.selectClipRegion(&r);
    } else {
        canvas_.selectClipRegion(nullptr);
    }
}

QTransform Player::transform() const
{
    // Qt multiplies row vectors, so the leftmost matrix applies first: world, then page, then
    // device to canvas. Changing the order would scale and move points in the wrong units.
    const State& s = state_;
    return s.world * pageTransform(s.mapMode, s.windowOrg, s.windowExt, s.viewportOrg, s.viewportExt, pixelsPerMm_) *
           deviceToCanvas_;
}

// True when logical rectangles stay upright on the canvas, mirrored or not. A quarter turn counts
// as not aligned, since its off-diagonal terms are not zero.
bool Player::axisAligned() const
{
    QTransform t = transform();
    return std::abs(t.m12()) < 1e-9 && std::abs(t.m21()) < 1e-9;
}

QPoint Player::device(QPointF p) const { return toPoint(transform().map(p)); }

std::vector<QPoint> Player::device(const std::vector<QPointF>& points) const
{
    // The matrix is the same for all points, so it is built once and not for each point.
    QTransform t = transform();
    std::vector<QPoint> out;
    out.reserve(points.size());
    for (QPointF p : points)
        out.push_back(toPoint(t.map(p)));
    return out;
}

// The box of a logical rectangle in canvas pixels, corners ordered.
QRect Player::deviceBox(const QRectF& r) const
{
    // Only two opposite corners are mapped, which gives the true box only while axisAligned()
    // holds. QRect's two-point constructor counts both points in, so right() and bottom() return
    // the mapped edges themselves, while width() is one more than their distance: edges 10 and 20
    // give a width() of 11.
    QPoint a = device(r.topLeft()), b = device(r.bottomRight());
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// ---- mapping ----

void Player::setMapMode(uint32_t mode)
{
    // An unknown mode leaves the current one in force.
    if (mode >= U_MM_MIN && mode <= U_MM_MAX)
        state_.mapMode = mode;
}
void Player::setWindowOrg(QPointF p) { state_.windowOrg = p; }
void Player::setWindowExt(QPointF e) { state_.windowExt = e; }
void Player::setViewportOrg(QPointF p) { state_.viewportOrg = p; }
void Player::setViewportExt(QPointF e) { state_.viewportExt = e; }
void Player::offsetWindowOrg(QPointF d) { state_.windowOrg += d; }
void Player::offsetViewportOrg(QPointF d) { state_.viewportOrg += d; }

void Player::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom)
{
    // A zero denominator on either axis leaves both extents as they were. The product is taken
    // before the division, in floating point, so nothing is truncated.
    if (xDenom != 0 && yDenom != 0)
        state_.windowExt = {state_.windowExt.x() * xNum / xDenom, state_.windowExt.y() * yNum / yDenom};
}

void Player::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0)
        state_.viewportExt = {state_.viewportExt.x() * xNum / xDenom, state_.viewportExt.y() * yNum / yDenom};
}

void Player::setWorldTransform(const QTransform& t) { state_.world = t; }

void Player::modifyWorldTransform(const QTransform& t, uint32_t mode)
{
    switch (mode) {
    case U_MWT_IDENTITY: state_.world.reset(); break;
    // With row vectors the left factor applies first, so here t acts on points before the present
    // world transform does, and in the next case after it.
    case U_MWT_LEFTMULTIPLY: state_.world = t * state_.world; break;
    case U_MWT_RIGHTMULTIPLY: state_.world = state_.world * t; break;
    default: break;
    }
}

void Player::saveDC()
{
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(state_);
}

void Player::restoreDC(int32_t which)
{
    // Negative: relative to the current level; positive: an absolute level counted from 1.
    std::size_t keep;
    if (which < 0) {
        // Widened to 64 bits before the sign changes, because the lowest int32_t has no positive
        // counterpart.
        std::size_t back = static_cast<std::size_t>(-static_cast<int64_t>(which));
        if (back > saved_.size())
            return;
        // With three states saved, -1 keeps two and restores the third. For a positive level, 3
        // keeps two as well, and 1 keeps none and restores the first.
        keep = saved_.size() - back;
    } else if (which > 0 && static_cast<std::size_t>(which) <= saved_.size()) {
        keep = static_cast<std::size_t>(which) - 1;
    } else {
        return;
    }
    // Whether a path is open belongs together with path_, which is not saved, so the flag outlives
    // the restore.
    bool inPath = state_.inPath;
    state_ = saved_[keep];
    state_.inPath = inPath;
    // Drops the restored state and those saved after it, so each saved state can be restored once.
    saved_.resize(keep);
    // The canvas still holds the clip from before the restore. Pens, brushes and fonts need no
    // such step, as they are set again at each use.
    applyClip();
}

// ---- objects ----

void Player::createObject(uint32_t index, GdiObject object) { objects_[index] = std::move(object); }

uint32_t Player::createObjectInFreeSlot(GdiObject object)
{
    // Finds the lowest unused index, given that objects_ is walked in ascending key order: with
    // keys 0, 1 and 3 the scan stops at 3 and the new object takes 2. Without a gap the index ends
    // up one past the last key.
    uint32_t index = 0;
    for (const auto& [key, value] : objects_) {
        if (key != index)
            break;
        ++index;
    }
    objects_[index] = std::move(object);
    return index;
}

namespace {

// Returns nothing for an index that is no stock brush, which lets selectObject() go on to the
// stock pens and fonts.
std::optional<BrushObject> stockBrush(uint32_t index)
{
    switch (index) {
    case U_WHITE_BRUSH: return BrushObject{U_BS_SOLID, clWhite};
    case U_LTGRAY_BRUSH: return BrushObject{U_BS_SOLID, rgb(0xC0, 0xC0, 0xC0)};
    case U_GRAY_BRUSH: return BrushObject{U_BS_SOLID, rgb(0x80, 0x80, 0x80)};
    case U_DKGRAY_BRUSH: return BrushObject{U_BS_SOLID, rgb(0x40, 0x40, 0x40)};
    case U_BLACK_BRUSH: return BrushObject{U_BS_SOLID, clBlack};
    case U_NULL_BRUSH: return BrushObject{U_BS_NULL, clWhite};
    default: return std::nullopt;
    }
}

}  // namespace

// A brush by its object index, a stock one or one of the table.
std::optional<BrushObject> Player::brushAt(uint32_t index) const
{
    // Stock objects are marked by a flag bit in the index and never looked up in the table. An
    // unknown index, or one that holds another kind of object, gives no brush.
    if (index & U_STOCK_OBJECT)
        return stockBrush(index);
    auto it = objects_.find(index);
    if (it == objects_.end())
        return std::nullopt;
    if (auto* brush = std::get_if<BrushObject>(&it->second))
        return *brush;
    return std::nullopt;
}

std::optional<QRegion> Player::regionAt(uint32_t index) const
{
    auto it = objects_.find(index);
    if (it == objects_.end())
        return std::nullopt;
    if (auto* region = std::get_if<RegionObject>(&it->second))
        return region->region;
    return std::nullopt;
}

void Player::selectObject(uint32_t index)
{
    if (index & U_STOCK_OBJECT) {
        // Brushes are tried first; what remains among the stock indices is a pen, a font or
        // something ignored.
        if (std::optional<BrushObject> brush = stockBrush(index)) {
            state_.brush = *brush;
            return;
        }
        switch (index) {
        case U_WHITE_PEN: state_.pen = {U_PS_SOLID, 0, clWhite}; break;
        case U_BLACK_PEN: state_.pen = {U_PS_SOLID, 0, clBlack}; break;
        case U_NULL_PEN: state_.pen = {U_PS_NULL, 0, clBlack}; break;
        case U_OEM_FIXED_FONT:
        case U_ANSI_FIXED_FONT:
        case U_ANSI_VAR_FONT:
        case U_SYSTEM_FONT:
        case U_DEVICE_DEFAULT_FONT:
        case U_DEFAULT_GUI_FONT: state_.font = {}; break;
        default: break;
        }
        return;
    }
    // Pens, brushes and fonts are copied into state_, so a selected object stays in use after
    // deleteObject() or after its index is given to another. A region is not kept as a selected
    // object but turned into the clip at once.
    auto it = objects_.find(index);
    if (it == objects_.end())
        return;
    if (auto* pen = std::get_if<PenObject>(&it->second))
        state_.pen = *pen;
    else if (auto* brush = std::get_if<BrushObject>(&it->second))
        state_.brush = *brush;
    else if (auto* font = std::get_if<FontObject>(&it->second))
        state_.font = *font;
    else if (std::holds_alternative<RegionObject>(it->second))
        selectClipObject(index);
}

void Player::deleteObject(uint32_t index) { objects_.erase(index); }

// ---- pens and brushes ----

void Player::usePen()
{
    const PenObject& pen = state_.pen;
    uint32_t style = pen.style & U_PS_STYLE_MASK;
    // PS_SOLID .. PS_INSIDEFRAME are in the order of PenStyle; user styles draw solid.
    PenStyle penStyle = style <= U_PS_INSIDEFRAME ? static_cast<PenStyle>(style) : PenStyle::Solid;
    // A pen of width 0 is drawn one pixel wide whatever the mapping.
    int width = 1;
    if (pen.width > 0) {
        // The square root of the determinant is the mean scale of the two axes. A mapping of 2 by
        // 8 gives 4, so a pen 3 units wide becomes 12 pixels.
        double scale = std::sqrt(std::abs(transform().determinant()));
        width = std::clamp(toInt(pen.width * scale), 1, 1000);
    }
    PenMode mode = state_.rop2 == U_R2_NOTXORPEN   ? PenMode::NotXor
                   : state_.rop2 == U_R2_NOTCOPYPEN ? PenMode::NotCopy
                                                    : PenMode::Copy;
    // When the drawing mode leaves the destination alone there is no colour, and the pen is set to
    // Clear so that the calls that follow draw no line.
    const std::optional<Color> color = drawnColor(pen.color);
    canvas_.setPen(color.value_or(pen.color), width, color ? penStyle : PenStyle::Clear, mode);
    // A mitre longer than the limit is bevelled; the limit is a ratio of the mitre's length
    // to the pen's width, where the canvas's is its reach from the corner.
    PenShape shape;
    switch (pen.style & U_PS_ENDCAP_MASK) {
    case U_PS_ENDCAP_SQUARE: shape.end = Qt::SquareCap; break;
    case U_PS_ENDCAP_FLAT: shape.end = Qt::FlatCap; break;
    default: break;
    }
    switch (pen.style & U_PS_JOIN_MASK) {
    case U_PS_JOIN_BEVEL: shape.join = Qt::BevelJoin; break;
    case U_PS_JOIN_MITER: shape.join = Qt::SvgMiterJoin; break;
    default: break;
    }
    shape.miterLimit = state_.miterLimit / 2.0;
    canvas_.setPenShape(shape);
}

// Must run before each canvas call that fills, since text and block fills put brushes of their own
// on the canvas. Brush styles other than null fill with the solid colour.
void Player::useBrush()
{
    const BrushObject& brush = state_.brush;
    const std::optional<Color> color = drawnColor(brush.color);
    const bool clear = brush.style == U_BS_NULL || !color;
    canvas_.setBrush(color.value_or(brush.color), clear ? BrushStyle::Clear : BrushStyle::Solid);
}

// The colour a pen or brush of `color` draws in under the drawing mode: black or white for
// the modes that give one, none for the mode that leaves the destination alone. The modes
// that combine colours draw as copies (or as the canvas's not-xor and not-copy pens).
std::optional<Color> Player::drawnColor(Color color) const
{
    switch (state_.rop2) {
    case U_R2_NOP: return std::nullopt;
    case U_R2_BLACK: return clBlack;
    case U_R2_WHITE: return clWhite;
    default: return color;
    }
}

void Player::fillDevicePath(const QPainterPath& devicePath)
{
    const std::optional<Color> color = drawnColor(state_.brush.color);
    if (state_.brush.style == U_BS_NULL || !color)
        return;
    // The caller's path is const and may be path_ itself, so the fill rule is set on a copy.
    QPainterPath path = devicePath;
    path.setFillRule(state_.polyFillMode == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // This draws on the painter directly, past the canvas's own brush and pen, so the painter's
    // state is saved and put back around it.
    QPainter& p = canvas_.painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);  // whatever the canvas's last raster operation
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(*color));
    p.drawPath(path);
    p.restore();
}

void Player::drawOpenPath(const QPainterPath& devicePath)
{
    usePen();
    // Curves are flattened to line segments here, and each subpath becomes a canvas polyline of
    // its own, so moves within the path leave gaps.
    for (const QPolygonF& poly : devicePath.toSubpathPolygons()) {
        std::vector<QPoint> points;
        points.reserve(static_cast<std::size_t>(poly.size()));
        for (QPointF p : poly)
            points.push_back(toPoint(p));
        canvas_.polyline(points);
    }
}

// A closed figure in canvas pixels: one polygon through the canvas, several (holes,
// rotated shapes with curves) filled as one path and then outlined.
void Player::drawClosedPath(const QPainterPath& devicePath)
{
    QList<QPolygonF> polys = devicePath.toSubpathPolygons();
    if (polys.size() == 1) {
        std::vector<QPoint> points;
        for (QPointF p : polys.front())
            points.push_back(toPoint(p));
        // A closed subpath ends on its first point. The repeat is dropped after rounding, so a
        // square reaches the canvas as four points and not five.
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        usePen();
        useBrush();
        canvas_.polygon(points);
        return;
    }
    // The fill goes first so that it does not cover the inner half of the outline.
    fillDevicePath(devicePath);
    drawOpenPath(devicePath);
}

// Points are mapped when they enter the path, so path_ holds canvas pixels and later changes of
// the mapping do not move what it already contains.
void Player::addFigure(const QPainterPath& logical) { path_.addPath(transform().map(logical)); }

// ---- figures ----

void Player::moveTo(QPointF p)
{
    // The position is kept in logical units and mapped at each use, so it follows changes of the
    // mapping.
    state_.position = p;
    if (state_.inPath)
        path_.moveTo(transform().map(p));
}

void Player::lineTo(QPointF p)
{
    if (state_.inPath) {
        // A path that opens with a line has no starting point yet and takes the current position;
        // otherwise the line goes on from the path's last point.
        if (path_.elementCount() == 0)
            path_.moveTo(transform().map(state_.position));
        path_.lineTo(transform().map(p));
    } else {
        usePen();
        QPoint a = device(state_.position), b = device(p);
        canvas_.line(a.x(), a.y(), b.x(), b.y());
    }
    state_.position = p;
}

void Player::polyline(const std::vector<QPointF>& points, bool fromCurrentPosition)
{
    if (points.empty())
        return;
    // Going through lineTo() moves the current position along with each point. The other form
    // neither uses nor changes it.
    if (fromCurrentPosition) {
        for (QPointF p : points)
            lineTo(p);
        return;
    }
    if (state_.inPath) {
        QTransform t = transform();
        path_.moveTo(t.map(points.front()));
        for (std::size_t i = 1; i < points.size(); ++i)
            path_.lineTo(t.map(points[i]));
        return;
    }
    usePen();
    canvas_.polyline(device(points));
}

void Player::polyBezier(const std::vector<QPointF>& points, bool fromCurrentPosition)
{
    // Without a current position to start from, the first point is the start, and the control
    // points follow in threes from index 1.
    std::size_t first = fromCurrentPosition ? 0 : 1;
    if (points.size() < first + 3)
        return;
    QTransform t = transform();
    QPainterPath curve;
    curve.moveTo(t.map(fromCurrentPosition ? state_.position : points.front()));
    for (std::size_t i = first; i + 2 < points.size(); i += 3)
        curve.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
    // Moves to the end of the last complete curve, as leftover points are not drawn. Seven points
    // from the current position make two curves: 0 + 7 / 3 * 3 - 1 = 5, the index of the second
    // curve's end.
    if (fromCurrentPosition)
        state_.position = points[first + (points.size() - first) / 3 * 3 - 1];
    if (state_.inPath) {
        // Continuing the open subpath keeps the outline in one piece, where addPath() would start
        // a new subpath.
        if (fromCurrentPosition && path_.elementCount() > 0)
            path_.connectPath(curve);
        else
            path_.addPath(curve);
        return;
    }
    drawOpenPath(curve);
}

void Player::polygon(const std::vector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    if (state_.inPath) {
        QPainterPath logical;
        logical.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
        logical.closeSubpath();
        addFigure(logical);
        return;
    }
    usePen();
    useBrush();
    canvas_.polygon(device(points));
}

void Player::polyPolygon(const std::vector<std::vector<QPointF>>& polygons)
{
    // A single polygon has no holes to work out and goes the direct way.
    if (polygons.size() == 1) {
        polygon(polygons.front());
        return;
    }
    // All polygons go into one path, so that the fill mode decides over them together what is a
    // hole. Those with fewer than two points are left out.
    QPainterPath logical;
    for (const auto& points : polygons) {
        if (points.size() < 2)
            continue;
        logical.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
        logical.closeSubpath();
    }
    if (state_.inPath)
        addFigure(logical);
    else
        drawClosedPath(transform().map(logical));
}

void Player::polyPolyline(const std::vector<std::vector<QPointF>>& lines)
{
    for (const auto& points : lines)
        polyline(points, false);
}

void Player::rectangle(const QRectF& r)
{
    QPainterPath logical;
    logical.addRect(r.normalized());
    boxFigure(logical, r, [&](const QRect& b) { canvas_.rectangle(b.left(), b.top(), b.right(), b.bottom()); });
}

// Common route of the rectangle, rounded rectangle and ellipse. An open path takes the figure, a
// rotated or sheared mapping draws it as a mapped outline, and only an upright one uses `draw`,
// the canvas's own primitive, with the mapped box. Pen and brush are set before `draw` runs.
void Player::boxFigure(const QPainterPath& logical, const QRectF& r, const std::function<void(const QRect&)>& draw)
{
    if (state_.inPath)
        return addFigure(logical);
    if (!axisAligned())
        return drawClosedPath(transform().map(logical));
    usePen();
    useBrush();
    draw(deviceBox(r));
}

void Player::roundRect(const QRectF& r, QPointF corner)
{
    QPainterPath logical;
    // The corner is given as the full width and height of its ellipse, while Qt takes radii: a 20
    // by 10 corner has radii 10 and 5. The canvas call below takes the full sizes, 40 and 20 at a
    // scale of 2.
    logical.addRoundedRect(r.normalized(), std::abs(corner.x()) / 2, std::abs(corner.y()) / 2);
    boxFigure(logical, r, [&](const QRect& b) {
        QTransform t = transform();
        // The diagonal terms alone are the scales here, because boxFigure() calls this only for an
        // upright mapping.
        canvas_.roundRect(b.left(), b.top(), b.right(), b.bottom(), toInt(std::abs(corner.x() * t.m11())),
                          toInt(std::abs(corner.y() * t.m22())));
    });
}

void Player::ellipse(const QRectF& r)
{
    QPainterPath logical;
    logical.addEllipse(r.normalized());
    boxFigure(logical, r, [&](const QRect& b) { canvas_.ellipse(b.left(), b.top(), b.right(), b.bottom()); });
}

// The figure of an arc, chord or pie in logical units: its rays from the centre through
// the two points meet the ellipse at parameter angles, which Qt's arcs take.
QPainterPath Player::arcFigure(ArcKind kind, const QRectF& r, QPointF start, QPointF end) const
{
    const QRectF box = r.normalized();
    const QPointF c = box.center();
    // Weighting by the box's sides turns the ray's direction into the ellipse's parameter angle
    // without dividing by them. In a box 200 wide and 100 high, a point 100 right of and 50 above
    // the centre gives atan2(10000, 10000), 45 degrees, though its ray rises by less than 27. The
    // minus sign is there because Qt's angles grow counter-clockwise while y grows downwards.
    auto angle = [&](QPointF p) {
        return std::atan2(-(p.y() - c.y()) * box.width(), (p.x() - c.x()) * box.height()) * 180 / M_PI;
    };
    const double a1 = angle(start);
    // Brings the sweep above 0 and up to 360. From 90 to 0 the difference of -90 becomes 270, and
    // equal angles give the whole ellipse.
    double sweep = angle(end) - a1;
    if (sweep <= 0)
        sweep += 360;
    QPainterPath figure;
    // A pie starts at the centre, so arcTo() adds the first radius and closing the subpath adds
    // the second. A chord starts on the arc and is closed by the straight line between its ends.
    if (kind == ArcKind::Pie)
        figure.moveTo(c);
    else
        figure.arcMoveTo(box, a1);
    figure.arcTo(box, a1, sweep);
    if (kind != ArcKind::Arc)
        figure.closeSubpath();
    return figure;
}

void Player::arc(ArcKind kind, const QRectF& r, QPointF start, QPointF end)
{
    // Counter-clockwise in logical space is clockwise on the device under a mirroring map;
    // a Windows metafile's arcs run counter-clockwise on the device. A clockwise arc is the
    // counter-clockwise one between the same points the other way round.
    if (state_.clockwise && !arcsInDeviceSpace_)
        std::swap(start, end);
    const bool mirrored = transform().determinant() < 0;
    // Here the arc is built in logical units and mapped afterwards, and a mirroring map turns its
    // direction round. Swapping the ends first cancels that for arcs whose direction is meant on
    // the device.
    if (state_.inPath || !axisAligned()) {
        if (arcsInDeviceSpace_ && mirrored)
            std::swap(start, end);
        const QPainterPath figure = arcFigure(kind, r, start, end);
        if (state_.inPath)
            return addFigure(figure);
        if (kind == ArcKind::Arc)
            return drawOpenPath(transform().map(figure));
        return drawClosedPath(transform().map(figure));
    }
    // The canvas draws from device points, so mirroring has not yet touched the direction. Only
    // arcs whose direction is meant in logical space need their ends swapped.
    QRect b = deviceBox(r);
    QPoint s = device(start), e = device(end);
    if (!arcsInDeviceSpace_ && mirrored)
        std::swap(s, e);
    usePen();
    switch (kind) {
    case ArcKind::Arc: canvas_.arc(b.left(), b.top(), b.right(), b.bottom(), s.x(), s.y(), e.x(), e.y()); break;
    case ArcKind::Chord:
        useBrush();
        canvas_.chord(b.left(), b.top(), b.right(), b.bottom(), s.x(), s.y(), e.x(), e.y());
        break;
    case ArcKind::Pie:
        useBrush();
        canvas_.pie(b.left(), b.top(), b.right(), b.bottom(), s.x(), s.y(), e.x(), e.y());
        break;
    }
}

void Player::drawFromPosition(const QPainterPath& logical)
{
    if (logical.isEmpty())
        return;
    // Joins the current position to the figure's first point with a line, and leaves the position
    // at the figure's end. The outline is built in logical units because the position is kept in
    // them.
    QPainterPath figure(state_.position);
    figure.lineTo(logical.elementAt(0));
    figure.connectPath(logical);
    state_.position = figure.currentPosition();
    if (state_.inPath)
        return addFigure(figure);
    drawOpenPath(transform().map(figure));
}

void Player::arcTo(const QRectF& r, QPointF start, QPointF end)
{
    // arcFigure() runs counter-clockwise only. For a clockwise arc it is built from end to start
    // and then reversed, so it still begins at `start`, where the line from the current position
    // arrives.
    drawFromPosition(state_.clockwise ? arcFigure(ArcKind::Arc, r, end, start).toReversed()
                                      : arcFigure(ArcKind::Arc, r, start, end));
}

void Player::angleArc(QPointF centre, double radius, double startAngle, double sweep)
{
    // Arithmetic on a NaN or an infinity would spoil the box and then the current position, so
    // such an arc is dropped whole.
    if (!std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(sweep))
        return;
    const QRectF box(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    QPainterPath arc;
    arc.arcMoveTo(box, startAngle);
    // Ten full turns either way bound the sweep.
    arc.arcTo(box, startAngle, std::clamp(sweep, -3600.0, 3600.0));
    drawFromPosition(arc);
}

void Player::polyDraw(const std::vector<QPointF>& points, const std::vector<uint8_t>& kinds)
{
    // `move` has the bits of both `line` and `bezier`, so it also serves as the mask that
    // separates a point's type from the independent `close` bit.
    constexpr uint8_t close = 0x01, line = 0x02, bezier = 0x04, move = 0x06;
    // The figure is collected whole before anything is drawn or the position moves, so an unknown
    // kind leaves both as they were.
    QPainterPath figure(state_.position);
    for (std::size_t i = 0; i < points.size() && i < kinds.size(); ++i) {
        switch (kinds[i] & move) {
        case move: figure.moveTo(points[i]); break;
        case line: figure.lineTo(points[i]); break;
        case bezier:
            if (i + 2 >= points.size())
                return;
            figure.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
            break;
        default: return;  // a kind the record may not hold
        }
        if (kinds[i] & close)
            figure.closeSubpath();
    }
    state_.position = figure.currentPosition();
    if (state_.inPath)
        return addFigure(figure);
    drawOpenPath(transform().map(figure));
}

void Player::setPixel(QPointF p, Color c)
{
    QPoint d = device(p);
    canvas_.setPixel(d.x(), d.y(), c);
}

// ---- text ----

void Player::textOut(QPointF reference, const TextRun& run, uint32_t options, const std::optional<QRectF>& rect)
{
    // The mapping is taken once for the whole call. The order below matters: the final font has to
    // be on the canvas before widths and ascent are measured, and the clip before background and
    // glyphs are drawn.
    QTransform t = transform();
    // Done before the test for empty text, because a record without characters can still ask for
    // its rectangle to be filled.
    if (rect && (options & U_ETO_OPAQUE)) {
        QRect b = deviceBox(*rect);
        canvas_.setBrush(state_.bkColor, BrushStyle::Solid);
        canvas_.fillRect(b.left(), b.top(), b.right(), b.bottom());
    }
    const QString text = run.text();
    if (text.isEmpty())
        return;

    // The font's sizes go through the mapping as positions do: the height with its
    // vertical scale, a width the font gives with its horizontal one. A font without a
    // width keeps its own proportions in logical units, so an anisotropic mapping
    // stretches its glyphs along the baseline; a rotation of the mapping turns the text.
    LogFont font = state_.font.font;
    // These are the lengths of the mapped unit vectors, so a rotation does not change them: a
    // quarter turn at scale 2 has m11 = 0 and m12 = 2 and still gives 2.
    const double scaleX = std::hypot(t.m11(), t.m12()), scaleY = std::hypot(t.m21(), t.m22());
    // Larger glyphs than any label holds would only cost the font engine time.
    auto scaled = [](int32_t v, double s) {
        // A size that rounds to zero keeps one pixel and its sign, since a zero width would read
        // as no width given. A height of -12 at scale 0.02 is -0.24 and becomes -1.
        int r = std::clamp(toInt(v * s), -kMaxFontPixels, kMaxFontPixels);
        return (r == 0 && v != 0) ? (v > 0 ? 1 : -1) : r;
    };
    // With a horizontal scale of 2 and a vertical one of 1, a font without a width is stretched to
    // twice its length along the baseline.
    double stretch = (font.width != 0 || scaleY <= 0) ? 1.0 : std::clamp(scaleX / scaleY, 0.01, 100.0);
    if (std::abs(stretch - 1) < kNoStretch)
        stretch = 1;
    font.height = scaled(font.height, scaleY);
    font.width = scaled(font.width, scaleX);
    // The angle is counter-clockwise and y grows downwards, hence the minus. A mapping that turns
    // the x axis straight up has m12 < 0 and gives 90 degrees, which adds 900 to an escapement
    // counted in tenths of a degree.
    double rotation = std::atan2(-t.m12(), t.m11()) * 180 / M_PI;
    font.escapement = static_cast<int32_t>((static_cast<int64_t>(font.escapement) + toInt(rotation * 10)) % 3600);
    canvas_.setLogFont(font);
    // A symbol font's text is in Unicode by now; a face that holds the Symbol encoding's
    // glyphs under their byte codes (and none of these characters) gives way to one that
    // draws them.
    if (font.charSet == CharSet::Symbol && !font.faceName.empty()) {
        const QFontMetrics metrics(canvas_.qfont(), canvas_.device());
        const QList<uint> characters = text.toUcs4();
        if (!std::all_of(characters.begin(), characters.end(), [&](uint c) { return metrics.inFontUcs4(c); })) {
            font.faceName.clear();
            canvas_.setLogFont(font);
        }
    }
    canvas_.setFontColor(state_.textColor);

    // Advances given by the record place each character; else the font's own width.
    double width = 0;
    // Advances are in logical units and need only the horizontal scale. The canvas instead
    // measures the unstretched font in pixels, so that width takes the stretch.
    for (double a : run.advances)
        width += a * scaleX;
    if (run.advances.empty())
        width = canvas_.textWidth(text) * stretch;
    const int ascent = QFontMetrics(canvas_.qfont(), canvas_.device()).ascent();
    const double height = canvas_.textHeight(text);
    bool updateCp = state_.textAlign & U_TA_UPDATECP;
    // In this mode the text starts at the current position and the record's reference point is
    // ignored.
    QPointF origin = t.map(updateCp ? state_.position : reference);
    double dx = 0, dy = 0;
    // U_TA_CENTER contains the bit of U_TA_RIGHT, so it masks both; U_TA_BASELINE does the same
    // for U_TA_BOTTOM below. Left and top need no offset, because the canvas places text by its
    // top left corner.
    switch (state_.textAlign & U_TA_CENTER) {
    case U_TA_CENTER: dx = -width / 2; break;
    case U_TA_RIGHT: dx = -width; break;
    default: break;
    }
    switch (state_.textAlign & U_TA_BASELINE) {
    case U_TA_BASELINE: dy = -ascent; break;
    case U_TA_BOTTOM: dy = -height; break;
    default: break;
    }
    // Offsets along the text turn with it.
    double angle = font.escapement / 10.0 * M_PI / 180;
    double c = std::cos(angle), s = std::sin(angle);
    // Turns an offset in the text's own directions into canvas pixels. At an escapement of 900,
    // ten pixels along the text become (0, -10), straight up.
    auto along = [&](double x, double y) { return QPointF(x * c + y * s, -x * s + y * c); };
    QPointF topLeft = origin + along(dx, dy);

    // The record's clip holds for this text only, so the clip is kept here and put back after
    // drawing.
    std::optional<QRegion> clipBefore = state_.clip;
    if (rect && (options & U_ETO_CLIPPED))
        intersectClipRect(*rect);
    // The background box is an upright rectangle, so it is filled only behind text that is not
    // turned, and not at all while a path is being collected.
    if (state_.bkMode == U_OPAQUE && font.escapement == 0 && !state_.inPath) {
        QPoint at = toPoint(topLeft);
        canvas_.setBrush(state_.bkColor, BrushStyle::Solid);
        canvas_.fillRect(at.x(), at.y(), at.x() + toInt(width), at.y() + toInt(height));
    }
    // The glyphs as the canvas places them at `p` (turned by the escapement), stretched
    // along their baseline.
    auto placeAt = [&](QPoint p) {
        QTransform place;
        place.translate(p.x(), p.y());
        // Qt turns clockwise for positive angles when y grows downwards, while escapement counts
        // counter-clockwise. Qt applies the later call first, so the glyphs turn about their own
        // origin and are then moved to p.
        place.rotate(-font.escapement / 10.0);
        return place;
    };
    const QTransform alongBaseline = QTransform::fromScale(stretch, 1);
    QPainter& painter = canvas_.painter();
    auto draw = [&](QPointF at, const QString& piece) {
        QPoint p = toPoint(at);
        if (state_.inPath) {
            QPainterPath glyphs;
            // addText() takes the baseline, the canvas the top left corner, so the glyphs go down
            // by the ascent. They are then stretched, turned and moved, in that order.
            glyphs.addText(QPointF(0, ascent), canvas_.qfont(), piece);
            path_.addPath((alongBaseline * placeAt(p)).map(glyphs));
            return;
        }
        const QTransform world = painter.worldTransform();
        // Takes the drawn glyphs back to the text's own axes, stretches them there and places them
        // again, so that the start stays fixed. For level text at x = 100 with a stretch of 2, a
        // pixel at 110 goes to 10, 20 and then 120.
        if (stretch != 1.0)
            painter.setWorldTransform(placeAt(p).inverted() * alongBaseline * placeAt(p) * world);
        canvas_.textOut(p.x(), p.y(), piece);
        painter.setWorldTransform(world);
    };
    if (run.advances.empty()) {
        draw(topLeft, text);
    } else {
        // The sum stays in floating point and each piece is rounded on its own, so errors do not
        // add up: advances of 3.4 from pixel 0 place the pieces at 0, 3 and 7.
        double position = 0;
        for (qsizetype i = 0; i < run.pieces.size(); ++i) {
            draw(topLeft + along(position, 0), run.pieces[i]);
            position += run.advances[static_cast<std::size_t>(i)] * scaleX;
        }
    }
    if (rect && (options & U_ETO_CLIPPED)) {
        state_.clip = clipBefore;
        applyClip();
    }
    if (updateCp) {
        bool ok = false;
        // The position moves by the text's width from the origin, without the alignment offset,
        // and is mapped back to logical units. A mapping without an inverse leaves it where it
        // was.
        QTransform inverse = t.inverted(&ok);
        if (ok)
            state_.position = inverse.map(origin + along(width, 0));
    }
}

// ---- bitmaps ----

void Player::stretchImage(const QRectF& whole, const QImage& bitmap, const QRectF& source, uint32_t rop)
{
    // The source's width and height are divisors below. They may be negative, which mirrors the
    // image, but not zero.
    if (bitmap.isNull() || source.width() == 0 || source.height() == 0)
        return;
    // A source rectangle may reach past the bitmap. Only the part inside it is drawn, and the
    // destination shrinks in proportion.
    const QRectF inside = source.normalized() & QRectF(bitmap.rect());
    if (inside.isEmpty())
        return;
    // Maps source points to the destination linearly. With a source from -10, 20 wide, drawn over
    // 0 to 100, a bitmap 10 wide covers 50 to 100. A negative source width swaps the two ends.
    auto onDest = [&](QPointF p) {
        return QPointF(whole.left() + (p.x() - source.left()) * whole.width() / source.width(),
                       whole.top() + (p.y() - source.top()) * whole.height() / source.height());
    };
    const QRectF dest(onDest(inside.topLeft()), onDest(inside.bottomRight()));
    // Fractional edges are widened to whole pixels and then held to the bitmap again.
    const QRect pixels = inside.toAlignedRect() & bitmap.rect();
    const QImage image = pixels == bitmap.rect() ? bitmap : requireImage(bitmap.copy(pixels), pixels.size());
    QTransform t = transform();
    if (axisAligned()) {
        QPoint a = device(dest.topLeft()), b = device(dest.bottomRight());
        // The canvas gets its corners in order, so mirroring from the mapping or from negative
        // sizes has to be done on the pixels instead.
        bool mirrorX = b.x() < a.x(), mirrorY = b.y() < a.y();
        QImage shown = (mirrorX || mirrorY) ? requireImage(image.mirrored(mirrorX, mirrorY), image.size()) : image;
        canvas_.stretchImage(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                             std::max(a.y(), b.y()), shown, copyMode(rop));
        return;
    }
    // Takes image pixels to the logical destination, to which the whole mapping is then added.
    // Negative sizes mirror through the matrix itself, so no flipped copy is needed here.
    QTransform placement(dest.width() / image.width(), 0, 0, dest.height() / image.height(), dest.x(), dest.y());
    QPainter& p = canvas_.painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Combined with the painter's present transform, not put in its place, so whatever the canvas
    // has set there still applies.
    p.setTransform(placement * t, true);
    p.drawImage(0, 0, image);
    p.restore();
}

void Player::patBlt(const QRectF& dest, uint32_t rop)
{
    Color color;
    switch (rop) {
    case U_BLACKNESS: color = clBlack; break;
    case U_WHITENESS: color = clWhite; break;
    case U_PATCOPY:
        if (state_.brush.style == U_BS_NULL)
            return;
        color = state_.brush.color;
        break;
    case U_DSTINVERT:
    case U_PATINVERT: {
        // Only a device with raster operations can invert what it holds.
        if (!canvas_.hasRasterOps() || (rop == U_PATINVERT && state_.brush.style == U_BS_NULL))
            return;
        QRect b = deviceBox(dest);
        QPainter& p = canvas_.painter();
        p.save();
        p.setCompositionMode(rop == U_DSTINVERT ? QPainter::RasterOp_NotDestination
                                                : QPainter::RasterOp_SourceXorDestination);
        // The box holds the mapped right and bottom edges, and one pixel less leaves them out:
        // edges 10 and 20 fill pixels 10 to 19. The colour counts only for the xor, since
        // inverting the destination ignores it.
        p.fillRect(QRect(b.topLeft(), b.bottomRight() - QPoint(1, 1)), toQColor(state_.brush.color));
        p.restore();
        return;
    }
    default: return;
    }
    QRect b = deviceBox(dest);
    canvas_.setBrush(color, BrushStyle::Solid);
    canvas_.fillRect(b.left(), b.top(), b.right(), b.bottom());
}

// ---- clipping ----

void Player::applyClip()
{
    // state_.clip is in canvas pixels, and no value means that the records set no clip. baseClip_
    // is kept apart from it, so that copying a new clip or removing the present one cannot lift
    // the canvas's own.
    if (!state_.clip && !baseClip_) {
        canvas_.selectClipRegion(nullptr);
        return;
    }
    QRegion r = state_.clip && baseClip_ ? (*state_.clip & *baseClip_) : state_.clip ? *state_.clip : *baseClip_;
    Region region(r);
    canvas_.selectClipRegion(&region);
}

void Player::combineClip(const QRegion& region, uint32_t mode)
{
    // No clip stands for the whole plane, so that excluding a rectangle from it leaves a plane
    // with a hole.
    QRegion current = state_.clip ? *state_.clip : everything();
    switch (mode) {
    case U_RGN_AND: state_.clip = current & region; break;
    case U_RGN_OR: state_.clip = current | region; break;
    case U_RGN_XOR: state_.clip = current ^ region; break;
    case U_RGN_DIFF: state_.clip = current - region; break;
    case U_RGN_COPY: state_.clip = region; break;
    default: return;
    }
    applyClip();
}

// Undoes the extra pixel in the width() of a deviceBox(): edges 10 and 20 give a width() of 11 and
// a region of ten columns, 10 to 19. A box without extent gives an empty region.
static QRegion boxRegion(const QRect& b) { return QRegion(b.left(), b.top(), b.width() - 1, b.height() - 1); }

void Player::intersectClipRect(const QRectF& r) { combineClip(boxRegion(deviceBox(r)), U_RGN_AND); }

void Player::excludeClipRect(const QRectF& r) { combineClip(boxRegion(deviceBox(r)), U_RGN_DIFF); }

// The region is already in device units, so only deviceToCanvas_ applies, without world and page
// transforms. A null region removes the clip in copy mode and is ignored in the others.
void Player::selectDeviceClip(const QRegion* region, uint32_t mode)
{
    if (!region) {
        if (mode == U_RGN_COPY) {
            state_.clip.reset();
            applyClip();
        }
        return;
    }
    // Held to the plane of canvas coordinates before whole pixels are taken: a scaled
    // rectangle far off the canvas would not fit an int.
    const QRectF plane(-kCoordinateLimit, -kCoordinateLimit, 2 * kCoordinateLimit, 2 * kCoordinateLimit);
    QRegion mapped;
    for (const QRect& r : *region)
        mapped += (deviceToCanvas_.mapRect(QRectF(r)) & plane).toAlignedRect();
    combineClip(mapped, mode);
}

// A region in logical units as canvas pixels (each rectangle by its box on the canvas).
QRegion Player::deviceRegion(const QRegion& logical) const
{
    QRegion mapped;
    // A QRect's right() and bottom() are its last pixels, so one is added to get the edges.
    // Columns 0 to 9 at scale 2 have edges 0 and 10 and cover 20 pixels, and neighbouring
    // rectangles meet without a gap.
    for (const QRect& r : logical)
        mapped += boxRegion(deviceBox(QRectF(QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.bottom() + 1))));
    return mapped;
}

void Player::selectClipObject(uint32_t index)
{
    auto it = objects_.find(index);
    const RegionObject* object = it == objects_.end() ? nullptr : std::get_if<RegionObject>(&it->second);
    // An index that names no region removes the records' clip.
    if (!object) {
        state_.clip.reset();
        applyClip();
        return;
    }
    combineClip(deviceRegion(object->region), U_RGN_COPY);
}

// ---- regions ----

void Player::fillDeviceRegion(const QRegion& region, const BrushObject& brush)
{
    const std::optional<Color> color = drawnColor(brush.color);
    if (brush.style == U_BS_NULL || !color)
        return;
    QPainter& p = canvas_.painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QRect& r : region)
        p.fillRect(r, toQColor(*color));
    p.restore();
}

void Player::fillRegion(const QRegion& logical, uint32_t brushIndex)
{
    if (std::optional<BrushObject> brush = brushAt(brushIndex))
        fillDeviceRegion(deviceRegion(logical), *brush);
}

void Player::paintRegion(const QRegion& logical) { fillDeviceRegion(deviceRegion(logical), state_.brush); }

// The frame lies inside the region: what a region shrunk by the frame's width and height
// leaves.
void Player::frameRegion(const QRegion& logical, uint32_t brushIndex, QPointF size)
{
    std::optional<BrushObject> brush = brushAt(brushIndex);
    if (!brush)
        return;
    const QTransform t = transform();
    // Each side of the frame is at least one pixel thick, however small the mapping makes it.
    const int w = std::max(1, toInt(std::abs(size.x() * std::hypot(t.m11(), t.m12()))));
    const int h = std::max(1, toInt(std::abs(size.y() * std::hypot(t.m21(), t.m22()))));
    const QRegion region = deviceRegion(logical);
    // A pixel stays in `inner` only if the region also holds the pixels w to its left and right
    // and h above and below it. For columns 0 to 99 and w = 3 that leaves 3 to 96, so the frame is
    // 0 to 2 and 97 to 99.
    const QRegion inner = region & region.translated(w, 0) & region.translated(-w, 0) & region.translated(0, h) &
                          region.translated(0, -h);
    fillDeviceRegion(region - inner, *brush);
}

void Player::invertRegion(const QRegion& logical)
{
    // Only a device with raster operations can invert what it holds.
    if (!canvas_.hasRasterOps())
        return;
    QPainter& p = canvas_.painter();
    p.save();
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    // A region's rectangles do not overlap, so each pixel is inverted once; a second pass would
    // bring the old colour back.
    for (const QRect& r : deviceRegion(logical))
        p.fillRect(r, Qt::black);
    p.restore();
}

// ---- gradients ----

namespace {

QColor mixed(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// A triangle whose colour runs between its corners: split until the pieces are small
// enough to take one colour each.
void shadeTriangle(QPainter& p, const std::array<QPointF, 3>& at, const std::array<QColor, 3>& colour, int depth)
{
    // The longest side decides, so that a long thin triangle is split as well.
    const double size = std::max({QLineF(at[0], at[1]).length(), QLineF(at[1], at[2]).length(),
                                  QLineF(at[2], at[0]).length()});
    if (depth == 0 || size < 3) {
        const QColor average = QColor::fromRgbF((colour[0].redF() + colour[1].redF() + colour[2].redF()) / 3,
                                                (colour[0].greenF() + colour[1].greenF() + colour[2].greenF()) / 3,
                                                (colour[0].blueF() + colour[1].blueF() + colour[2].blueF()) / 3);
        p.setBrush(average);
        p.drawPolygon(at.data(), 3);
        return;
    }
    std::array<QPointF, 3> mid;
    std::array<QColor, 3> midColour;
    for (int i = 0; i < 3; ++i) {
        // mid[i] lies between corner i and the next one. The three corner triangles and the middle
        // one made from these points cover the triangle exactly, and shared midpoints keep colours
        // equal along common edges.
        mid[i] = (at[i] + at[(i + 1) % 3]) / 2;
        midColour[i] = mixed(colour[i], colour[(i + 1) % 3], 0.5);
    }
    shadeTriangle(p, {at[0], mid[0], mid[2]}, {colour[0], midColour[0], midColour[2]}, depth - 1);
    shadeTriangle(p, {mid[0], at[1], mid[1]}, {midColour[0], colour[1], midColour[1]}, depth - 1);
    shadeTriangle(p, {mid[2], mid[1], at[2]}, {midColour[2], midColour[1], colour[2]}, depth - 1);
    shadeTriangle(p, mid, midColour, depth - 1);
}

}  // namespace

void Player::gradientFill(const std::vector<GradientVertex>& vertices, const std::vector<std::array<uint32_t, 3>>& pieces,
                          GradientMode mode)
{
    // Each split makes four triangles, so one piece ends as at most 4^7 = 16384 flat ones. Seven
    // halvings bring a side of 256 pixels down to 2.
    constexpr int kMaxSplits = 7;
    const QTransform t = transform();
    QPainter& p = canvas_.painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Smoothed edges would blend with what lies beneath and show as seams between neighbouring
    // triangles.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    auto inRange = [&](uint32_t i) { return i < vertices.size(); };
    for (const auto& piece : pieces) {
        if (mode == GradientMode::Triangles) {
            // Indices come with the record, so a piece that points past the vertices is skipped
            // and the others are still drawn.
            if (!inRange(piece[0]) || !inRange(piece[1]) || !inRange(piece[2]))
                continue;
            std::array<QPointF, 3> at;
            std::array<QColor, 3> colour;
            for (int i = 0; i < 3; ++i) {
                at[i] = t.map(vertices[piece[i]].at);
                colour[i] = vertices[piece[i]].colour;
            }
            shadeTriangle(p, at, colour, kMaxSplits);
            continue;
        }
        // Rectangles use only the first two indices, as opposite corners.
        if (!inRange(piece[0]) || !inRange(piece[1]))
            continue;
        const GradientVertex& a = vertices[piece[0]];
        const GradientVertex& b = vertices[piece[1]];
        const QRect box = deviceBox(QRectF(a.at, b.at));
        // The colour runs from the first corner's side to the second's.
        const bool across = mode == GradientMode::Horizontal;
        const QPointF from = t.map(a.at), to = t.map(b.at);
        // The gradient runs between the mapped corners in their given order, while the box is
        // sorted, so corners given right to left still keep their own colours.
        QLinearGradient gradient(across ? QPointF(from.x(), 0) : QPointF(0, from.y()),
                                 across ? QPointF(to.x(), 0) : QPointF(0, to.y()));
        gradient.setColorAt(0, a.colour);
        gradient.setColorAt(1, b.colour);
        p.fillRect(QRect(box.topLeft(), box.bottomRight() - QPoint(1, 1)), gradient);
    }
    p.restore();
}

void Player::offsetClip(QPointF d)
{
    if (!state_.clip)
        return;
    // Each offset moves the clip at most the plane's width; held to the plane after each,
    // repeated offsets cannot carry its corners past what an int holds.
    QPoint shift = device(d) - device(QPointF(0, 0));
    // The shift is the difference of two mapped points, so the origins cancel and only scale and
    // rotation act on it.
    state_.clip = state_.clip->translated(shift) & everything();
    applyClip();
}

// ---- paths ----

void Player::beginPath()
{
    // Starting a path discards whatever the last one left. From here on figures are added to path_
    // until the flag is cleared.
    path_ = QPainterPath();
    state_.inPath = true;
}

void Player::abortPath()
{
    path_ = QPainterPath();
    state_.inPath = false;
}

void Player::closeFigure()
{
    if (state_.inPath)
        path_.closeSubpath();
}

void Player::fillPath()
{
    // path_ is already in canvas pixels and must not be mapped again. It is emptied once used, so
    // a second fill or stroke finds nothing to draw.
    fillDevicePath(path_);
    path_ = QPainterPath();
}

void Player::strokePath()
{
    drawOpenPath(path_);
    path_ = QPainterPath();
}

void Player::strokeAndFillPath()
{
    // Filled first, so that the outline stays whole on top.
    fillDevicePath(path_);
    drawOpenPath(path_);
    path_ = QPainterPath();
}

QRegion Player::pathRegion() const
{
    Qt::FillRule rule = state_.polyFillMode == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    // The subpaths are joined into one polygon and rounded to whole pixels; the fill rule then
    // decides which overlapping parts count as inside.
    return QRegion(path_.toFillPolygon().toPolygon(), rule);
}

void Player::selectClipPath(uint32_t mode)
{
    // The region is already in canvas pixels and goes straight to combineClip(). As with filling,
    // the path is used up.
    combineClip(pathRegion(), mode);
    path_ = QPainterPath();
}

}  // namespace pendra::metafile
