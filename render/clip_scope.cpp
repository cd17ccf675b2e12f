#include "render/clip_scope.h"

namespace pendra {

std::optional<Region> OutlineRegion(TDrawStyle style, int left, int top, int width, int height)
{
    switch (style) {
    case dsEllipse:
        return Region::ellipse(left, top, left + width, top + height);
    case dsRound:
        return Region::roundRect(left, top, left + width, top + height, width / 4, height / 4);
    default:
        return std::nullopt;
    }
}

ClipScope::ClipScope(Canvas& canvas, const std::optional<Region>& region) : canvas_(canvas), active_(region.has_value())
{
    if (active_)
        canvas_.selectClipRegion(&*region);
}

ClipScope::~ClipScope()
{
    if (active_)
        canvas_.selectClipRegion(nullptr);
}

}  // namespace pendra
