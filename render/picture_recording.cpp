#include "render/picture_recording.h"

#include <QFontInfo>
#include <QPaintEngine>
#include <QPainterPath>
#include <QHash>
#include <QPolygonF>
#include <QRawFont>
#include <cmath>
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
    TurnedGlyph glyph{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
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
        target_.expected_.reset();
        target_.bounds_ = QRectF();
        transform_ = QTransform();
        pen_ = QPen();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) {
            transform_ = state.transform();
            add([t = transform_](QPainter& p, const QTransform& base) { p.setWorldTransform(t * base); });
        }
        if (dirty & DirtyPen) {
            pen_ = state.pen();
            add([pen = pen_](QPainter& p, const QTransform&) { p.setPen(pen); });
        }
        if (dirty & DirtyBrush)
            add([brush = state.brush()](QPainter& p, const QTransform&) { p.setBrush(brush); });
        if (dirty & DirtyBrushOrigin)
            add([o = state.brushOrigin()](QPainter& p, const QTransform&) { p.setBrushOrigin(o); });
        if (dirty & DirtyBackground)
            add([b = state.backgroundBrush()](QPainter& p, const QTransform&) { p.setBackground(b); });
        if (dirty & DirtyBackgroundMode)
            add([m = state.backgroundMode()](QPainter& p, const QTransform&) { p.setBackgroundMode(m); });
        if (dirty & DirtyFont)
            add([f = state.font()](QPainter& p, const QTransform&) { p.setFont(f); });
        if (dirty & DirtyHints)
            add([h = state.renderHints()](QPainter& p, const QTransform&) {
                p.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
                p.setRenderHints(h, true);
            });
        if (dirty & DirtyCompositionMode)
            add([m = state.compositionMode()](QPainter& p, const QTransform&) { p.setCompositionMode(m); });
        if (dirty & DirtyOpacity)
            add([o = state.opacity()](QPainter& p, const QTransform&) { p.setOpacity(o); });
        if (dirty & DirtyClipRegion)
            add([r = state.clipRegion(), op = state.clipOperation()](QPainter& p, const QTransform&) {
                p.setClipRegion(r, op);
            });
        if (dirty & DirtyClipPath)
            add([path = state.clipPath(), op = state.clipOperation()](QPainter& p, const QTransform&) {
                p.setClipPath(path, op);
            });
        if (dirty & DirtyClipEnabled)
            add([on = state.isClipEnabled()](QPainter& p, const QTransform&) {
                // Switched off by removing it: a raster painter switched off with
                // setClipping(false) ignores the next region set without a transform.
                if (on)
                    p.setClipping(true);
                else
                    p.setClipRegion(QRegion(), Qt::NoClip);
            });
    }

    void drawPath(const QPainterPath& path) override
    {
        stroked(path.controlPointRect());
        add([path](QPainter& p, const QTransform&) { withVisiblePen(p, [&] { p.drawPath(path); }); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon(QList<QPointF>(points, points + count));
        stroked(polygon.boundingRect());
        add([polygon = std::move(polygon), mode](QPainter& p, const QTransform&) {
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
        add([r, pm, sr](QPainter& p, const QTransform&) { p.drawPixmap(r, pm, sr); });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override
    {
        covered(r);
        add([r, image, sr, flags](QPainter& p, const QTransform&) { p.drawImage(r, image, sr, flags); });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override
    {
        covered(r);
        add([r, pm, s](QPainter& p, const QTransform&) { p.drawTiledPixmap(r, pm, s); });
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // Glyphs drawn as glyphs come without their text.
        if (item.text().isEmpty() && target_.expected_) {
            auto expected = std::exchange(target_.expected_, std::nullopt);
            const QRawFont font = expected->run.rawFont();
            covered(expected->run.boundingRect().translated(expected->position), font.pixelSize());
            add([glyphs = std::move(*expected)](QPainter& p, const QTransform&) {
                drawGlyphs(p, glyphs.position, glyphs.run, glyphs.text, glyphs.font);
            });
            return;
        }
        covered(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()),
                QFontInfo(item.font()).pixelSize());
        add([at, text = item.text(), font = item.font()](QPainter& p, const QTransform&) {
            const QFont previous = p.font();
            p.setFont(font);
            p.drawText(at, text);
            p.setFont(previous);
        });
    }

private:
    // Glyphs to an image or a recording, the text to any other device (which may keep it as text).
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
        } else {
            const QFont previous = p.font();
            p.setFont(font);
            p.drawText(position, text);
            p.setFont(previous);
        }
    }
    void add(PictureRecording::Step step) { target_.steps_.push_back(std::move(step)); }
    // `area` (untransformed) and `reach` more on every side.
    void covered(const QRectF& area, qreal reach = 0)
    {
        target_.bounds_ |= transform_.mapRect(area.adjusted(-reach, -reach, reach, reach));
    }
    // A figure outlined with the pen: a mitre may reach its limit beyond the half width.
    void stroked(const QRectF& area)
    {
        const qreal width = pen_.style() == Qt::NoPen ? 0 : std::max<qreal>(pen_.widthF(), 1);
        covered(area, width * std::max<qreal>(pen_.miterLimit(), 1) + 1);
    }
    PictureRecording& target_;
    QTransform transform_;
    QPen pen_;
};

PictureRecording::PictureRecording() : engine_(std::make_unique<RecordingEngine>(*this)) {}

PictureRecording::~PictureRecording() = default;

void PictureRecording::reset(int width, int height, int ppi)
{
    steps_.clear();
    expected_.reset();
    bounds_ = QRectF();
    width_ = width;
    height_ = height;
    ppi_ = ppi;
}

void PictureRecording::play(QPainter& painter) const
{
    painter.save();
    // Pixel for pixel as the canvas draws, at any scale.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QTransform base = painter.worldTransform();
    for (const Step& step : steps_)
        step(painter, base);
    painter.restore();
}

QPaintEngine* PictureRecording::paintEngine() const { return engine_.get(); }

void PictureRecording::expectGlyphRun(const QPointF& position, const QGlyphRun& run, const QString& text,
                                      const QFont& font)
{
    expected_ = ExpectedGlyphs{position, run, text, font};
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
