#pragma once
// A recording of drawing, kept in memory and replayed at any scale: the label picture.
// It plays the part of a recorded metafile. Unlike QPicture it keeps images as they are
// (shared, not encoded), so that recording and replaying a label with photos costs no
// more than drawing it, and it keeps the glyphs of a canvas's texts, so that replaying
// draws them without laying the texts out again. It knows where its drawing lies, so that
// a replay into part of a device can leave out recordings that draw elsewhere.
#include "platform/canvas.h"

#include <QPaintDevice>
#include <QPainter>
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
    // restored afterwards.
    void play(QPainter& painter) const;

    QPaintEngine* paintEngine() const override;
    void expectGlyphRun(const QPointF& position, const QGlyphRun& run, const QString& text,
                        const QFont& font) override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;
    using Step = std::function<void(QPainter&, const QTransform& base)>;
    std::vector<Step> steps_;
    // The glyphs a canvas is about to draw, for the engine that receives them.
    struct ExpectedGlyphs {
        QPointF position;
        QGlyphRun run;
        QString text;
        QFont font;
    };
    std::optional<ExpectedGlyphs> expected_;
    QRectF bounds_;
    int width_ = 0;
    int height_ = 0;
    int ppi_ = 96;
    std::unique_ptr<RecordingEngine> engine_;
};

}  // namespace pendra
