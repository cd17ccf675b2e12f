#include "render/picture_recording.h"

#include "platform/bitmap_memory.h"
#include "platform/region_clip.h"

#include <QFontInfo>
#include <QPaintEngine>
#include <QPainterPath>
#include <QHash>
#include <QPolygonF>
#include <QRawFont>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace pendra {

namespace {

// Glyphs turned by the transform they are drawn with, as the painter draws them, at a
// whole-pixel offset from the glyph's position on the device. Qt renders a glyph afresh
// for a turn it has not seen among its last few, and an arc text turns each character its
// own way: kept here, a label's arc texts are rendered once for each zoom rather than on
// every replay. Only the pixel grid's place matters to a glyph drawn without antialiasing,
// so the key holds the transform's linear part, the position's fraction and the colour.
struct TurnedGlyph {
    QImage image;
    QPoint offset;  // of the image from the position's whole pixel
};

// Per font (its engine: face, size, style and stretch as Qt made them): the glyph, the
// transform's linear part, the position's fraction and the colour.
using TurnedGlyphKey = std::tuple<quint32, qreal, qreal, qreal, qreal, qreal, qreal, QRgb>;

// The pixels of the kept glyphs together, and of one: larger glyphs are drawn as they come
// (the painter draws them as outlines anyway).
constexpr qint64 kMostKeptGlyphPixels = qint64{1} << 24;
constexpr qint64 kMostGlyphPixels = qint64{1} << 16;

// The kept glyph, or null where it is too large to keep.
const TurnedGlyph* turnedGlyph(const QGlyphRun& run, const QTransform& device, QPointF fraction, QRgb color,
                               QPainter::RenderHints hints)
{
    // Never destroyed, so that no font outlives the application object.
    thread_local auto* fonts = new QHash<QRawFont, std::map<TurnedGlyphKey, TurnedGlyph>>;
    thread_local qint64 keptPixels = 0;
    const TurnedGlyphKey key{run.glyphIndexes().value(0), device.m11(), device.m12(), device.m21(), device.m22(),
                             fraction.x(), fraction.y(), color};
    auto& glyphs = (*fonts)[run.rawFont()];
    if (auto found = glyphs.find(key); found != glyphs.end())
        return &found->second;
    const QTransform turn(device.m11(), device.m12(), device.m21(), device.m22(), 0, 0);
    const QRectF bounds = turn.mapRect(run.boundingRect());
    if (bounds.width() * bounds.height() > kMostGlyphPixels)
        return nullptr;
    const QRect box = bounds.toAlignedRect().adjusted(-4, -4, 4, 4);
    const qint64 pixels = qint64{box.width()} * box.height();
    if (keptPixels + pixels > kMostKeptGlyphPixels) {
        for (auto& kept : *fonts)
            kept.clear();
        keptPixels = 0;
    }
    keptPixels += pixels;
    TurnedGlyph glyph{newImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    glyph.image.fill(Qt::transparent);
    {
        QPainter painter(&glyph.image);
        painter.setRenderHints(hints);
        painter.setPen(QColor::fromRgba(color));
        painter.setTransform(turn * QTransform::fromTranslate(fraction.x() - box.left(), fraction.y() - box.top()));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    return &glyphs.emplace(key, std::move(glyph)).first->second;
}

// One glyph turned on an image, from the kept glyphs where it can.
void drawTurnedGlyph(QPainter& p, const QPointF& position, const QGlyphRun& run)
{
    const QTransform device = p.worldTransform();
    const QPointF at = device.map(position);
    const QPoint whole(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    const TurnedGlyph* glyph = turnedGlyph(run, device, at - QPointF(whole), p.pen().color().rgba(), p.renderHints());
    if (!glyph) {
        p.drawGlyphRun(position, run);
        return;
    }
    p.save();
    p.resetTransform();
    p.drawImage(whole + glyph->offset, glyph->image);
    p.restore();
}

// Whether a subpath ends away from where it began: filled, it is closed by a line that is
// not among its elements.
bool hasOpenSubpath(const QPainterPath& path)
{
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            start = e;
        if ((i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo()) && QPointF(e) != start)
            return true;
    }
    return false;
}

// Draws with the painter's pen at least a device pixel wide, as long as its dashes were:
// a recording replayed below its size would otherwise draw thin lines faded, which the
// painter does for pens thinner than a pixel.
template <typename Draw>
void withVisiblePen(QPainter& p, Draw draw)
{
    const QPen pen = p.pen();
    const qreal scale = std::sqrt(std::abs(p.worldTransform().determinant()));
    if (pen.style() == Qt::NoPen || pen.isCosmetic() || scale <= 0 || pen.widthF() * scale >= 1) {
        draw();
        return;
    }
    QPen wider = pen;
    const qreal width = 1 / scale, stretch = pen.widthF() / width;
    wider.setWidthF(width);
    if (pen.style() != Qt::SolidLine) {
        QList<qreal> dashes = pen.dashPattern();
        for (qreal& dash : dashes)
            dash *= stretch;
        wider.setDashPattern(dashes);
        wider.setDashOffset(pen.dashOffset() * stretch);
    }
    p.setPen(wider);
    draw();
    p.setPen(pen);
}

}  // namespace

// Records every state change and drawing call as a step. Painters hand this engine
// untransformed coordinates and the transform as state (it claims every feature), so a
// step replays the transform multiplied by the player's own.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(PictureRecording& target) : QPaintEngine(AllFeatures), target_(target) {}

    bool begin(QPaintDevice*) override
    {
        target_.steps_.clear();
        target_.figures_.clear();
        target_.expected_.reset();
        target_.holdsGlyphs_ = false;
        target_.bounds_ = QRectF();
        transform_ = QTransform();
        pen_ = QPen();
        brush_ = QBrush();
        composition_ = QPainter::CompositionMode_SourceOver;
        opacity_ = 1;
        clipped_ = false;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) {
            transform_ = state.transform();
            setting([t = transform_](QPainter& p, const Replay& r) { p.setWorldTransform(t * r.base); });
        }
        if (dirty & DirtyPen) {
            pen_ = state.pen();
            setting([pen = pen_](QPainter& p, const Replay&) { p.setPen(pen); });
        }
        if (dirty & DirtyBrush) {
            brush_ = state.brush();
            setting([brush = brush_](QPainter& p, const Replay&) { p.setBrush(brush); });
        }
        if (dirty & DirtyBrushOrigin)
            setting([o = state.brushOrigin()](QPainter& p, const Replay&) { p.setBrushOrigin(o); });
        if (dirty & DirtyBackground)
            setting([b = state.backgroundBrush()](QPainter& p, const Replay&) { p.setBackground(b); });
        if (dirty & DirtyBackgroundMode)
            setting([m = state.backgroundMode()](QPainter& p, const Replay&) { p.setBackgroundMode(m); });
        if (dirty & DirtyFont)
            setting([f = state.font()](QPainter& p, const Replay&) { p.setFont(f); });
        if (dirty & DirtyHints)
            setting([h = state.renderHints()](QPainter& p, const Replay&) {
                p.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
                p.setRenderHints(h, true);
            });
        if (dirty & DirtyCompositionMode) {
            composition_ = state.compositionMode();
            setting([m = composition_](QPainter& p, const Replay&) { p.setCompositionMode(m); });
        }
        if (dirty & DirtyOpacity) {
            opacity_ = state.opacity();
            setting([o = opacity_](QPainter& p, const Replay&) { p.setOpacity(o); });
        }
        if (dirty & DirtyClipRegion)
            setting([region = state.clipRegion(), op = state.clipOperation()](QPainter& p, const Replay& r) {
                setRegionClip(p, region, op);
                r.keepWithinClip(p);
            });
        if (dirty & DirtyClipPath)
            setting([path = state.clipPath(), op = state.clipOperation()](QPainter& p, const Replay& r) {
                p.setClipPath(path, op);
                r.keepWithinClip(p);
            });
        if (dirty & DirtyClipEnabled)
            setting([on = state.isClipEnabled()](QPainter& p, const Replay& r) {
                // Switched off by removing it: a raster painter switched off with
                // setClipping(false) ignores the next region set without a transform.
                if (on)
                    p.setClipping(true);
                else
                    p.setClipRegion(QRegion(), Qt::NoClip);
                r.keepWithinClip(p);
            });
        // A clipped figure covers less than its shape.
        if (dirty & (DirtyClipRegion | DirtyClipPath))
            clipped_ = state.clipOperation() != Qt::NoClip;
        if (dirty & DirtyClipEnabled)
            clipped_ = state.isClipEnabled();
    }

    void drawPath(const QPainterPath& path) override
    {
        // A filled open path is left out nowhere: its fill may reach past its elements.
        const qreal stroke = stroked(path.controlPointRect());
        const qreal reach =
            brush_.style() != Qt::NoBrush && hasOpenSubpath(path) ? std::numeric_limits<qreal>::infinity() : stroke;
        const bool opaque = brush_.style() == Qt::SolidPattern && brush_.color().alpha() == 255 && opacity_ >= 1 &&
                            !clipped_ &&
                            (composition_ == QPainter::CompositionMode_SourceOver ||
                             composition_ == QPainter::CompositionMode_Source);
        target_.figures_.push_back({target_.steps_.size(), path, transform_, reach, opaque});
        add([path](QPainter& p, const Replay&) { withVisiblePen(p, [&] { p.drawPath(path); }); });
        target_.steps_.back().figure = static_cast<int>(target_.figures_.size() - 1);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon(QList<QPointF>(points, points + count));
        stroked(polygon.boundingRect());
        add([polygon = std::move(polygon), mode](QPainter& p, const Replay&) {
            withVisiblePen(p, [&] {
                if (mode == PolylineMode)
                    p.drawPolyline(polygon);
                else
                    p.drawPolygon(polygon, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            });
        });
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon.append(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        covered(r);
        add([r, pm, sr](QPainter& p, const Replay&) { p.drawPixmap(r, pm, sr); });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override
    {
        covered(r);
        add([r, image, sr, flags](QPainter& p, const Replay&) { p.drawImage(r, image, sr, flags); });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override
    {
        covered(r);
        add([r, pm, s](QPainter& p, const Replay&) { p.drawTiledPixmap(r, pm, s); });
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // Glyphs drawn as glyphs come without their text.
        if (item.text().isEmpty() && target_.expected_) {
            auto expected = std::exchange(target_.expected_, std::nullopt);
            const QRawFont font = expected->run.rawFont();
            covered(expected->run.boundingRect().translated(expected->position), font.pixelSize());
            add([glyphs = std::move(*expected)](QPainter& p, const Replay&) {
                drawGlyphs(p, glyphs.position, glyphs.run, glyphs.text, glyphs.font);
            });
            return;
        }
        covered(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()),
                QFontInfo(item.font()).pixelSize());
        add([at, text = item.text(), font = item.font()](QPainter& p, const Replay&) {
            const QFont previous = p.font();
            p.setFont(font);
            p.drawText(at, text);
            p.setFont(previous);
        });
    }

private:
    // Glyphs to an image or a recording, the text to any other device (which may keep it as
    // text); glyphs without a text are glyphs everywhere.
    static void drawGlyphs(QPainter& p, const QPointF& position, const QGlyphRun& run, const QString& text,
                           const QFont& font)
    {
        if (auto* recording = dynamic_cast<GlyphRecordingDevice*>(p.device())) {
            recording->expectGlyphRun(position, run, text, font);
            p.drawGlyphRun(position, run);
        } else if (p.device()->devType() == QInternal::Image) {
            if (p.worldTransform().type() >= QTransform::TxRotate && p.pen().color().alpha() == 255)
                drawTurnedGlyph(p, position, run);
            else
                p.drawGlyphRun(position, run);
        } else if (text.isEmpty()) {
            p.drawGlyphRun(position, run);
        } else {
            const QFont previous = p.font();
            p.setFont(font);
            p.drawText(position, text);
            p.setFont(previous);
        }
    }
    using Replay = PictureRecording::Replay;
    using Play = std::function<void(QPainter&, const Replay&)>;
    void add(Play play) { target_.steps_.push_back({std::move(play), true}); }
    void setting(Play play) { target_.steps_.push_back({std::move(play), false}); }
    // `area` (untransformed) and `reach` more on every side.
    void covered(const QRectF& area, qreal reach = 0)
    {
        target_.bounds_ |= transform_.mapRect(area.adjusted(-reach, -reach, reach, reach));
    }
    // A figure outlined with the pen: a mitre may reach its limit beyond the half width.
    // Returns that reach.
    qreal stroked(const QRectF& area)
    {
        const qreal width = pen_.style() == Qt::NoPen ? 0 : std::max<qreal>(pen_.widthF(), 1);
        const qreal reach = width * std::max<qreal>(pen_.miterLimit(), 1) + 1;
        covered(area, reach);
        return reach;
    }
    PictureRecording& target_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QPainter::CompositionMode composition_ = QPainter::CompositionMode_SourceOver;
    qreal opacity_ = 1;
    bool clipped_ = false;
};

PictureRecording::PictureRecording() : engine_(std::make_unique<RecordingEngine>(*this)) {}

PictureRecording::~PictureRecording() = default;

void PictureRecording::reset(int width, int height, int ppi)
{
    discardSteps();
    bounds_ = QRectF();
    width_ = width;
    height_ = height;
    ppi_ = ppi;
}

void PictureRecording::discardSteps()
{
    steps_.clear();
    figures_.clear();
    expected_.reset();
    holdsGlyphs_ = false;
}

void PictureRecording::play(QPainter& painter) const
{
    painter.save();
    // Pixel for pixel as the canvas draws, at any scale.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Replay replay{painter.worldTransform(), std::nullopt};
    const QPaintDevice* device = painter.device();
    QRectF area(0, 0, device->width(), device->height());
    if (painter.hasClipping()) {
        // In device pixels, exactly as it was set.
        painter.resetTransform();
        replay.clip = painter.clipRegion();
        painter.setWorldTransform(replay.base);
        area = replay.clip->boundingRect();
    }
    const std::size_t first = firstShownStep(area, replay.base);
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        if (!step.draws || (i >= first && (step.figure < 0 || reaches(figures_[step.figure], area, replay.base))))
            step.play(painter, replay);
    }
    painter.restore();
}

void PictureRecording::Replay::keepWithinClip(QPainter& painter) const
{
    if (!clip)
        return;
    const QTransform transform = painter.worldTransform();
    painter.resetTransform();
    painter.setClipRegion(*clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setWorldTransform(transform);
}

std::size_t PictureRecording::firstShownStep(const QRectF& area, const QTransform& base) const
{
    // A pixel on the figure's edge may be left out; a pixel more all round is inside.
    const QRectF within = area.adjusted(-1, -1, 1, 1);
    for (auto figure = figures_.rbegin(); figure != figures_.rend(); ++figure) {
        if (!figure->opaque)
            continue;
        bool invertible = false;
        const QTransform back = (figure->transform * base).inverted(&invertible);
        if (invertible && figure->path.contains(back.mapRect(within)))
            return figure->step;
    }
    return 0;
}

bool PictureRecording::reaches(const Figure& figure, const QRectF& area, const QTransform& base) const
{
    bool invertible = false;
    const QTransform back = (figure.transform * base).inverted(&invertible);
    if (!invertible || std::isinf(figure.reach))
        return true;
    // Two pixels more for the rounding to pixels and a pen widened to a pixel.
    const QRectF around = back.mapRect(area.adjusted(-2, -2, 2, 2));
    return figure.path.intersects(around.adjusted(-figure.reach, -figure.reach, figure.reach, figure.reach));
}

QPaintEngine* PictureRecording::paintEngine() const { return engine_.get(); }

void PictureRecording::expectGlyphRun(const QPointF& position, const QGlyphRun& run, const QString& text,
                                      const QFont& font)
{
    expected_ = ExpectedGlyphs{position, run, text, font};
    holdsGlyphs_ = true;
}

int PictureRecording::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    case PdmWidthMM: return width_ * 254 / (ppi_ * 10);
    case PdmHeightMM: return height_ * 254 / (ppi_ * 10);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return ppi_;
    case PdmNumColors: return 1 << 24;
    case PdmDepth: return 32;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

}  // namespace pendra
