#pragma once
// Writing the recovery copies of unsaved documents off the user's way: a document is turned
// into bytes on its window's thread (documents are not thread-safe), and the files are
// written and removed on one worker thread, in the order they were asked for.
#include "platform/recovery_record.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

namespace pendra {

class PendraError;

// The longest time from a change to its copy on the window's side; the worker's write
// follows at once.
inline constexpr int kRecoveryDelayMs = 2000;

// One per process, outliving its copy writers: the worker and the state of the recovery
// folder. A write that fails
// (a full disk, a folder that cannot be made or written) is reported once by
// writeFailed(), and from then on no copy is written.
class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    explicit RecoveryWriter(const QString& folder, QObject* parent = nullptr);
    // Finishes the writes and removals asked for.
    ~RecoveryWriter() override;

    const QString& folder() const { return folder_; }
    bool enabled() const { return enabled_; }
    // Waits until the worker has done everything asked for so far.
    void waitForWorker();

    // Runs `job` on the worker after the jobs asked for before it. A PendraError it raises
    // turns the writing off.
    void post(std::function<void()> job);
    // Turns the writing off for `why`, reported by writeFailed() unless it is off already.
    // Callable from any thread.
    void disable(const PendraError& why);

signals:
    // The message to show, once: why copies cannot be written, and that the editor goes on
    // without them.
    void writeFailed(const QString& message);

private:
    QString folder_;
    std::atomic<bool> enabled_{true};
    QThreadPool worker_;
};

// The recovery copy of one document. The owner calls changed() after each change that
// leaves the document different from its file, and discard() when it is saved, replaced
// by another or closed without saving.
class RecoveryCopyWriter : public QObject {
    Q_OBJECT
public:
    // `serialise` gives the document's file bytes; it runs on this object's thread.
    RecoveryCopyWriter(RecoveryWriter& writer, RecoveryKind kind, std::function<QByteArray()> serialise,
                       QObject* parent = nullptr);
    // A copy still on the disk stays there: the owner discards it on every orderly end.
    ~RecoveryCopyWriter() override;

    // The document (of `fileName`, empty when untitled) has changes its file lacks: a copy
    // is written within kRecoveryDelayMs of the first change not yet copied.
    void changed(const QString& fileName);
    // The document's copy is not wanted any more: it is removed, and a change waiting for
    // its copy is forgotten.
    void discard();
    // Writes the copy of a change waiting for one now, instead of when its time comes.
    void writeNow();
    bool waiting() const { return timer_.isActive(); }

    struct Entry;

private:
    void write();

    RecoveryWriter& writer_;
    RecoveryKind kind_;
    std::function<QByteArray()> serialise_;
    QString fileName_;
    QTimer timer_;
    // The worker's state of this document's files; only the worker's jobs touch it.
    std::shared_ptr<Entry> entry_;
};

}  // namespace pendra
