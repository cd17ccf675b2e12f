#pragma once
// The application's six cursors, drawn at start-up: 1 a thin cross, 2 a dropper, 3 an open
// hand, 4 a text cursor in a dashed box, 5 a four-way arrow, 6 a closed hand.
#include <QCursor>

namespace pendra {

constexpr int kCursorCount = 6;

// Cursor `number` (1 to 6); any other number gives the arrow.
QCursor EditorCursor(int number);

}  // namespace pendra
