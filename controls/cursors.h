#pragma once
// The application's six cursors, drawn at start-up, by the numbers they are registered
// under (the resources "CURSOR1" to "CURSOR6").
#include <QCursor>

namespace pendra {

enum class EditorCursorKind {
    Cross = 1,         // a thin cross: the line, shape and multi-line text tools
    Dropper = 2,       // the colour palette
    OpenHand = 3,      // over the selected item's body, and after its move
    TextBox = 4,       // a text cursor in a dashed box: the text tool
    FourWayArrow = 5,  // a line's end or an arc text's centre
    ClosedHand = 6,    // moving the selected item
};

QCursor EditorCursor(EditorCursorKind kind);

}  // namespace pendra
