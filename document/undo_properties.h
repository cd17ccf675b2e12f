#pragma once
// The entries that write a value back into a property: for each such kind, how the value
// that a change is about to replace is taken, and how undo puts it back.
#include "document/undo_history.h"

namespace pendra {

struct PropertyUndo {
    UndoSnapshot (*capture)(const LabelDocument& document, int index);
    void (*restore)(LabelDocument& document, int index, const UndoSnapshot& snapshot);
};

// Null for the kinds whose snapshot is no property value (insertions, deletions, the
// rotation, stacking order and layer rows).
const PropertyUndo* FindPropertyUndo(UndoKind kind);

}  // namespace pendra
