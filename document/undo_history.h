#pragma once
// The undo history of a label document: its undo entries, each a record (what kind of
// change, on which item or layer) with its snapshot (the value the change replaced); the
// redo chain, entries that Undo took back, each holding what its undo replaced; and the
// saved-state mark. The document holds one history for its whole life.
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
    // The Redo command and its caption, in the same way.
    virtual void RedoCommandChanged(bool enabled, const QString& caption) {}
    // Whether the document differs from what was last read or written (the Save command).
    virtual void ModifiedChanged(bool modified) = 0;
};

class UndoHistory {
public:
    explicit UndoHistory(LabelDocument& document);
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // The largest number of entries kept, undo and redo entries together; 0 keeps every
    // entry.
    int UndoDepth = 100;
    UndoObserver* Observer = nullptr;

    int Count() const { return static_cast<int>(entries_.size()); }
    const UndoRecord& Record(int i) const { return entries_.at(static_cast<std::size_t>(i)).record; }
    const UndoSnapshot& Snapshot(int i) const { return entries_.at(static_cast<std::size_t>(i)).snapshot; }

    // The entries Redo would make again, the next one last.
    int RedoCount() const { return static_cast<int>(redo_.size()); }
    bool CanRedo() const { return !redo_.empty(); }
    const UndoRecord& RedoRecord(int i) const { return redo_.at(static_cast<std::size_t>(i)).record; }

    // Appends one entry and ends the redo chain (a new change); a snapshot not of the form
    // of its kind fails with a PendraError. A command runs UndoChanged(true) once after its
    // last push.
    void PushUndo(UndoKind kind, int32_t index, UndoSnapshot snapshot);
    // Pushes the present value of the property that a change of `kind` is about to
    // replace, on the item at `index` (or the document's background for kinds 52 to 54).
    // For the kinds whose snapshot is not such a value (insertions, deletions, rotation,
    // stacking and layers) the caller builds the snapshot and uses PushUndo.
    void PushPropertyUndo(UndoKind kind, int32_t index);
    // Applies the depth limit and brings the Undo and Redo commands and the modified mark
    // in line. `changed`: the document was changed, by the entries pushed since the last
    // call or, when there are none, by a change that records no entry (which no Undo takes
    // back, so the document stays modified until it is next read or written, and which
    // ends the redo chain as any change does).
    void UndoChanged(bool changed);
    // Takes back the newest entry, which becomes the next redo entry, and clears the
    // selection. Does nothing without entries. A change that cannot be taken back (a
    // picture that fails to turn) fails with its PendraError; its entry and the redo chain
    // are gone all the same.
    void UndoLast();
    // Makes the last change that Undo took back again, exactly as it was after the change;
    // its entry becomes the newest undo entry again, and the selection is cleared. Does
    // nothing without redo entries. A failure ends the redo chain.
    void RedoLast();
    // Removes every entry; the document is then unmodified (it is new or about to be read).
    void RemoveAll();
    // Drops at once the entries beyond UndoDepth (after the depth was lowered): the oldest
    // undo entries first, then the far end of the redo chain. The modified mark stays as it
    // is: the document does not change.
    void TrimToDepth();

    // The saved-state mark. The document is modified exactly when it differs from what was
    // last read or written: Undo or Redo back to that state makes it unmodified again; a
    // state that can no longer come back (dropped by the depth limit or with the redo
    // chain, left by a change without an entry) leaves every position of the history
    // modified.
    bool Modified() const { return savedCount_ != Count(); }
    // The document now matches its file: it was read or written.
    void MarkSaved();

    // The caption of the Undo command: 元に戻す"name", or 元に戻す"なし".
    QString Caption() const;
    // The caption of the Redo command: やり直し"name", or やり直し"なし".
    QString RedoCaption() const;

private:
    // A record and its snapshot, kept together.
    struct Entry {
        UndoRecord record;
        UndoSnapshot snapshot;
    };
    // Moves the newest entry of `from` onto `to` through `step` (an undo or a redo), which
    // gives the entry's snapshot for the other direction.
    template <class Step>
    void moveEntry(std::vector<Entry>& from, std::vector<Entry>& to, Step step);
    // Ends the redo chain.
    void dropRedo();
    // Drops the `count` oldest entries, keeping what they changed.
    void dropOldest(int count);
    void notify();

    LabelDocument& document_;
    std::vector<Entry> entries_;
    std::vector<Entry> redo_;  // the next one to redo last
    // The saved state's position, counted in undo entries, the redo chain running on from
    // the present one; -1 when that state cannot come back.
    int savedCount_ = 0;
    bool pushed_ = false;  // an entry was pushed since the last UndoChanged
};

}  // namespace pendra
