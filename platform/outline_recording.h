#pragma once
// A paint device that keeps what is painted on it as outlines filled with one opaque
// colour each, and writes them as an enhanced metafile of filled paths: fills as they are,
// strokes (with their caps, joins and dashes) and text as the outlines they cover. What
// such a metafile cannot hold (gradients and patterns, see-through colours and opacity,
// images, clips, other composition modes) marks the recording as incomplete.
#include <QByteArray>
#include <QPaintDevice>
#include <QPainterPath>
#include <QRgb>
#include <QSize>
#include <QSizeF>
#include <memory>
#include <vector>

namespace pendra {

class OutlineRecording : public QPaintDevice {
public:
    struct Outline {
        QPainterPath path;  // device pixels, with its own fill rule
        QRgb colour;
    };

    // `size` in device pixels at 96 per inch.
    explicit OutlineRecording(QSize size);
    ~OutlineRecording() override;

    bool complete() const { return complete_; }
    const std::vector<Outline>& outlines() const { return outlines_; }

    // The outlines as an enhanced metafile whose frame is `frameMm` (millimetres) and
    // whose reference device has 96 pixels per inch. The drawing is clipped to the device.
    QByteArray enhancedMetafile(QSizeF frameMm) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class OutlineEngine;
    QSize size_;
    bool complete_ = true;
    std::vector<Outline> outlines_;
    std::unique_ptr<class OutlineEngine> engine_;
};

}  // namespace pendra
