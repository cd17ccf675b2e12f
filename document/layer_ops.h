#pragma once
// Layers and the stacking order: adding, deleting and renaming layers, their visibility,
// moving the selected item to another layer or to another place in the drawing order.
// Every change pushes its undo entry and runs UndoChanged(true); the window repaints.
#include "document/label_document.h"

#include <QString>
#include <string>

namespace pendra {

// The name the add dialog offers: "ﾚｲﾔ" and the number of layers (CP932).
std::string NewLayerName(const LabelDocument& document);
// Appends a visible layer that becomes current; an empty name changes nothing. In a layer
// name (here and in renaming) CR, LF and NUL become spaces: the label file keeps one a line.
bool AddLayer(LabelDocument& document, const std::string& name);

// The refusal shown when the current layer is the base layer ("【ﾍﾞｰｽﾚｲﾔ】は削除できません"),
// or an empty text when it may be deleted; and the question asked before deleting.
QString LayerDeleteRefusal(const LabelDocument& document);
QString LayerDeleteQuestion();
// Deletes the current layer and its items (one delete entry for each, newest index
// first, then the layer's own entry); the layers above keep their items. The base layer
// is never deleted.
bool DeleteCurrentLayer(LabelDocument& document);

// Renames the current layer, which becomes visible; an empty name changes nothing.
bool RenameCurrentLayer(LabelDocument& document, const std::string& name);
// Visibility records nothing and does not mark the document modified.
void SetAllLayersVisible(LabelDocument& document, bool visible);
// A row of the layer list chosen: it becomes current, and nothing stays selected.
void ChooseLayer(LabelDocument& document, int row);

// Puts the selected item on `layer` (held within the layers), keeping its place.
bool MoveSelectedToLayer(LabelDocument& document, int layer);

enum class StackMove { ToFront, OneForward, OneBackward, ToBack };
// Moves the selected item (with its header) in the drawing order; it stays selected.
bool MoveSelectedInStack(LabelDocument& document, StackMove move);

// The rows themselves, for undo and redo: removing a row that holds no item (but the base
// layer; items above it move down one, staying on their layers), and putting a deleted row
// back at its index, visible (items at or above it move up one first; it becomes current).
void DeleteLayerRow(LabelDocument& document, int index);
void RestoreLayerRow(LabelDocument& document, int index, const std::string& name);

}  // namespace pendra
