#pragma once
// The undo history of a label document: its entries, each a record (what kind of change,
// on which item or layer) with its snapshot (the value the change replaced), and the
// saved-state mark. There is no redo. The document holds one history for its whole life.
#include "document/undo_kinds.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace pendra {

class LabelDocument;

// What the window shows of the history.
class UndoObserver {
public:
    virtual ~UndoObserver() = default;
    // The Undo command (menu item, context menu item, tool button) and its caption.
    virtual void UndoCommandChanged(bool enabled, const QString& caption) = 0;
    // Whether the document differs from what was last read or written (the Save command).
    virtual void ModifiedChanged(bool modified) = 0;
};

class UndoHistory {
public:
    explicit UndoHistory(LabelDocument& document);
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // The largest number of entries kept; 0 keeps every entry.
    int UndoDepth = 100;
    UndoObserver* Observer = nullptr;

    int Count() const { return static_cast<int>(entries_.size()); }
    const UndoRecord& Record(int i) const { return entries_.at(static_cast<std::size_t>(i)).record; }
    const UndoSnapshot& Snapshot(int i) const { return entries_.at(static_cast<std::size_t>(i)).snapshot; }

    // Appends one entry; a snapshot not of the form of its kind fails with a PendraError. A
    // command runs UndoChanged(true) once after its last push.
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
    // A record and its snapshot, kept together.
    struct Entry {
        UndoRecord record;
        UndoSnapshot snapshot;
    };
    // Removes the newest entry, whose change has been taken back.
    void removeNewest();
    // Drops the `count` oldest entries, keeping what they changed.
    void dropOldest(int count);
    void notify();

    LabelDocument& document_;
    std::vector<Entry> entries_;
    // The number of entries at the saved state, or -1 when that state cannot come back.
    int savedCount_ = 0;
    bool pushed_ = false;  // an entry was pushed since the last UndoChanged
};

}  // namespace pendra
