/*
 * Two stacks hold the entries, each with its next one at the back; an undo or redo runs the top
 * entry's exchange on the document and moves the entry across with the snapshot that exchange
 * returns. Pushing neither trims nor tells the observer: UndoChanged does both and closes the
 * group of pushes. The saved mark is a position counted in undo entries, so code that drops
 * entries must shift or void it.
 */
#include "document/undo_history.h"

#include "document/label_document.h"
#include "platform/error.h"

#include <algorithm>

namespace pendra {

UndoHistory::UndoHistory(LabelDocument& document) : document_(document) {}

void UndoHistory::PushUndo(UndoKind kind, int32_t index, UndoSnapshot snapshot)
{
    if (!FitsUndoKind(kind, snapshot))
        throw PendraError(QStringLiteral("元に戻す操作 %1 の記録の形が違います").arg(UndoName(kind)));
    // Must precede the append: with the mark at 4 and 3 entries, appending first would make the
    // count 4 and hide that the saved state was in the redo chain.
    dropRedo();
    entries_.push_back(Entry{UndoRecord{kind, index}, std::move(snapshot)});
    pushed_ = true;
}

void UndoHistory::PushPropertyUndo(UndoKind kind, int32_t index)
{
    PushUndo(kind, index, CapturePropertyValue(document_, kind, index));
}

QString UndoHistory::Caption() const
{
    const QString name = entries_.empty() ? QStringLiteral("なし") : UndoName(entries_.back().record.Kind);
    return QStringLiteral("元に戻す\"%1\"").arg(name);
}

QString UndoHistory::RedoCaption() const
{
    const QString name = redo_.empty() ? QStringLiteral("なし") : UndoName(redo_.back().record.Kind);
    return QStringLiteral("やり直し\"%1\"").arg(name);
}

void UndoHistory::UndoChanged(bool changed)
{
    if (changed && !pushed_) {
        // No entry was added, so the count alone would still match the mark.
        savedCount_ = -1;
        dropRedo();
    }
    pushed_ = false;
    TrimToDepth();
    notify();
}

void UndoHistory::notify()
{
    if (!Observer)
        return;
    Observer->ModifiedChanged(Modified());
    Observer->UndoCommandChanged(!entries_.empty(), Caption());
    Observer->RedoCommandChanged(!redo_.empty(), RedoCaption());
}

void UndoHistory::MarkSaved()
{
    savedCount_ = Count();
    notify();
}

void UndoHistory::dropRedo()
{
    // The mark lies ahead, among the undone entries: saved at 5, undone to 3, two new changes
    // would otherwise reach 5 and pass for saved.
    if (savedCount_ > Count())
        savedCount_ = -1;
    redo_.clear();
}

void UndoHistory::dropOldest(int count)
{
    // The positions before the dropped entries are gone, the saved state among them.
    savedCount_ = savedCount_ < count ? -1 : savedCount_ - count;
    entries_.erase(entries_.begin(), entries_.begin() + count);
}

void UndoHistory::RemoveAll()
{
    entries_.clear();
    redo_.clear();
    savedCount_ = 0;
    pushed_ = false;
    notify();
}

void UndoHistory::TrimToDepth()
{
    if (UndoDepth <= 0)
        return;
    const int excess = Count() + RedoCount() - UndoDepth;
    if (excess <= 0)
        return;
    const int oldest = std::min(excess, Count());
    dropOldest(oldest);
    // The far end of the redo chain: the changes furthest from the present state.
    const int furthest = excess - oldest;
    // With depth 5, 1 undo and 6 redo entries, the excess of 2 takes the undo entry and one redo
    // entry, from the front; a mark beyond position 5 is voided.
    if (furthest > 0) {
        if (savedCount_ > Count() + RedoCount() - furthest)
            savedCount_ = -1;
        redo_.erase(redo_.begin(), redo_.begin() + furthest);
    }
}

template <class Step>
void UndoHistory::moveEntry(std::vector<Entry>& from, std::vector<Entry>& to, Step step)
{
    if (from.empty())
        return;
    Entry entry = std::move(from.back());
    from.pop_back();
    try {
        UndoSnapshot replaced = step(document_, entry.record, std::move(entry.snapshot));
        to.push_back(Entry{entry.record, std::move(replaced)});
    } catch (...) {
        // The entry is gone, and with it the way on: the document keeps what the failed
        // step left, which matches no saved state when an undo failed, and no redo entry
        // follows from it.
        if (&from == &entries_)
            savedCount_ = -1;
        dropRedo();
        document_.SelectedIndex = -1;
        notify();
        throw;
    }
    // An exchange may insert, remove or reorder items, so an old index could name another item.
    document_.SelectedIndex = -1;
    notify();
}

void UndoHistory::UndoLast() { moveEntry(entries_, redo_, TakeBackChange); }

void UndoHistory::RedoLast() { moveEntry(redo_, entries_, MakeChangeAgain); }

}  // namespace pendra
