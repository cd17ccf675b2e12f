/*
 * Turns two mouse releases into a line, a shape or a multi-line text. The first release anchors
 * TrackRect in the canvas state, moves stretch it, and the second hands it to makeItem, which
 * inserts the item through a document change. Left and Top hold the fixed corner and Right and
 * Bottom the free one, so the rectangle may run backwards until makeItem sorts its sides.
 */
#include "editor/rubber_band_tool.h"

#include "controls/cursors.h"
#include "document/edit_ops.h"
#include "document/editor_document.h"
#include "editor/canvas_view.h"
#include "editor/new_items.h"
#include "editor/track_steps.h"

#include <algorithm>
#include <cstdlib>

namespace pendra {

OutlineShape RubberBandFigure(ToolKind tool)
{
    switch (tool) {
    case tkLine: return okLine;
    case tkEllipse: return okEllipse;
    case tkRoundRect: return okRoundRect;
    default: return okRect;
    }
}

QPoint RubberBandPoint(QPoint p, QPoint start, ToolKind tool, bool snap, bool constrain,
                       const EditorCanvasState& view)
{
    // Snapping comes first, so the constraint measures from the snapped point; a coordinate taken
    // from `start` may still lie off the grid.
    if (snap)
        p = SnapToGrid(p, view);
    if (!constrain)
        return p;
    const int dx = std::abs(p.x() - start.x());
    const int dy = std::abs(p.y() - start.y());
    // From (10,10), a pointer at (50,30) gives dx 40 and dy 20: the line ends level at (50,10). A
    // tie goes upright.
    if (tool == tkLine)
        return dy < dx ? QPoint(p.x(), start.y()) : QPoint(start.x(), p.y());
    // The longer side sets the square: from (10,10), the pointer (50,30) becomes (50,50), and
    // (50,0) becomes (50,-30).
    if (dy < dx)
        return QPoint(p.x(), p.y() >= start.y() ? start.y() + dx : start.y() - dx);
    return QPoint(p.x() >= start.x() ? start.x() + dy : start.x() - dy, p.y());
}

QCursor RubberBandTool::cursor() const { return EditorCursor(EditorCursorKind::Cross); }

void RubberBandTool::drawRubberBand()
{
    const EditorCanvasState& view = canvas_.state();
    canvas_.drawOutline(RubberBandFigure(view.CurrentTool), view.TrackRect);
}

void RubberBandTool::move(Qt::MouseButtons, Qt::KeyboardModifiers modifiers, QPoint p)
{
    if (!tracking_)
        return;
    EditorCanvasState& view = canvas_.state();
    TrackRectangle& r = view.TrackRect;
    const QPoint end = RubberBandPoint(p, QPoint(r.Left, r.Top), view.CurrentTool,
                                       modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier), view);
    // Inverting twice restores the pixels, so the old outline is drawn again before r changes.
    drawRubberBand();
    r.Right = end.x();
    r.Bottom = end.y();
    drawRubberBand();
}

void RubberBandTool::escape()
{
    // With tracking off, the next release starts a new band.
    tracking_ = false;
    canvas_.paint();
}

void RubberBandTool::released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p)
{
    TrackRectangle& r = canvas_.state().TrackRect;
    if (!tracking_) {
        tracking_ = true;
        r = {p.x(), p.y(), p.x(), p.y()};
        // The start point drawn too, so that every later step erases exactly what it drew.
        drawRubberBand();
        return;
    }
    tracking_ = false;
    if (button == Qt::RightButton && !modifiers.testFlag(Qt::ShiftModifier)) {
        r.Right = p.x();
        r.Bottom = p.y();
    }
    if (!makeItem())
        canvas_.paint();  // takes the rubber band away
}

bool RubberBandTool::makeItem()
{
    const TrackRectangle& r = canvas_.state().TrackRect;
    const bool sameX = r.Left == r.Right, sameY = r.Top == r.Bottom;
    // The rectangle between the two corners in label units, left and top first.
    const QPoint topLeft = canvas_.toLabel({std::min(r.Left, r.Right), std::min(r.Top, r.Bottom)});
    const QPoint bottomRight = canvas_.toLabel({std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)});
    // Built from width and height, because QRect's two-point constructor counts both corners: 10
    // to 30 must give 20, not 21.
    const QRect box(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
    const ToolSettings s = host_.CurrentSettings();
    switch (canvas_.state().CurrentTool) {
    case tkLine:
        // A level or upright line is kept; only a single point makes none.
        if (sameX && sameY)
            return false;
        host_.ReturnToSelect(document_.change(
            InsertNewItem, NewLineItem(s, canvas_.toLabel({r.Left, r.Top}), canvas_.toLabel({r.Right, r.Bottom}))));
        return true;
    case tkRect:
    case tkEllipse:
    case tkRoundRect:
        if (sameX && sameY)
            return false;
        host_.ReturnToSelect(document_.change(InsertNewItem, NewShapeItem(s, box)));
        return true;
    case tkMultiText: {
        // Text needs an extent both ways, unlike the shapes above.
        if (sameX || sameY)
            return false;
        const std::optional<QStringList> lines = host_.AskLines({}, s.TextType != ttHorizone);
        if (!lines)
            return false;
        host_.ReturnToSelect(
            document_.change(InsertNewItem, NewTextListItem(s, *lines, box, canvas_.state().PixelsPerInch)));
        return true;
    }
    default: return false;
    }
}

}  // namespace pendra
