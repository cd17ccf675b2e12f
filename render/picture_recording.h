#pragma once
// A recording of drawing, kept in memory and replayed at any scale: the label picture.
// It plays the part of a recorded metafile. Unlike QPicture it keeps images as they are
// (shared, not encoded), so that recording and replaying a label with photos costs no
// more than drawing it, and it keeps the glyphs of a canvas's texts, so that replaying
// draws them without laying the texts out again. It knows where its drawing lies, so that
// a replay into part of a device can leave out recordings that draw elsewhere, and which
// figures it fills opaque, so that a replay into part of a device leaves out the figures
// that do not reach that part and starts at the last one that fills all of it (an
// elliptical gradient is thousands of ellipses, of which a small part of a large label
// shows a few).
#include "platform/canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pendra {

class RecordingEngine;

class PictureRecording : public QPaintDevice, public GlyphRecordingDevice {
public:
    PictureRecording();
    ~PictureRecording() override;
    PictureRecording(const PictureRecording&) = delete;
    PictureRecording& operator=(const PictureRecording&) = delete;

    // Discards the recording; the next painter records afresh at this size and resolution.
    void reset(int width, int height, int ppi);
    bool isEmpty() const { return steps_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // The area the recorded drawing may cover, in the recording's coordinates, with the
    // reach of its pens; null when nothing was drawn.
    const QRectF& bounds() const { return bounds_; }

    // Plays the recording onto `painter` in its current transform; the painter's state is
    // restored afterwards. Within the painter's clip it draws what the whole replay draws.
    void play(QPainter& painter) const;

    // Whether it holds glyphs: they belong to the fonts of the thread that recorded them,
    // which no other thread may draw with or let go of.
    bool holdsGlyphs() const { return holdsGlyphs_; }
    // Lets go of the drawing but keeps the size, the resolution and the bounds: until it is
    // recorded again it plays nothing, yet still tells where its drawing lies.
    void discardSteps();

    QPaintEngine* paintEngine() const override;
    void expectGlyphRun(const QPointF& position, const QGlyphRun& run, const QString& text,
                        const QFont& font) override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;
    // What a replay's steps draw within: the player's transform and clip (in device pixels).
    struct Replay {
        QTransform base;
        std::optional<QRegion> clip;
        // Limits the clip a recorded step set to the player's own.
        void keepWithinClip(QPainter& painter) const;
    };
    struct Step {
        std::function<void(QPainter&, const Replay&)> play;
        bool draws;       // else it changes the painter's state
        int figure = -1;  // the figure it draws, if any
    };
    std::vector<Step> steps_;
    // A path drawn: it draws nothing beyond `reach` (in its own units) around it, and an
    // opaque one gives every pixel whose centre lies inside it its colour, whatever was
    // there before.
    struct Figure {
        std::size_t step;
        QPainterPath path;
        QTransform transform;
        qreal reach;
        bool opaque;
    };
    std::vector<Figure> figures_;
    // The first step whose drawing shows within `area` (device pixels) of a replay at `base`.
    std::size_t firstShownStep(const QRectF& area, const QTransform& base) const;
    // Whether the figure may draw within `area` (device pixels).
    bool reaches(const Figure& figure, const QRectF& area, const QTransform& base) const;

    // The glyphs a canvas is about to draw, for the engine that receives them.
    struct ExpectedGlyphs {
        QPointF position;
        QGlyphRun run;
        QString text;
        QFont font;
    };
    std::optional<ExpectedGlyphs> expected_;
    bool holdsGlyphs_ = false;
    QRectF bounds_;
    int width_ = 0;
    int height_ = 0;
    int ppi_ = 96;
    std::unique_ptr<RecordingEngine> engine_;
};

}  // namespace pendra
