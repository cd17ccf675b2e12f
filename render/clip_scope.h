#pragma once
// Clipping of one drawing to an item's outline. The clip is removed altogether when the
// scope ends, also when drawing throws: the canvas is left with no clip region at all,
// whatever it had before.
#include "document/enums.h"
#include "platform/canvas.h"

#include <optional>

namespace pendra {

// The clip region of an outline style over (left, top)-(left + width, top + height), as
// far as it lies on the canvas's device: none for a rectangle; the corner ellipse of a
// round rectangle is width div 4 by height div 4.
std::optional<Region> OutlineRegion(const Canvas& canvas, TDrawStyle style, int left, int top, int width, int height);

class ClipScope {
public:
    ClipScope(Canvas& canvas, const std::optional<Region>& region);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Canvas& canvas_;
    bool active_;
};

}  // namespace pendra
