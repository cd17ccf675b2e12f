#pragma once
// The recovery folder: the copies of unsaved documents that editors keep while they run,
// and what a new start finds there of editors that no longer run.
//
// Each document that an editor protects has a token: its files are "TOKEN.lock", which the
// editor holds locked as long as it runs (the system releases the lock when the process
// dies, however it dies), "TOKEN.rec", the record, and "TOKEN-N.vrx" or "TOKEN-N.vpf", the
// copy the record names.
#include "platform/recovery_record.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace pendra {

// "$XDG_STATE_HOME/pendra/recovery", or "~/.local/state/pendra/recovery" where that
// variable is unset or not an absolute path.
QString recoveryFolder();

// Makes the folder and those above it that are missing, private to the user (0700). Fails
// with a PendraError.
void makeRecoveryFolder(const QString& folder);

// A lock held on a token's lock file while its descriptor is open.
class RecoveryLock {
public:
    // Takes the token's lock without waiting; `create` makes the lock file when missing.
    // Empty when another process holds it (or, without `create`, when there is no file).
    static std::shared_ptr<RecoveryLock> take(const QString& folder, const QString& token, bool create);
    ~RecoveryLock();
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;

private:
    explicit RecoveryLock(int fd) : fd_(fd) {}
    int fd_;
};

// What a start found of an editor that no longer runs.
struct RecoveryCopy {
    QString folder;
    QString token;
    // The record as read; when it could not be read, the kind and the copy's name are those
    // of the newest copy file of the token, if any.
    RecoveryRecord record;
    // Why the copy cannot be restored, in Japanese; empty when it is whole.
    QString damage;
    // The token's lock, held while this is offered, so that an editor starting at the same
    // time offers it neither.
    std::shared_ptr<RecoveryLock> lock;

    QString copyPath() const;  // the copy's path; empty when the record names none
};

// The copies in `folder` whose editor no longer runs, oldest first, each claimed by its
// lock; those whose record, copy, size or checksum is wrong carry their damage. Records of
// such editors that name no copy (nothing was written yet, or their copy is gone) are
// removed on the way.
std::vector<RecoveryCopy> claimOrphanedCopies(const QString& folder);
// The same for one token: empty when its editor still runs, when another start claimed it,
// or when it has nothing to restore.
std::optional<RecoveryCopy> claimCopy(const QString& folder, const QString& token);

// Removes every file of the token: its copies, its record, its lock file and the temporary
// files of writes cut short. `keepLock`: the lock file stays (its owner goes on using it).
void removeRecoveryFiles(const QString& folder, const QString& token, bool keepLock = false);

// The token's lock, record and copy file names.
QString recoveryLockName(const QString& token);
QString recoveryRecordName(const QString& token);
QString recoveryCopyName(const QString& token, qint64 number, RecoveryKind kind);

}  // namespace pendra
