#pragma once
// The label picture replayed at the zoom and kept between paints, as three images of the
// paint box's size drawn only over the part the window shows: the background alone, the
// label (background and items), and the label with its outline and grid. A paint after a
// change replays only the items over the areas the change touched, onto the background
// kept there; scrolling replays the parts that come into view.
#include "platform/color.h"

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

namespace pendra {

class LabelDocument;
class TLabelPicture;
struct EditorCanvasState;

class ZoomedLabel {
public:
    // The label with its outline and grid at the state's zoom, up to date over `area` of
    // the paint box (and over nothing else).
    const QImage& Update(TLabelPicture& picture, const LabelDocument& document, const EditorCanvasState& state,
                         const QRect& area);
    // For a new view (label size, zoom, workspace colour or device ratio), the background
    // alone over `area`, from the picture's background: its items are not touched, so that
    // they may be recorded meanwhile on another thread. True when it started afresh: the
    // picture's changes are then the caller's to take before Update, as Update would.
    // Otherwise it does nothing, and Update does it all.
    bool UpdateBackground(const TLabelPicture& picture, const LabelDocument& document,
                          const EditorCanvasState& state, const QRect& area);

private:
    // Takes the label size, zoom, workspace colour and device ratio: true when they changed,
    // and the three images start afresh.
    bool takeView(const LabelDocument& document, const EditorCanvasState& state);
    struct Layer {
        QImage image;
        QRect painted;  // the part that is up to date; nothing else is held
    };
    template <typename Paint>
    static void extend(Layer& layer, const QRect& area, Paint paint);
    static void invalidate(Layer& layer, const QRect& area);
    void repaintChanged(TLabelPicture& picture, const LabelDocument& document, const EditorCanvasState& state,
                        const QRect& area);
    void paintBackground(const TLabelPicture& picture, Color workspace, const QRect& r);
    void paintLabel(TLabelPicture& picture, const QRect& r);
    void paintBase(const LabelDocument& document, const EditorCanvasState& state, const QRect& r);

    Layer background_;
    Layer label_;
    Layer base_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::optional<std::array<int64_t, 5>> viewKey_;  // label size, zoom, workspace colour, device ratio
    std::optional<std::array<int64_t, 7>> baseKey_;  // what the outline and grid are drawn from
};

}  // namespace pendra
