/*
 * Captures what a QPainter draws as filled, single-coloured outlines and writes them out as an
 * enhanced metafile. The paint engine tracks the painter's state, maps paths to device pixels,
 * turns pen strokes into outlines of their own and appends each with its colour to the recording's
 * list, in drawing order. What cannot be expressed this way is left out and clears the recording's
 * complete_ flag, which nothing here sets again. enhancedMetafile then turns the list into
 * records, so it covers only what has been painted before the call.
 */
#include "platform/outline_recording.h"

#include "platform/bytes.h"

#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <uemf.h>

namespace pendra {

class OutlineEngine : public QPaintEngine {
public:
    // Claiming all features makes Qt hand over paths, transforms and brushes as they are instead
    // of emulating them. Whatever the metafile cannot hold is then noticed in solid().
    explicit OutlineEngine(OutlineRecording& recording) : QPaintEngine(AllFeatures), recording_(recording) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as changed are copied; the fields keep the others from earlier
        // calls.
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
        if (flags & DirtyTransform)
            transform_ = state.transform();
        if (flags & DirtyOpacity)
            opacity_ = state.opacity();
        if (flags & DirtyCompositionMode)
            composition_ = state.compositionMode();
        // Any active clip counts, whatever its shape, because outlines are stored unclipped.
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            clipped_ = painter() && painter()->hasClipping();
    }

    // Qt's base engine turns rectangles, ellipses and text into paths, so they arrive here too.
    void drawPath(const QPainterPath& path) override { draw(path, true); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode != PolylineMode)
            path.closeSubpath();
        // Polygons in the convex mode get the winding rule, which fills a convex shape the same
        // way as the other.
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        draw(path, mode != PolylineMode);
    }

    // Images have no outline: they are dropped, and the recording is marked as incomplete.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { recording_.complete_ = false; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        recording_.complete_ = false;
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { recording_.complete_ = false; }

private:
    // A colour the metafile can fill with: opaque, or wholly see-through (nothing to draw).
    bool solid(const QBrush& brush) const
    {
        if (brush.style() != Qt::SolidPattern || opacity_ < 1 || composition_ != QPainter::CompositionMode_SourceOver ||
            clipped_) {
            recording_.complete_ = false;
            return false;
        }
        // Alpha 0 draws nothing and loses nothing, so the recording stays complete. Alpha 128
        // cannot be shown: nothing is added and the flag is cleared.
        const int alpha = brush.color().alpha();
        if (alpha != 0 && alpha != 255)
            recording_.complete_ = false;
        return alpha == 255;
    }

    void add(const QPainterPath& devicePath, const QBrush& brush)
    {
        if (!devicePath.isEmpty())
            recording_.outlines_.push_back({devicePath, brush.color().rgb()});
    }

    void draw(const QPainterPath& path, bool fill)
    {
        // A missing brush is ruled out before solid() is asked, as solid() would take it for a
        // style that cannot be recorded. The fill is added before the stroke, so the stroke lies
        // on top.
        if (fill && brush_.style() != Qt::NoBrush && solid(brush_))
            add(transform_.map(path), brush_);
        // A pen without a brush draws nothing (Qt's text output sets one).
        if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush || !solid(pen_.brush()))
            return;
        QPainterPathStroker stroker(pen_);
        // A cosmetic pen keeps its width on the device, any other scales with the drawing.
        if (pen_.isCosmetic()) {
            // The path is mapped first and stroked afterwards, so the transform does not touch the
            // width. It is at least one pixel, which also covers pens of width 0.
            stroker.setWidth(std::max(pen_.widthF(), 1.0));
            add(stroker.createStroke(transform_.map(path)), pen_.brush());
        } else {
            // Stroked first and mapped afterwards: a pen of width 2 under a scale of 3 comes out 6
            // pixels wide.
            add(transform_.map(stroker.createStroke(path)), pen_.brush());
        }
    }

    OutlineRecording& recording_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    qreal opacity_ = 1;
    QPainter::CompositionMode composition_ = QPainter::CompositionMode_SourceOver;
    bool clipped_ = false;
};

namespace {

// Records made by libuemf, appended to the metafile and counted.
class RecordWriter {
public:
    // Takes over a record allocated by libuemf and frees it after copying. A null record is
    // neither written nor counted.
    void append(char* record)
    {
        if (!record)
            return;
        // A metafile record starts with its type and its size in bytes, 4 bytes each.
        const uint32_t size = qFromLittleEndian<uint32_t>(record + 4);
        bytes_.append(record, static_cast<qsizetype>(size));
        std::free(record);
        ++records_;
    }
    // The counts of the header, known at the end.
    QByteArray finish(uint16_t handles)
    {
        EMFTRACK track{};
        // The end record goes in before the patching, so that the size and the count include it.
        append(U_EMREOF_set(0, nullptr, &track));
        auto patch = [this](qsizetype at, uint32_t v) { qToLittleEndian(v, bytes_.data() + at); };
        // Offsets into the header, which must have been the first record appended: the file size
        // at 48, the number of records at 52, the number of handles at 56.
        patch(48, static_cast<uint32_t>(bytes_.size()));
        patch(52, records_);
        qToLittleEndian(handles, bytes_.data() + 56);
        return bytes_;
    }

private:
    QByteArray bytes_;
    uint32_t records_ = 0;
};

U_RECTL rectl(int32_t left, int32_t top, int32_t right, int32_t bottom) { return {left, top, right, bottom}; }

}  // namespace

// The engine holds a reference to this object, so the recording has to stay at its address while
// the engine lives.
OutlineRecording::OutlineRecording(QSize size) : size_(size), engine_(std::make_unique<OutlineEngine>(*this)) {}

// Defined here because the unique_ptr can only delete the engine where its class is complete.
OutlineRecording::~OutlineRecording() = default;

QPaintEngine* OutlineRecording::paintEngine() const { return engine_.get(); }

int OutlineRecording::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Millimetres at 96 pixels per inch, rounded: 800 pixels give 211.67 and so 212.
    case PdmWidthMM: return static_cast<int>(std::lround(size_.width() * 25.4 / 96));
    case PdmHeightMM: return static_cast<int>(std::lround(size_.height() * 25.4 / 96));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

QByteArray OutlineRecording::enhancedMetafile(QSizeF frameMm) const
{
    // Logical units of a sixteenth of a device pixel keep the outlines' fractions.
    constexpr int kUnits = 16;
    const int w = std::max(1, size_.width()), h = std::max(1, size_.height());
    // Points far outside the device are clipped away: held within a range every player's
    // arithmetic keeps.
    auto unit = [](double v) {
        // The limit is in logical units, 67108864 or 4194304 pixels. A coordinate of 1.5 pixels
        // becomes 24, and one that is not finite becomes 0.
        constexpr double kFar = 1 << 26;
        return static_cast<int32_t>(std::lround(std::clamp(std::isfinite(v) ? v * kUnits : 0.0, -kFar, kFar)));
    };
    auto point = [&](QPointF p) { return U_POINTL{unit(p.x()), unit(p.y())}; };

    RecordWriter out;
    // The frame is counted in hundredths of a millimetre: 50 mm become 5000.
    const U_RECTL frame = rectl(0, 0, static_cast<int32_t>(std::lround(frameMm.width() * 100)),
                                static_cast<int32_t>(std::lround(frameMm.height() * 100)));
    // The bounds include their last pixel, hence w - 1. A device of 960 pixels on 254 mm has 96
    // pixels per inch, matching metric().
    out.append(U_EMRHEADER_set(rectl(0, 0, w - 1, h - 1), frame, nullptr, 0, nullptr, U_SIZEL{960, 960},
                               U_SIZEL{254, 254}, 0));
    out.append(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    // A window of w * 16 units on a viewport of w pixels makes 16 units one pixel. The clip below
    // is given in these units too.
    out.append(U_EMRSETWINDOWEXTEX_set(U_SIZEL{w * kUnits, h * kUnits}));
    out.append(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{w, h}));
    out.append(U_EMRINTERSECTCLIPRECT_set(rectl(0, 0, w * kUnits, h * kUnits)));

    // Handle 0 is reserved for the metafile itself. There is one brush at a time, and its slot is
    // used again for the next colour.
    constexpr uint32_t brush = 1;
    std::optional<QRgb> colour;
    std::optional<Qt::FillRule> rule;
    std::vector<U_POINTL> run;
    for (const Outline& o : outlines_) {
        // Neighbouring outlines of one colour share a brush. The empty optional differs from any
        // colour, so the first outline creates one.
        if (colour != o.colour) {
            if (colour) {
                // The stock brush takes the old one's place first, so that the brush is not
                // selected when it is deleted.
                out.append(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
                out.append(U_EMRDELETEOBJECT_set(brush));
            }
            const U_LOGBRUSH solid = logbrush_set(U_BS_SOLID, U_RGB(qRed(o.colour), qGreen(o.colour), qBlue(o.colour)), 0);
            out.append(U_EMRCREATEBRUSHINDIRECT_set(brush, solid));
            out.append(U_EMRSELECTOBJECT_set(brush));
            colour = o.colour;
        }
        if (rule != o.path.fillRule()) {
            rule = o.path.fillRule();
            out.append(U_EMRSETPOLYFILLMODE_set(*rule == Qt::WindingFill ? U_WINDING : U_ALTERNATE));
        }
        // Device pixels, within the device: the drawing is clipped to it.
        const QRectF box = o.path.boundingRect();
        const auto within = [](double v, int last) {
            return static_cast<int32_t>(std::clamp(std::isfinite(v) ? std::floor(v) : 0.0, 0.0, double(last)));
        };
        // Whole pixels held inside the device: with w = 100, a left edge of -3.2 becomes 0 and a
        // right edge of 120.5 becomes 99.
        const U_RECTL bounds = rectl(within(box.left(), w - 1), within(box.top(), h - 1), within(box.right(), w - 1),
                                     within(box.bottom(), h - 1));
        // Runs of lines and of curves, each one record.
        bool curves = false;
        // Picks the record type from the current `curves`, so it must run before that flag
        // changes. The starting point is not in the run: both records continue from the current
        // position.
        auto flush = [&] {
            if (!run.empty())
                out.append(curves ? U_EMRPOLYBEZIERTO_set(bounds, static_cast<uint32_t>(run.size()), run.data())
                                  : U_EMRPOLYLINETO_set(bounds, static_cast<uint32_t>(run.size()), run.data()));
            run.clear();
        };
        out.append(U_EMRBEGINPATH_set());
        for (int i = 0; i < o.path.elementCount(); ++i) {
            const QPainterPath::Element e = o.path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                flush();
                // A new figure closes the one before it. The first move has none to close.
                if (i > 0)
                    out.append(U_EMRCLOSEFIGURE_set());
                out.append(U_EMRMOVETOEX_set(point(e)));
                break;
            case QPainterPath::LineToElement:
                if (curves)
                    flush();
                curves = false;
                run.push_back(point(e));
                break;
            case QPainterPath::CurveToElement:
                if (!curves)
                    flush();
                curves = true;
                // The first control point; the two data elements that follow add the second
                // control point and the end. The run thus holds 3 points a curve, as the Bezier
                // record needs, and two adjoining curves make one record of 6.
                run.push_back(point(e));
                break;
            case QPainterPath::CurveToDataElement: run.push_back(point(e)); break;
            }
        }
        // The last run and figure have no move after them to finish them, so this is done here
        // before the path ends.
        flush();
        out.append(U_EMRCLOSEFIGURE_set());
        out.append(U_EMRENDPATH_set());
        out.append(U_EMRFILLPATH_set(bounds));
    }
    // The reserved handle, plus one for the brush if any outline needed it.
    return out.finish(colour ? 2 : 1);
}

}  // namespace pendra
