// The mouse on the canvas with the select tool: picking an item, the hover zones and their
// cursors, moving and resizing with outlines drawn by inversion, the arc text's drag, the
// pointer read-out and the ruler markers.
#include "controls/cursors.h"
#include "controls/scaler.h"
#include "controls/zp_scroll_box.h"
#include "document/placement_ops.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"
#include "editor/track_steps.h"
#include "platform/canvas.h"
#include "render/label_canvas.h"
#include "render/text_drawing.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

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
    case hzMove: return EditorCursor(3);
    case hzLineStart:
    case hzLineEnd:
    case hzArcCentre: return EditorCursor(5);
    case hzNone: break;
    }
    return QCursor(Qt::ArrowCursor);
}

bool isArcOutline(OutlineShape shape) { return shape == okArcUp || shape == okArcDown; }

QPoint toLabel(int32_t x, int32_t y, int32_t zoom) { return {ScreenToLabel(x, zoom), ScreenToLabel(y, zoom)}; }

}  // namespace

OutlineShape TMainForm::OutlineKind() const
{
    const TLabelItem* item = document_.selectedItem();
    return item ? OutlineOf(*item) : okRect;
}

QPoint TMainForm::SnapToGrid(QPoint p) const { return pendra::SnapToGrid(p, View); }

void TMainForm::ToggleSelectionMarks()
{
    if (PaintBox1->Surface.isNull())
        return;
    Canvas canvas(&PaintBox1->Surface, View.PixelsPerInch);
    pendra::ToggleSelectionMarks(canvas, Label(), View);
    PaintBox1->update();
}

void TMainForm::ShowPointer(QPoint p)
{
    StatusPanels[0]->setText(QString::asprintf("%.5d:%.5d", ScreenToLabel(p.x(), View.ZoomPercent),
                                               ScreenToLabel(p.y(), View.ZoomPercent)));
}

// The markers show the selected item's top-left corner, or else the pointer, in the
// rulers' own coordinates.
void TMainForm::PlaceRulerMarkers(QPoint p)
{
    if (View.CurrentTool == tkSelect && document_.selectedIndex() >= 0)
        p = QPoint(View.TrackRect.Left, View.TrackRect.Top);
    HorzScaler->setPosition(p.x() - CanvasPanel->horizontalScrollBar()->value() + HorzScaler->offSet());
    VertScaler->setPosition(p.y() - CanvasPanel->verticalScrollBar()->value() + VertScaler->offSet());
}

void TMainForm::RulerMarkersOff()
{
    if (View.CurrentTool == tkSelect && document_.selectedIndex() >= 0)
        return;
    HorzScaler->setPosition(TScaler::kOffControl);
    VertScaler->setPosition(TScaler::kOffControl);
}

void TMainForm::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // The creation tools act on the release.
    if (View.CurrentTool != tkSelect)
        return;
    const QPoint p(X, Y);
    // The zone of the selected item under the press decides before the hit test: a press
    // inside it moves it even where another item lies above. Hovering finds it too, but a
    // press may follow the selecting click without a move between them.
    HoverSelected(p);
    if (HitZone != hzMove)
        ToggleSelectionMarks();
    DownPoint = LastPointer = p;
    if (HitZone == hzNone) {
        document_.select(ItemAt(Label(), document_.currentLayer(), ScreenToLabel(X, View.ZoomPercent),
                                ScreenToLabel(Y, View.ZoomPercent)));
        ToggleSelectionMarks();
    }
    PlaceRulerMarkers(p);
    SyncControls();
    const TLabelItem* selected = document_.selectedItem();
    if (!selected)
        return;
    Tracking = true;
    // A press that selected only selects: moving or resizing needs a new press.
    if (HitZone == hzNone)
        return;
    DropDraggedArcText();
    if (isArcOutline(OutlineOf(*selected))) {
        draggedArcText_.reset(static_cast<TTextItem*>(selected->Clone().release()));
        View.MarkedItem = draggedArcText_.get();
    }
    if (HitZone == hzMove)
        PaintBox1->setCursor(EditorCursor(6));
    else if (HitZone == hzArcCentre)
        DownPoint = QPoint(View.TrackRect.Right, View.TrackRect.Bottom);
    else
        ResizeStep(p, Shift.testFlag(Qt::ShiftModifier), Shift.testFlag(Qt::ControlModifier));
}

void TMainForm::PaintBox1MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const QPoint p(X, Y);
    ShowPointer(p);
    if (View.CurrentTool == tkSelect) {
        if (Tracking && HitZone == hzMove)
            MoveStep(p, Shift.testFlag(Qt::ShiftModifier));
        else if (Tracking && HitZone != hzNone)
            ResizeStep(p, Shift.testFlag(Qt::ShiftModifier), Shift.testFlag(Qt::ControlModifier));
        else if (!Tracking && Buttons == Qt::NoButton)
            HoverSelected(p);
    } else if (Tracking) {
        RubberBandMove(p, Shift);
    }
    PlaceRulerMarkers(p);
}

void TMainForm::PaintBox1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (View.CurrentTool != tkSelect) {
        CreationToolUp(Button, Shift, QPoint(X, Y));
        return;
    }
    // After Escape the drag is abandoned and the release changes nothing.
    const bool dragged = Tracking;
    Tracking = false;
    if (dragged && HitZone == hzMove) {
        FinishMove(QPoint(X, Y));
        PaintBox1->setCursor(EditorCursor(3));
    } else if (dragged && HitZone != hzNone) {
        FinishResize(QPoint(X, Y));
    }
    // The press selected the item under the pointer, so the menu acts on it.
    if (Button == Qt::RightButton)
        PopupMenu1->popup(PaintBox1->mapToGlobal(QPoint(X, Y)));
}

void TMainForm::CanvasPanelMouseDown()
{
    ToggleSelectionMarks();
    document_.select(-1);
}

void TMainForm::HoverSelected(QPoint p)
{
    HitZone = hzNone;
    if (const TLabelItem* item = document_.selectedItem())
        HitZone = HoverZone(*item, ScreenToLabel(p.x(), View.ZoomPercent), ScreenToLabel(p.y(), View.ZoomPercent));
    PaintBox1->setCursor(zoneCursor(HitZone));
}

void TMainForm::DrawOutline()
{
    DrawTrackOutline(PaintBox1->Surface, OutlineKind(), View.TrackRect);
    PaintBox1->update(TrackOutlineBounds(View.TrackRect));
}

// The marks of an arc text are drawn from its copy, which holds label units; the track
// rectangle keeps the pointer's screen position, so that a slow drag is not held back by
// the rounding to label units and back.
void TMainForm::MoveArcText(QPoint corner, std::optional<QPoint> centre)
{
    TTextItem& text = *draggedArcText_;
    ToggleSelectionMarks();
    text.Left = ScreenToLabel(corner.x(), View.ZoomPercent);
    text.Top = ScreenToLabel(corner.y(), View.ZoomPercent);
    if (centre) {
        text.ZeroX = ScreenToLabel(centre->x(), View.ZoomPercent);
        text.ZeroY = ScreenToLabel(centre->y(), View.ZoomPercent);
    }
    Canvas canvas(&measureSurface_, View.PixelsPerInch);
    DrawTextItem(text, canvas, false);
    ToggleSelectionMarks();
    View.TrackRect.Left = corner.x();
    View.TrackRect.Top = corner.y();
    if (centre) {
        View.TrackRect.Right = centre->x();
        View.TrackRect.Bottom = centre->y();
    }
}

void TMainForm::MoveStep(QPoint p, bool gridSteps)
{
    p = QPoint(std::clamp(p.x(), 0, PaintBox1->width()), std::clamp(p.y(), 0, PaintBox1->height()));
    if (isArcOutline(OutlineKind())) {
        TrackRectangle r = View.TrackRect;
        ShiftTrackRect(r, LastPointer, p, gridSteps, false, View);
        MoveArcText(QPoint(r.Left, r.Top), std::nullopt);
        return;
    }
    DrawOutline();
    ShiftTrackRect(View.TrackRect, LastPointer, p, gridSteps, true, View);
    DrawOutline();
}

void TMainForm::ResizeStep(QPoint p, bool snap, bool keepShape)
{
    if (HitZone == hzArcCentre) {
        if (snap)
            p = SnapToGrid(p);
        MoveArcText(QPoint(View.TrackRect.Left, View.TrackRect.Top), p);
        return;
    }
    DrawOutline();
    ResizeTrackRect(View.TrackRect, HitZone, p, snap, keepShape, View);
    DrawOutline();
}

void TMainForm::DropDraggedArcText()
{
    View.MarkedItem = nullptr;
    draggedArcText_.reset();
}

void TMainForm::AbandonTracking()
{
    Tracking = false;
    DropDraggedArcText();
    PaintCanvas();
}

void TMainForm::FinishMove(QPoint p)
{
    // The item is where the drag found it: its entry holds that.
    DropDraggedArcText();
    if (p == DownPoint || !document_.selectedItem()) {
        PaintCanvas();  // takes away the outlines
        return;
    }
    const TrackRectangle& r = View.TrackRect;
    const int32_t zoom = View.ZoomPercent;
    document_.change(MoveSelected, toLabel(r.Left, r.Top, zoom), toLabel(r.Right, r.Bottom, zoom));
}

void TMainForm::FinishResize(QPoint p)
{
    DropDraggedArcText();
    const TLabelItem* item = document_.selectedItem();
    if (p == DownPoint || !item) {
        PaintCanvas();
        return;
    }
    const TrackRectangle& r = View.TrackRect;
    const int32_t zoom = View.ZoomPercent;
    bool changed = false;
    if (HitZone == hzLineStart || HitZone == hzLineEnd) {
        const bool start = HitZone == hzLineStart;
        changed = document_.change(MoveSelectedLineEnd, start,
                                   start ? toLabel(r.Left, r.Top, zoom) : toLabel(r.Right, r.Bottom, zoom));
    } else if (HitZone == hzArcCentre) {
        changed = document_.change(MoveSelectedArcCentre, toLabel(r.Right, r.Bottom, zoom));
    } else {
        // The outline normalised: the handle may have been dragged past the other side.
        const QPoint topLeft = toLabel(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), zoom);
        const QPoint bottomRight = toLabel(std::max(r.Left, r.Right), std::max(r.Top, r.Bottom), zoom);
        changed = document_.change(ResizeSelected, QRect(topLeft, QSize(bottomRight.x() - topLeft.x(),
                                                                       bottomRight.y() - topLeft.y())));
    }
    if (!changed)
        PaintCanvas();
}

}  // namespace pendra
