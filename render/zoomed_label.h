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

private:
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
    void paintLabel(const TLabelPicture& picture, const QRect& r);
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
