#include "editor/select_tool.h"

#include "controls/cursors.h"
#include "document/editor_document.h"
#include "document/placement_ops.h"
#include "editor/canvas_view.h"
#include "editor/paint_box.h"
#include "editor/track_steps.h"
#include "platform/canvas.h"
#include "render/text_drawing.h"

#include <algorithm>

namespace pendra {

namespace {

QCursor zoneCursor(TrackZone zone)
{
    switch (zone) {
    case hzTopLeft:
    case hzBottomRight: return QCursor(Qt::SizeFDiagCursor);
    case hzTopRight:
    case hzBottomLeft: return QCursor(Qt::SizeBDiagCursor);
    case hzTop:
    case hzBottom: return QCursor(Qt::SizeVerCursor);
    case hzLeft:
    case hzRight: return QCursor(Qt::SizeHorCursor);
    case hzMove: return EditorCursor(EditorCursorKind::OpenHand);
    case hzLineStart:
    case hzLineEnd:
    case hzArcCentre: return EditorCursor(EditorCursorKind::FourWayArrow);
    case hzNone: break;
    }
    return QCursor(Qt::ArrowCursor);
}

bool isArcOutline(OutlineShape shape) { return shape == okArcUp || shape == okArcDown; }

}  // namespace

SelectTool::SelectTool(EditorDocument& document, CanvasView& canvas, ToolHost& host)
    : document_(document), canvas_(canvas), host_(host)
{
}

SelectTool::~SelectTool() = default;

QCursor SelectTool::cursor() const { return QCursor(Qt::ArrowCursor); }

OutlineShape SelectTool::outline() const
{
    const TLabelItem* item = document_.selectedItem();
    return item ? OutlineOf(*item) : okRect;
}

void SelectTool::press(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint p)
{
    // The zone of the selected item under the press decides before the hit test: a press
    // inside it moves it even where another item lies above. Hovering finds it too, but a
    // press may follow the selecting click without a move between them.
    hoverSelected(p);
    if (hitZone_ != hzMove)
        canvas_.toggleMarks();
    downPoint_ = lastPointer_ = p;
    if (hitZone_ == hzNone) {
        const QPoint at = canvas_.toLabel(p);
        document_.select(ItemAt(document_.label(), document_.currentLayer(), at.x(), at.y()));
        canvas_.toggleMarks();
    }
    canvas_.placeRulerMarkers(p);
    host_.SyncControls();
    const TLabelItem* selected = document_.selectedItem();
    if (!selected)
        return;
    tracking_ = true;
    // A press that selected only selects: moving or resizing needs a new press.
    if (hitZone_ == hzNone)
        return;
    dropDraggedArcText();
    if (isArcOutline(OutlineOf(*selected))) {
        draggedArcText_.reset(static_cast<TTextItem*>(selected->Clone().release()));
        canvas_.state().MarkedItem = draggedArcText_.get();
    }
    const TrackRectangle& r = canvas_.state().TrackRect;
    if (hitZone_ == hzMove)
        canvas_.setCursorShape(EditorCursor(EditorCursorKind::ClosedHand));
    else if (hitZone_ == hzArcCentre)
        downPoint_ = QPoint(r.Right, r.Bottom);
    else
        resizeStep(p, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier));
}

void SelectTool::move(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint p)
{
    if (tracking_ && hitZone_ == hzMove)
        moveStep(p, modifiers.testFlag(Qt::ShiftModifier));
    else if (tracking_ && hitZone_ != hzNone)
        resizeStep(p, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier));
    else if (!tracking_ && buttons == Qt::NoButton)
        hoverSelected(p);
}

void SelectTool::release(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint p)
{
    // After Escape the drag is abandoned and the release changes nothing.
    const bool dragged = std::exchange(tracking_, false);
    if (dragged && hitZone_ == hzMove) {
        finishMove(p);
        canvas_.setCursorShape(EditorCursor(EditorCursorKind::OpenHand));
    } else if (dragged && hitZone_ != hzNone) {
        finishResize(p);
    }
    // The press selected the item under the pointer, so the menu acts on it.
    if (button == Qt::RightButton)
        host_.ShowContextMenu(canvas_.paintBox()->mapToGlobal(p));
}

void SelectTool::escape()
{
    tracking_ = false;
    dropDraggedArcText();
    canvas_.paint();
}

void SelectTool::hoverSelected(QPoint p)
{
    hitZone_ = hzNone;
    if (const TLabelItem* item = document_.selectedItem()) {
        const QPoint at = canvas_.toLabel(p);
        hitZone_ = HoverZone(*item, at.x(), at.y());
    }
    canvas_.setCursorShape(zoneCursor(hitZone_));
}

// The marks of an arc text are drawn from its copy, which holds label units; the track
// rectangle keeps the pointer's screen position, so that a slow drag is not held back by
// the rounding to label units and back.
void SelectTool::moveArcText(QPoint corner, std::optional<QPoint> centre)
{
    TTextItem& text = *draggedArcText_;
    canvas_.toggleMarks();
    const QPoint at = canvas_.toLabel(corner);
    text.Left = at.x();
    text.Top = at.y();
    if (centre) {
        const QPoint zero = canvas_.toLabel(*centre);
        text.ZeroX = zero.x();
        text.ZeroY = zero.y();
    }
    Canvas canvas(&measureSurface_, canvas_.state().PixelsPerInch);
    DrawTextItem(text, canvas, false);
    canvas_.toggleMarks();
    TrackRectangle& r = canvas_.state().TrackRect;
    r.Left = corner.x();
    r.Top = corner.y();
    if (centre) {
        r.Right = centre->x();
        r.Bottom = centre->y();
    }
}

void SelectTool::moveStep(QPoint p, bool gridSteps)
{
    const QWidget* box = canvas_.paintBox();
    p = QPoint(std::clamp(p.x(), 0, box->width()), std::clamp(p.y(), 0, box->height()));
    TrackRectangle& r = canvas_.state().TrackRect;
    if (isArcOutline(outline())) {
        TrackRectangle shifted = r;
        ShiftTrackRect(shifted, lastPointer_, p, gridSteps, false, canvas_.state());
        moveArcText(QPoint(shifted.Left, shifted.Top), std::nullopt);
        return;
    }
    canvas_.drawOutline(outline(), r);
    ShiftTrackRect(r, lastPointer_, p, gridSteps, true, canvas_.state());
    canvas_.drawOutline(outline(), r);
}

void SelectTool::resizeStep(QPoint p, bool snap, bool keepShape)
{
    TrackRectangle& r = canvas_.state().TrackRect;
    if (hitZone_ == hzArcCentre) {
        if (snap)
            p = canvas_.snapToGrid(p);
        moveArcText(QPoint(r.Left, r.Top), p);
        return;
    }
    canvas_.drawOutline(outline(), r);
    ResizeTrackRect(r, hitZone_, p, snap, keepShape, canvas_.state());
    canvas_.drawOutline(outline(), r);
}

void SelectTool::dropDraggedArcText()
{
    canvas_.state().MarkedItem = nullptr;
    draggedArcText_.reset();
}

void SelectTool::finishMove(QPoint p)
{
    // The item is where the drag found it: its entry holds that.
    dropDraggedArcText();
    if (p == downPoint_ || !document_.selectedItem()) {
        canvas_.paint();  // takes away the outlines
        return;
    }
    const TrackRectangle& r = canvas_.state().TrackRect;
    document_.change(MoveSelected, canvas_.toLabel({r.Left, r.Top}), canvas_.toLabel({r.Right, r.Bottom}));
}

void SelectTool::finishResize(QPoint p)
{
    dropDraggedArcText();
    if (p == downPoint_ || !document_.selectedItem()) {
        canvas_.paint();
        return;
    }
    const TrackRectangle& r = canvas_.state().TrackRect;
    bool changed = false;
    if (hitZone_ == hzLineStart || hitZone_ == hzLineEnd) {
        const bool start = hitZone_ == hzLineStart;
        changed = document_.change(MoveSelectedLineEnd, start,
                                   canvas_.toLabel(start ? QPoint(r.Left, r.Top) : QPoint(r.Right, r.Bottom)));
    } else if (hitZone_ == hzArcCentre) {
        changed = document_.change(MoveSelectedArcCentre, canvas_.toLabel({r.Right, r.Bottom}));
    } else {
        // The outline normalised: a handle may have been dragged past the other side.
        const QPoint topLeft = canvas_.toLabel({std::min(r.Left, r.Right), std::min(r.Top, r.Bottom)});
        const QPoint bottomRight = canvas_.toLabel({std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)});
        changed = document_.change(ResizeSelected, QRect(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(),
                                                          bottomRight.y() - topLeft.y()));
    }
    if (!changed)
        canvas_.paint();
}

}  // namespace pendra
