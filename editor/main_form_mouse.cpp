// The mouse on the canvas with the select tool: picking an item, the hover zones and their
// cursors, moving and resizing with outlines drawn by inversion, the arc text's drag, the
// pointer read-out and the ruler markers.
#include "controls/cursors.h"
#include "controls/scaler.h"
#include "controls/zp_scroll_box.h"
#include "document/shape_image.h"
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

// Left, Top, Width and Height from a normalised track rectangle.
template <class T>
void takeBox(T& item, const TrackRectangle& r, int32_t zoom)
{
    item.Left = ScreenToLabel(r.Left, zoom);
    item.Top = ScreenToLabel(r.Top, zoom);
    item.Width = ScreenToLabel(r.Right, zoom) - item.Left;
    item.Height = ScreenToLabel(r.Bottom, zoom) - item.Top;
}

template <class T>
void takeCorner(T& item, const TrackRectangle& r, int32_t zoom)
{
    item.Left = ScreenToLabel(r.Left, zoom);
    item.Top = ScreenToLabel(r.Top, zoom);
}

// Runs f on the item as its own class, for every kind placed by its corner (not lines).
template <class F>
void asPlaced(TLabelItem& item, F&& f)
{
    switch (item.Kind()) {
    case ikImage: f(static_cast<TImageItem&>(item)); break;
    case ikShape: f(static_cast<TShapeItem&>(item)); break;
    case ikText: f(static_cast<TTextItem&>(item)); break;
    case ikTextList: f(static_cast<TTextListItem&>(item)); break;
    case ikLine: break;
    }
}

// The entries of a move and of a resize by the handles, by item kind.
constexpr std::array<UndoKind, 5> kMoveUndo = {ukImageMove, ukLineMove, ukShapeMove, ukTextMove, ukTextListMove};
constexpr std::array<UndoKind, 5> kResizeUndo = {ukImageResize, 0, ukShapeResize, 0, ukTextListResize};

}  // namespace

OutlineShape TMainForm::OutlineKind() const
{
    const int i = Document.SelectedIndex;
    return i >= 0 && i < Document.ItemCount() ? OutlineOf(Document.Item(i)) : okRect;
}

QPoint TMainForm::SnapToGrid(QPoint p) const { return pendra::SnapToGrid(p, View); }

void TMainForm::ToggleSelectionMarks()
{
    if (PaintBox1->Surface.isNull())
        return;
    Canvas canvas(&PaintBox1->Surface, View.PixelsPerInch);
    pendra::ToggleSelectionMarks(canvas, Document, View);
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
    if (View.CurrentTool == tkSelect && Document.SelectedIndex >= 0)
        p = QPoint(View.TrackRect.Left, View.TrackRect.Top);
    HorzScaler->setPosition(p.x() - CanvasPanel->horizontalScrollBar()->value() + HorzScaler->offSet());
    VertScaler->setPosition(p.y() - CanvasPanel->verticalScrollBar()->value() + VertScaler->offSet());
}

void TMainForm::RulerMarkersOff()
{
    if (View.CurrentTool == tkSelect && Document.SelectedIndex >= 0)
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
        Document.SelectedIndex = ItemAt(Document, Document.CurrentLayer, ScreenToLabel(X, View.ZoomPercent),
                                        ScreenToLabel(Y, View.ZoomPercent));
        ToggleSelectionMarks();
    }
    PlaceRulerMarkers(p);
    SyncControls();
    const int i = Document.SelectedIndex;
    if (i < 0 || i >= Document.ItemCount())
        return;
    Tracking = true;
    // A press that selected only selects: moving or resizing needs a new press.
    if (HitZone == hzNone)
        return;
    arcDragStart_ = {};
    if (auto* text = dynamic_cast<const TTextItem*>(&Document.Item(i)))
        arcDragStart_ = {i, text->Left, text->Top, text->ZeroX, text->ZeroY, text->ArcCache};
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
    Document.SelectedIndex = -1;
}

void TMainForm::HoverSelected(QPoint p)
{
    HitZone = hzNone;
    const int i = Document.SelectedIndex;
    if (i >= 0 && i < Document.ItemCount())
        HitZone = HoverZone(Document.Item(i), ScreenToLabel(p.x(), View.ZoomPercent),
                            ScreenToLabel(p.y(), View.ZoomPercent));
    PaintBox1->setCursor(zoneCursor(HitZone));
}

void TMainForm::DrawOutline()
{
    DrawTrackOutline(PaintBox1->Surface, OutlineKind(), View.TrackRect);
    PaintBox1->update(TrackOutlineBounds(View.TrackRect));
}

void TMainForm::MeasureArcText()
{
    Canvas canvas(&measureSurface_, View.PixelsPerInch);
    DrawTextItem(Document.ItemAs<TTextItem>(Document.SelectedIndex), canvas, false);
}

// The marks of an arc text are drawn from the item, which holds label units; the track
// rectangle keeps the pointer's screen position, so that a slow drag is not held back by
// the rounding to label units and back.
void TMainForm::MoveArcText(QPoint corner, std::optional<QPoint> centre)
{
    auto& text = Document.ItemAs<TTextItem>(Document.SelectedIndex);
    ToggleSelectionMarks();
    text.Left = ScreenToLabel(corner.x(), View.ZoomPercent);
    text.Top = ScreenToLabel(corner.y(), View.ZoomPercent);
    if (centre) {
        text.ZeroX = ScreenToLabel(centre->x(), View.ZoomPercent);
        text.ZeroY = ScreenToLabel(centre->y(), View.ZoomPercent);
    }
    MeasureArcText();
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

void TMainForm::RestoreDraggedArcText()
{
    const ArcDragStart start = std::exchange(arcDragStart_, {});
    if (start.index < 0 || start.index >= Document.ItemCount() || Document.Item(start.index).Kind() != ikText)
        return;
    auto& text = Document.ItemAs<TTextItem>(start.index);
    text.Left = start.Left;
    text.Top = start.Top;
    text.ZeroX = start.ZeroX;
    text.ZeroY = start.ZeroY;
    text.ArcCache = start.ArcCache;
}

void TMainForm::AbandonTracking()
{
    Tracking = false;
    RestoreDraggedArcText();
    PaintCanvas();
}

void TMainForm::FinishMove(QPoint p)
{
    // The item goes back to where the drag found it: the undo entry holds that.
    RestoreDraggedArcText();
    const int i = Document.SelectedIndex;
    if (p == DownPoint || i < 0 || i >= Document.ItemCount()) {
        PaintCanvas();  // takes away the outlines
        return;
    }
    const TrackRectangle& r = View.TrackRect;
    const int32_t zoom = View.ZoomPercent;
    TLabelItem& item = Document.Item(i);
    Document.Undo.PushPropertyUndo(kMoveUndo.at(item.Kind()), i);
    if (auto* line = dynamic_cast<TLineItem*>(&item)) {
        line->StartPoint = QPoint(ScreenToLabel(r.Left, zoom), ScreenToLabel(r.Top, zoom));
        line->EndPoint = QPoint(ScreenToLabel(r.Right, zoom), ScreenToLabel(r.Bottom, zoom));
    } else {
        asPlaced(item, [&](auto& placed) { takeCorner(placed, r, zoom); });
    }
    Document.Undo.UndoChanged(true);
    RefreshCanvas();
}

void TMainForm::FinishResize(QPoint p)
{
    RestoreDraggedArcText();
    const int i = Document.SelectedIndex;
    if (p == DownPoint || i < 0 || i >= Document.ItemCount()) {
        PaintCanvas();
        return;
    }
    TrackRectangle r = View.TrackRect;
    const int32_t zoom = View.ZoomPercent;
    TLabelItem& item = Document.Item(i);
    const ItemKind kind = item.Kind();
    if (kind == ikImage || kind == ikShape || kind == ikTextList) {
        r = {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
             std::max(r.Top, r.Bottom)};
        Document.Undo.PushPropertyUndo(kResizeUndo.at(kind), i);
        asPlaced(item, [&](auto& placed) { takeBox(placed, r, zoom); });
        if (auto* shape = dynamic_cast<TShapeItem*>(&item))
            PrepareShapeImage(*shape);
    } else if (kind == ikLine && HitZone == hzLineStart) {
        Document.Undo.PushPropertyUndo(ukLineStart, i);
        static_cast<TLineItem&>(item).StartPoint = QPoint(ScreenToLabel(r.Left, zoom), ScreenToLabel(r.Top, zoom));
    } else if (kind == ikLine && HitZone == hzLineEnd) {
        Document.Undo.PushPropertyUndo(ukLineEnd, i);
        static_cast<TLineItem&>(item).EndPoint = QPoint(ScreenToLabel(r.Right, zoom), ScreenToLabel(r.Bottom, zoom));
    } else if (kind == ikText && HitZone == hzArcCentre) {
        Document.Undo.PushPropertyUndo(ukTextZero, i);
        auto& text = static_cast<TTextItem&>(item);
        text.ZeroX = ScreenToLabel(r.Right, zoom);
        text.ZeroY = ScreenToLabel(r.Bottom, zoom);
    } else {
        PaintCanvas();
        return;
    }
    Document.Undo.UndoChanged(true);
    RefreshCanvas();
}

}  // namespace pendra
