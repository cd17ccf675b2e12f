#pragma once
// The undo history of a label document: two parallel lists, the records (what kind of
// change, on which item or layer) and the snapshots (the value the change replaced), and
// the saved-state mark. There is no redo. The document holds one history for its whole life.
#include "document/items.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pendra {

class LabelDocument;

// The 60 kinds of entry, by their numbers.
using UndoKind = uint8_t;
constexpr int kUndoKindCount = 60;

enum : UndoKind {
    ukImageInsert = 0, ukImageMove = 1, ukImageResize = 2, ukImagePicture = 3, ukImageDrawStyle = 4,
    ukImageScan = 5, ukImageTransform = 6, ukImageDelete = 7,
    ukTextInsert = 8, ukTextMove = 9, ukTextText = 10, ukTextType = 11, ukTextColor = 12, ukTextEndColor = 13,
    ukTextFontName = 14, ukTextFontSize = 15, ukTextStyle = 16, ukTextPitch = 17, ukTextPenWidth = 18,
    ukTextZero = 19, ukTextDelete = 20,
    ukTextListInsert = 21, ukTextListMove = 22, ukTextListResize = 23, ukTextListLines = 24,
    ukTextListVertical = 25, ukTextListColor = 26, ukTextListFontName = 27, ukTextListFontSize = 28,
    ukTextListFontStyle = 29, ukTextListCharPitch = 30, ukTextListLinePitch = 31, ukTextListDelete = 32,
    ukLineInsert = 33, ukLineMove = 34, ukLineStart = 35, ukLineEnd = 36, ukLinePenWidth = 37,
    ukLinePenColor = 38, ukLinePenStyle = 39, ukLineDelete = 40,
    ukShapeInsert = 41, ukShapeMove = 42, ukShapeResize = 43, ukShapeColor = 44, ukShapeEndColor = 45,
    ukShapeDrawStyle = 46, ukShapeDrawType = 47, ukShapeScan = 48, ukShapePenWidth = 49,
    ukShapePenStyle = 50, ukShapeDelete = 51,
    ukBackFill = 52, ukBackColor1 = 53, ukBackColor2 = 54, ukLayerMove = 55, ukStackOrder = 56,
    ukLayerAdd = 57, ukLayerDelete = 58, ukLayerRename = 59,
};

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

// The snapshot of one entry, in the form its kind fixes: an int32, a point, a rectangle,
// two points, a byte, a text, a picture, a copy of an item (its Tag holding its layer),
// a shape record or a layer code. A turned picture's entry holds the turn's code for a
// bitmap and the picture as it was for any other format.
using UndoSnapshot = std::variant<int32_t, QPoint, UndoRect, UndoPoints, uint8_t, std::string, Picture,
                                  std::unique_ptr<TLabelItem>, ShapeRecord, TLayerCode>;

// What the window shows of the history.
class UndoObserver {
public:
    virtual ~UndoObserver() = default;
    // The Undo command (menu item, context menu item, tool button) and its caption.
    virtual void UndoCommandChanged(bool enabled, const QString& caption) = 0;
    // Whether the document differs from what was last read or written (the Save command).
    virtual void ModifiedChanged(bool modified) = 0;
};

// The entry's name ("画像の新規挿入"), and the Undo command's caption for the newest one.
QString UndoName(UndoKind kind);

class UndoHistory {
public:
    explicit UndoHistory(LabelDocument& document);
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // The largest number of entries kept; 0 keeps every entry.
    int UndoDepth = 100;
    UndoObserver* Observer = nullptr;

    int Count() const { return static_cast<int>(records_.size()); }
    const UndoRecord& Record(int i) const { return records_.at(static_cast<std::size_t>(i)); }
    const UndoSnapshot& Snapshot(int i) const { return snapshots_.at(static_cast<std::size_t>(i)); }

    // Appends one entry. A command runs UndoChanged(true) once after its last push.
    void PushUndo(UndoKind kind, int32_t index, UndoSnapshot snapshot);
    // Pushes the present value of the property that a change of `kind` is about to
    // replace, on the item at `index` (or the document's background for kinds 52 to 54).
    // For the kinds whose snapshot is not such a value (insertions, deletions, rotation,
    // stacking and layers) the caller builds the snapshot and uses PushUndo.
    void PushPropertyUndo(UndoKind kind, int32_t index);
    // Applies the depth limit and brings the Undo command and the modified mark in line.
    // `changed`: the document was changed, by the entries pushed since the last call or,
    // when there are none, by a change that records no entry (which no Undo takes back,
    // so the document stays modified until it is next read or written).
    void UndoChanged(bool changed);
    // Takes back the newest entry and clears the selection. Does nothing without entries.
    void UndoLast();
    // Removes every entry; the document is then unmodified (it is new or about to be read).
    void RemoveAll();
    // Drops at once the oldest entries beyond UndoDepth (after the depth was lowered). The
    // modified mark stays as it is: the document does not change.
    void TrimToDepth();

    // The saved-state mark. The document is modified exactly when it differs from what was
    // last read or written: Undo back to that state makes it unmodified again; a state
    // that can no longer come back (undone past, there being no redo; dropped by the depth
    // limit; left by a change without an entry) leaves every position of the history
    // modified.
    bool Modified() const { return savedCount_ != Count(); }
    // The document now matches its file: it was read or written.
    void MarkSaved();

    // The caption of the Undo command: 元に戻す"name", or 元に戻す"なし".
    QString Caption() const;

private:
    void Undo(const UndoRecord& record, const UndoSnapshot& snapshot);
    // Removes the newest entry, whose change has been taken back.
    void removeNewest();
    // Drops the `count` oldest entries, keeping what they changed.
    void dropOldest(int count);
    void notify();

    LabelDocument& document_;
    std::vector<UndoRecord> records_;
    std::vector<UndoSnapshot> snapshots_;
    // The number of entries at the saved state, or -1 when that state cannot come back.
    int savedCount_ = 0;
    bool pushed_ = false;  // an entry was pushed since the last UndoChanged
};

}  // namespace pendra
