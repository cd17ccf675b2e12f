#include "document/undo_history.h"

#include "document/label_document.h"
#include "platform/error.h"

namespace pendra {

UndoHistory::UndoHistory(LabelDocument& document) : document_(document) {}

void UndoHistory::PushUndo(UndoKind kind, int32_t index, UndoSnapshot snapshot)
{
    if (!FitsUndoKind(kind, snapshot))
        throw PendraError(QStringLiteral("元に戻す操作 %1 の記録の形が違います").arg(UndoName(kind)));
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

void UndoHistory::UndoChanged(bool changed)
{
    if (changed && !pushed_)
        savedCount_ = -1;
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
}

void UndoHistory::MarkSaved()
{
    savedCount_ = Count();
    notify();
}

void UndoHistory::removeNewest()
{
    // Without redo, the state before the undone change is the only way back: a saved
    // state at or after it cannot come back.
    if (savedCount_ >= Count())
        savedCount_ = -1;
    // Erasing destroys the snapshot's copy, picture or text with it.
    entries_.pop_back();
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
    savedCount_ = 0;
    pushed_ = false;
    notify();
}

void UndoHistory::TrimToDepth()
{
    if (UndoDepth > 0 && Count() > UndoDepth)
        dropOldest(Count() - UndoDepth);
}

void UndoHistory::UndoLast()
{
    if (entries_.empty())
        return;
    try {
        Entry& newest = entries_.back();
        TakeBackChange(document_, newest.record, std::move(newest.snapshot));
    } catch (...) {
        // The entry goes all the same; what the failed inverse left matches no saved state.
        savedCount_ = -1;
        removeNewest();
        document_.SelectedIndex = -1;
        notify();
        throw;
    }
    removeNewest();
    document_.SelectedIndex = -1;
    notify();
}

}  // namespace pendra
