/*
 * Applies a finished drag to the selected item as one undoable step. Each operation first checks
 * that there is a selection of a kind it can change, then goes through recordAndChange, which
 * pushes the undo entry, changes the item and reports the change. A refusal therefore returns
 * before anything is recorded.
 */
#include "document/placement_ops.h"

#include "document/edit_ops.h"
#include "document/shape_image.h"

#include <array>

namespace pendra {

namespace {

// The entries of a move and of a resize by the handles, by item kind.
constexpr std::array<UndoKind, 5> kMoveUndo = {ukImageMove, ukLineMove, ukShapeMove, ukTextMove, ukTextListMove};

// Runs f on the selected item as its own class, for the kinds placed by a corner.
template <class F>
bool withPlaced(TLabelItem& item, F&& f)
{
    // The generic callback is compiled once for each class, so it can use Left, Top, Width and
    // Height without the base class having them. A line has two end points instead and is left to
    // the caller.
    switch (item.Kind()) {
    case ikImage: f(static_cast<TImageItem&>(item)); return true;
    case ikShape: f(static_cast<TShapeItem&>(item)); return true;
    case ikText: f(static_cast<TTextItem&>(item)); return true;
    case ikTextList: f(static_cast<TTextListItem&>(item)); return true;
    case ikLine: break;
    }
    return false;
}

// Pushes the entry of `kind` for the selected item, lets `apply` change it and marks the
// document modified.
template <class F>
bool recordAndChange(LabelDocument& d, UndoKind kind, F&& apply)
{
    // The entry has to be pushed before apply runs, because it holds the value about to be
    // overwritten.
    d.Undo.PushPropertyUndo(kind, d.SelectedIndex);
    apply(d.Item(d.SelectedIndex));
    d.Undo.UndoChanged(true);
    return true;
}

}  // namespace

bool MoveSelected(LabelDocument& d, QPoint start, QPoint end)
{
    if (!HasSelection(d))
        return false;
    // The item kind is the index into kMoveUndo, so that array must stay in the order of the
    // ItemKind values.
    return recordAndChange(d, kMoveUndo.at(d.Item(d.SelectedIndex).Kind()), [&](TLabelItem& item) {
        if (auto* line = dynamic_cast<TLineItem*>(&item)) {
            line->StartPoint = start;
            line->EndPoint = end;
            return;
        }
        withPlaced(item, [&](auto& placed) {
            placed.Left = start.x();
            placed.Top = start.y();
        });
    });
}

bool ResizeSelected(LabelDocument& d, const QRect& bounds)
{
    if (!HasSelection(d))
        return false;
    // A placeholder: each kind either replaces it or returns before an entry is pushed.
    UndoKind kind = 0;
    switch (d.Item(d.SelectedIndex).Kind()) {
    case ikImage: kind = ukImageResize; break;
    case ikShape: kind = ukShapeResize; break;
    case ikTextList: kind = ukTextListResize; break;
    case ikLine:
    case ikText: return false;
    }
    return recordAndChange(d, kind, [&](TLabelItem& item) {
        withPlaced(item, [&](auto& placed) {
            // QRect(10, 20, 30, 40) gives Left 10, Top 20, Width 30 and Height 40; its right()
            // would be 39, so the width is not taken from the edges.
            placed.Left = bounds.x();
            placed.Top = bounds.y();
            placed.Width = bounds.width();
            placed.Height = bounds.height();
        });
        // Comes after the new Width and Height are set, since the picture is built at that size.
        if (auto* shape = dynamic_cast<TShapeItem*>(&item))
            PrepareShapeImage(*shape);
    });
}

bool MoveSelectedLineEnd(LabelDocument& d, bool startPoint, QPoint p)
{
    // The selection is tested first, as Item needs a valid index; the kind test is what permits
    // the static_cast below.
    if (!HasSelection(d) || d.Item(d.SelectedIndex).Kind() != ikLine)
        return false;
    return recordAndChange(d, startPoint ? ukLineStart : ukLineEnd, [&](TLabelItem& item) {
        auto& line = static_cast<TLineItem&>(item);
        (startPoint ? line.StartPoint : line.EndPoint) = p;
    });
}

bool MoveSelectedArcCentre(LabelDocument& d, QPoint centre)
{
    if (!HasSelection(d) || d.Item(d.SelectedIndex).Kind() != ikText)
        return false;
    return recordAndChange(d, ukTextZero, [&](TLabelItem& item) {
        auto& text = static_cast<TTextItem&>(item);
        text.ZeroX = centre.x();
        text.ZeroY = centre.y();
    });
}

}  // namespace pendra
