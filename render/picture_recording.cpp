#include "render/picture_recording.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <utility>

namespace pendra {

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
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            add([t = state.transform()](QPainter& p, const QTransform& base) { p.setWorldTransform(t * base); });
        if (dirty & DirtyPen)
            add([pen = state.pen()](QPainter& p, const QTransform&) { p.setPen(pen); });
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
        add([path](QPainter& p, const QTransform&) { p.drawPath(path); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        add([polygon = QPolygonF(QList<QPointF>(points, points + count)), mode](QPainter& p, const QTransform&) {
            if (mode == PolylineMode)
                p.drawPolyline(polygon);
            else
                p.drawPolygon(polygon, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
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
        add([r, pm, sr](QPainter& p, const QTransform&) { p.drawPixmap(r, pm, sr); });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override
    {
        add([r, image, sr, flags](QPainter& p, const QTransform&) { p.drawImage(r, image, sr, flags); });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override
    {
        add([r, pm, s](QPainter& p, const QTransform&) { p.drawTiledPixmap(r, pm, s); });
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // Glyphs drawn as glyphs come without their text.
        if (item.text().isEmpty() && target_.expected_) {
            auto expected = std::exchange(target_.expected_, std::nullopt);
            add([glyphs = std::move(*expected)](QPainter& p, const QTransform&) {
                drawGlyphs(p, glyphs.position, glyphs.run, glyphs.text, glyphs.font);
            });
            return;
        }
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
            p.drawGlyphRun(position, run);
        } else {
            const QFont previous = p.font();
            p.setFont(font);
            p.drawText(position, text);
            p.setFont(previous);
        }
    }
    void add(PictureRecording::Step step) { target_.steps_.push_back(std::move(step)); }
    PictureRecording& target_;
};

PictureRecording::PictureRecording() : engine_(std::make_unique<RecordingEngine>(*this)) {}

PictureRecording::~PictureRecording() = default;

void PictureRecording::reset(int width, int height, int ppi)
{
    steps_.clear();
    expected_.reset();
    width_ = width;
    height_ = height;
    ppi_ = ppi;
}

void PictureRecording::play(QPainter& painter) const
{
    painter.save();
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
