#include "platform/recovery_folder.h"

#include "platform/error.h"
#include "platform/file_io.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendra {

namespace {

// The longest record this system writes is far below this.
constexpr qint64 kMostRecordBytes = 64 * 1024;

// Whether the folder entry `name` is one of the token's files, temporary ones included.
bool belongsTo(const QString& name, const QString& token)
{
    const QString own = name.startsWith(QLatin1Char('.')) ? name.mid(1) : name;
    return own.startsWith(token) && own.size() > token.size() &&
           (own[token.size()] == QLatin1Char('.') || own[token.size()] == QLatin1Char('-'));
}

QString damagedCopy(const QString& path, const QString& reason)
{
    return QStringLiteral("復元用のコピー %1 は壊れています。\n").arg(path) + reason;
}

// The copy of a record read from the disk: the damage found, or empty when it is whole.
// Sets `missing` when there is no copy at all.
QString checkCopy(const RecoveryCopy& found, bool& missing)
{
    const QString path = found.copyPath();
    missing = path.isEmpty() || !QFileInfo::exists(path);
    if (missing)
        return {};
    QByteArray bytes;
    try {
        bytes = readFile(path, found.record.copySize + 1);
    } catch (const PendraError& e) {
        return damagedCopy(path, e.userMessage());
    }
    if (bytes.size() != found.record.copySize)
        return damagedCopy(path, QStringLiteral("大きさが記録の %1 バイトと違います。").arg(found.record.copySize));
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != found.record.copySha256)
        return damagedCopy(path, QStringLiteral("内容が記録と違います。"));
    return {};
}

// For a record that cannot be read: the token's newest copy file, so that the damage names
// the file the user would lose.
void guessFromCopies(const QString& folder, RecoveryCopy& found)
{
    static const QRegularExpression copy(QStringLiteral("^[0-9a-z]{1,16}-([0-9]{1,9})(\\.vrx|\\.vpf)$"));
    qint64 newest = -1;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = copy.match(name);
        if (match.hasMatch() && belongsTo(name, found.token) && match.captured(1).toLongLong() > newest) {
            newest = match.captured(1).toLongLong();
            found.record.copy = name;
            found.record.kind = match.captured(2) == recoverySuffix(RecoveryKind::Label) ? RecoveryKind::Label
                                                                                       : RecoveryKind::Layout;
        }
    }
}

}  // namespace

QString recoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/pendra/recovery"));
}

void makeRecoveryFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    qsizetype next = clean.indexOf(QLatin1Char('/'), 1);
    for (;;) {
        const QString part = next < 0 ? clean : clean.left(next);
        if (::mkdir(QFile::encodeName(part).constData(), 0700) != 0 && errno != EEXIST)
            throw PendraError(QStringLiteral("フォルダー %1 を作れません。\n").arg(part) + fileErrorReason(errno),
                              ErrorKind::FileFailed);
        if (next < 0)
            break;
        next = clean.indexOf(QLatin1Char('/'), next + 1);
    }
    if (!QFileInfo(clean).isDir())
        throw PendraError(QStringLiteral("フォルダー %1 を作れません。\n").arg(clean) + fileErrorReason(ENOTDIR),
                          ErrorKind::FileFailed);
}

std::shared_ptr<RecoveryLock> RecoveryLock::take(const QString& folder, const QString& token, bool create)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(recoveryLockName(token)));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<RecoveryLock>(new RecoveryLock(fd));
}

RecoveryLock::~RecoveryLock() { ::close(fd_); }

QString RecoveryCopy::copyPath() const { return record.copy.isEmpty() ? QString() : QDir(folder).filePath(record.copy); }

QString recoveryLockName(const QString& token) { return token + QStringLiteral(".lock"); }
QString recoveryRecordName(const QString& token) { return token + QStringLiteral(".rec"); }

QString recoveryCopyName(const QString& token, qint64 number, RecoveryKind kind)
{
    return token + QLatin1Char('-') + QString::number(number) + recoverySuffix(kind);
}

std::optional<RecoveryCopy> claimCopy(const QString& folder, const QString& token)
{
    RecoveryCopy found;
    found.folder = folder;
    found.token = token;
    // A running editor holds its lock; an editor that no longer runs cannot.
    found.lock = RecoveryLock::take(folder, token, true);
    if (!found.lock)
        return std::nullopt;
    const QString recordPath = QDir(folder).filePath(recoveryRecordName(token));
    bool missing = true;
    if (QFileInfo::exists(recordPath)) {
        try {
            found.record = readRecoveryRecord(readFile(recordPath, kMostRecordBytes));
            if (!found.record.copy.isEmpty() && !found.record.copy.startsWith(token + QLatin1Char('-')))
                throw PendraError(QStringLiteral("復元用の記録が壊れています: copy が別の記録のものです。"));
            found.damage = checkCopy(found, missing);
        } catch (const PendraError& e) {
            missing = false;
            found.record = RecoveryRecord();
            found.record.time = QFileInfo(recordPath).lastModified().toUTC();
            guessFromCopies(folder, found);
            found.damage = QStringLiteral("%1:\n").arg(recordPath) + e.userMessage();
        }
    }
    if (missing) {
        // Nothing to restore: an editor that stopped before its first copy, or a removal
        // cut short.
        removeRecoveryFiles(folder, token);
        return std::nullopt;
    }
    return found;
}

std::vector<RecoveryCopy> claimOrphanedCopies(const QString& folder)
{
    // Every token with a record or a lock file: a writer takes its lock before it writes
    // anything else, and a removal takes the record away before the lock file.
    static const QRegularExpression own(QStringLiteral("^([0-9a-z]{1,16})\\.(rec|lock)$"));
    QStringList tokens;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = own.match(name);
        if (match.hasMatch() && !tokens.contains(match.captured(1)))
            tokens.push_back(match.captured(1));
    }
    std::vector<RecoveryCopy> copies;
    for (const QString& token : tokens)
        if (std::optional<RecoveryCopy> found = claimCopy(folder, token))
            copies.push_back(std::move(*found));
    std::stable_sort(copies.begin(), copies.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.record.time < b.record.time; });
    return copies;
}

void removeRecoveryFiles(const QString& folder, const QString& token, bool keepLock)
{
    const QDir dir(folder);
    const QString lock = recoveryLockName(token), record = recoveryRecordName(token);
    // The record goes last, so that whatever a removal cut short leaves is still found by
    // its record and removed with it.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (belongsTo(name, token) && name != record && name != lock)
            QFile::remove(dir.filePath(name));
    QFile::remove(dir.filePath(record));
    if (!keepLock)
        QFile::remove(dir.filePath(lock));
}

}  // namespace pendra
