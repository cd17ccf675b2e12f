/*
 * Turns an outline style into a clip region and holds that region on a canvas while the scope
 * lives, so the scope must stay alive for the whole drawing.
 */
#include "render/clip_scope.h"

#include "render/label_units.h"

namespace pendra {

std::optional<Region> OutlineRegion(const Canvas& canvas, TDrawStyle style, int left, int top, int width, int height)
{
    const int right = Bounded(int64_t{left} + width), bottom = Bounded(int64_t{top} + height);
    left = Bounded(left);
    top = Bounded(top);
    switch (style) {
    case dsEllipse:
        return Region::ellipse(left, top, right, bottom, canvas.deviceArea());
    case dsRound:
        return Region::roundRect(left, top, right, bottom, width / 4, height / 4, canvas.deviceArea());
    default:
        return std::nullopt;
    }
}

ClipScope::ClipScope(Canvas& canvas, const std::optional<Region>& region) : canvas_(canvas), active_(region.has_value())
{
    // Without a region neither end touches the canvas, so a clip set earlier stays in force.
    if (active_)
        canvas_.selectClipRegion(&*region);
}

ClipScope::~ClipScope()
{
    if (active_)
        canvas_.selectClipRegion(nullptr);
}

}  // namespace pendra
