#pragma once
// Moving and resizing the selected item, as the select tool finishes a drag: each pushes the
// entry of the item's kind holding where it was, changes it (a shape's prepared picture is
// rebuilt after a resize), runs UndoChanged(true) and returns true. Positions are in label
// units. An item of a kind the change does not apply to, or no selection, changes nothing.
#include "document/label_document.h"

#include <QPoint>
#include <QRect>

namespace pendra {

// A line's ends to `start` and `end`; any other item's top-left corner to `start`.
bool MoveSelected(LabelDocument& document, QPoint start, QPoint end);
// An image's, a shape's or a multi-line text's bounds.
bool ResizeSelected(LabelDocument& document, const QRect& bounds);
// One end of a line: its start point, or else its end point.
bool MoveSelectedLineEnd(LabelDocument& document, bool startPoint, QPoint p);
// The centre of a text laid on an arc.
bool MoveSelectedArcCentre(LabelDocument& document, QPoint centre);

}  // namespace pendra
