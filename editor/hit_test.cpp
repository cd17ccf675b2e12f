/*
 * Decides by geometry which item, or which part of an item, lies at a point, and changes nothing.
 * ItemAt puts ItemHit to the items of one layer, while HoverZone divides a single item into
 * handles and body; both rest on the same box, line and arc tests. Arc texts are judged by
 * measures kept in the item itself, so their answers are as current as those stored values.
 */
#include "editor/hit_test.h"

#include "document/label_document.h"
#include "render/text_drawing.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace pendra {

namespace {

constexpr int64_t kHandleTolerance = 5;

struct Box {
    int64_t left, top, right, bottom;
};

// The left and top edges are widened to 64 bits before the size is added, so a huge position plus
// a huge size from a file does not overflow: 2000000000 + 2000000000 stays 4000000000.
template <class T>
Box boxOf(const T& item)
{
    return {item.Left, item.Top, int64_t{item.Left} + item.Width, int64_t{item.Top} + item.Height};
}

// A box of zero width or height holds no point here, while inside() below still accepts points on
// it. With a negative size neither accepts anything.
bool insideStrict(const Box& b, int64_t x, int64_t y)
{
    return b.left < x && x < b.right && b.top < y && y < b.bottom;
}

bool inside(const Box& b, int64_t x, int64_t y)
{
    return b.left <= x && x <= b.right && b.top <= y && y <= b.bottom;
}

// The ends may come in either order and do not count themselves: 0 and 10 accept 1 to 9.
bool strictlyBetween(int64_t v, int64_t a, int64_t b) { return std::min(a, b) < v && v < std::max(a, b); }

// The reach is a square, not a circle: a point 5 units off on both axes still counts.
bool near(int64_t x, int64_t y, int64_t px, int64_t py)
{
    return std::abs(x - px) <= kHandleTolerance && std::abs(y - py) <= kHandleTolerance;
}

// Within PenWidth + 5 of the line and, for a sloped line, no farther along it than its ends.
bool lineHit(const TLineItem& line, int64_t x, int64_t y)
{
    const int64_t t = int64_t{line.PenWidth} + 5;
    const int64_t x1 = line.StartPoint.x(), y1 = line.StartPoint.y();
    const int64_t x2 = line.EndPoint.x(), y2 = line.EndPoint.y();
    // Vertical lines must be taken out first, since the slope below would divide by zero. The
    // limits are strict: at x = 100 with a pen of 3, t is 8 and x may run from 93 to 107. A line
    // whose ends coincide also lands here and is never hit.
    if (x1 == x2)
        return strictlyBetween(y, y1, y2) && x1 - t < x && x < x1 + t;
    if (y1 == y2)
        return strictlyBetween(x, x1, x2) && y1 - t < y && y < y1 + t;
    // In floating point: item values from files may be anything.
    const long double X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, X = x, Y = y;
    // m and c write the line as m*X + Y + c = 0, which makes the distance |m*X + Y + c| / sqrt(m*m
    // + 1). From (0, 0) to (30, 40), m is -4/3 and c is 0; the point (25, 0) then lies 33.3 / 1.67
    // = 20 units away.
    const long double m = (Y1 - Y2) / (X2 - X1);
    const long double c = (X2 * Y1 - X1 * Y2) / (X1 - X2);
    if (std::fabs(m * X + Y + c) / std::sqrt(m * m + 1) > t)
        return false;
    // The foot of the perpendicular lies between the ends when the projection of p onto
    // the segment falls within it.
    const long double along = (X - X1) * (X2 - X1) + (Y - Y1) * (Y2 - Y1);
    // This is the squared length, the same scale as along, so no root is needed. On the line from
    // (0, 0) to (30, 40), the point (15, 20) gives 1250 of 2500, the middle.
    const long double length = (X2 - X1) * (X2 - X1) + (Y2 - Y1) * (Y2 - Y1);
    return along >= 0 && along <= length;
}

// In the band of characters, between the angles the renderer stored last.
bool arcHit(const TTextItem& text, int64_t x, int64_t y)
{
    const long double dx = x - text.ZeroX, dy = y - text.ZeroY;
    // The fraction is cut off, so with an outer radius of 100 a distance of 100.9 still counts as
    // inside.
    const auto d = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
    const TArcCache& arc = text.ArcCache;
    if (d < arc.InnerRadius || d > arc.OuterRadius)
        return false;
    const int32_t a = ArcAngle(text, x, y);
    // The two arc kinds keep their angles in opposite order; the swap puts the lower limit first
    // for the test below.
    const auto [low, high] = text.TextType == ttArcUp ? std::pair(arc.StartAngle, arc.EndAngle)
                                                      : std::pair(arc.EndAngle, arc.StartAngle);
    return low <= a && a <= high;
}

bool isArc(const TTextItem& text) { return text.TextType == ttArcUp || text.TextType == ttArcDn; }

TrackZone boxZone(const Box& b, int64_t x, int64_t y)
{
    const int64_t cx = (b.right - b.left) / 2 + b.left, cy = (b.bottom - b.top) / 2 + b.top;
    // The order settles overlaps in small boxes, where the first handle in reach wins. In a box
    // from (0, 0) to (8, 8), the point (4, 0) is the middle of the top edge but yields hzTopLeft.
    const std::pair<TrackZone, std::pair<int64_t, int64_t>> handles[] = {
        {hzTopLeft, {b.left, b.top}},     {hzTopRight, {b.right, b.top}},    {hzTop, {cx, b.top}},
        {hzBottomLeft, {b.left, b.bottom}}, {hzBottomRight, {b.right, b.bottom}}, {hzBottom, {cx, b.bottom}},
        {hzLeft, {b.left, cy}},           {hzRight, {b.right, cy}},
    };
    for (const auto& [zone, point] : handles)
        if (near(x, y, point.first, point.second))
            return zone;
    // Handles have been tried by now, so they win over the body and also reach 5 units outside the
    // box.
    return inside(b, x, y) ? hzMove : hzNone;
}

OutlineShape styleOutline(TDrawStyle style)
{
    switch (style) {
    case dsEllipse: return okEllipse;
    case dsRound: return okRoundRect;
    case dsRect: break;
    }
    // Reached by dsRect and by a style value outside the enum.
    return okRect;
}

}  // namespace

// The casts rely on Kind() naming the item's real class. Images and straight texts leave out their
// edges; shapes and text lists include them.
bool ItemHit(const TLabelItem& item, int64_t x, int64_t y)
{
    switch (item.Kind()) {
    case ikImage: return insideStrict(boxOf(static_cast<const TImageItem&>(item)), x, y);
    case ikShape: return inside(boxOf(static_cast<const TShapeItem&>(item)), x, y);
    case ikTextList: return inside(boxOf(static_cast<const TTextListItem&>(item)), x, y);
    case ikLine: return lineHit(static_cast<const TLineItem&>(item), x, y);
    case ikText: {
        const auto& text = static_cast<const TTextItem&>(item);
        return isArc(text) ? arcHit(text, x, y) : insideStrict(boxOf(text), x, y);
    }
    }
    return false;
}

int ItemAt(const LabelDocument& document, int32_t layer, int64_t x, int64_t y)
{
    // Walks down from the highest index, so of overlapping items the later one is picked; an empty
    // document skips the loop.
    for (int i = document.ItemCount() - 1; i >= 0; --i)
        if (document.Header(i).Layer == layer && ItemHit(document.Item(i), x, y))
            return i;
    return -1;
}

TrackZone HoverZone(const TLabelItem& item, int64_t x, int64_t y)
{
    switch (item.Kind()) {
    case ikImage: return boxZone(boxOf(static_cast<const TImageItem&>(item)), x, y);
    case ikShape: return boxZone(boxOf(static_cast<const TShapeItem&>(item)), x, y);
    case ikTextList: return boxZone(boxOf(static_cast<const TTextListItem&>(item)), x, y);
    case ikLine: {
        const auto& line = static_cast<const TLineItem&>(item);
        // The ends come before the body because their areas overlap it. On a line so short that
        // both are in reach, the start wins.
        if (near(x, y, line.StartPoint.x(), line.StartPoint.y()))
            return hzLineStart;
        if (near(x, y, line.EndPoint.x(), line.EndPoint.y()))
            return hzLineEnd;
        return lineHit(line, x, y) ? hzMove : hzNone;
    }
    case ikText: {
        const auto& text = static_cast<const TTextItem&>(item);
        // Straight texts offer no handles, just the body.
        if (!isArc(text))
            return inside(boxOf(text), x, y) ? hzMove : hzNone;
        if (arcHit(text, x, y))
            return hzMove;
        // The centre is tried after the band, so where the two overlap the text is moved.
        return near(x, y, text.ZeroX, text.ZeroY) ? hzArcCentre : hzNone;
    }
    }
    return hzNone;
}

OutlineShape OutlineOf(const TLabelItem& item)
{
    switch (item.Kind()) {
    case ikImage: return styleOutline(static_cast<const TImageItem&>(item).DrawStyle);
    case ikShape: return styleOutline(static_cast<const TShapeItem&>(item).DrawStyle);
    case ikLine: return okLine;
    case ikTextList: return okRect;
    case ikText:
        switch (static_cast<const TTextItem&>(item).TextType) {
        case ttArcUp: return okArcUp;
        case ttArcDn: return okArcDown;
        default: return okRect;
        }
    }
    return okRect;
}

}  // namespace pendra
