#pragma once
// What an undo entry holds: its record (the kind of change, on which item or layer) and its
// snapshot (the value the change replaced, or for a redo entry the value the undo replaced).
#include "document/items.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace pendra {

// One of the 60 kinds of entry, by its number (undo_kinds.h).
using UndoKind = uint8_t;

struct UndoRecord {
    UndoKind Kind = 0;
    int32_t Index = 0;  // the item's index, or the layer's; unused by background and layer addition
};

// Left, top, width, height.
struct UndoRect {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
struct UndoPoints {
    QPoint Start, End;
};

// What a deleted shape keeps beside its own copy.
struct ShapeRecord {
    int32_t Angle = 0, Left = 0, Top = 0, Width = 0, Height = 0;
    Color S_Color = 0, E_Color = 0;
    int32_t PenWidth = 0;
    uint8_t PenStyle = 0, DrawType = 0, DrawStyle = 0, Scan = 0;
    int32_t Layer = 0;
};

struct TLayerCode {
    int32_t Index = 0;
    std::string Name;  // CP932
};

// An item as it was taken out of the document, with its layer: what undoing an insertion
// keeps, so that redoing it puts back the very item (its Tag and prepared picture too).
struct RemovedItem {
    std::unique_ptr<TLabelItem> Item;
    int32_t Layer = 0;
};

// The snapshot of one entry, in the form its kind fixes (undo_kinds.h): an int32, a point,
// a rectangle, two points, a byte, a text, a picture, a copy of an item (its Tag holding
// its layer), a shape record or a layer code; a redo entry of an insertion holds the
// removed item.
using UndoSnapshot = std::variant<int32_t, QPoint, UndoRect, UndoPoints, uint8_t, std::string, Picture,
                                  std::unique_ptr<TLabelItem>, ShapeRecord, TLayerCode, RemovedItem>;

// The forms of the snapshots of undo entries. A turned picture's entry holds the turn's
// code for a bitmap and the picture as it was for any other format, or after a redo.
enum class SnapshotForm : uint8_t { Int32, Point, Rectangle, TwoPoints, Byte, Text, Picture, ItemCopy, Shape, LayerCode, Turn };

}  // namespace pendra
