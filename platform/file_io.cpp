#include "platform/file_io.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <memory>
#include <optional>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendra {

namespace {

// Qt reports file errors only as English text, so the files are read and written through
// the system calls, whose error numbers give the reason.
[[noreturn]] void fail(const QString& what, const QString& path, int error)
{
    throw PendraError(what.arg(path) + QLatin1Char('\n') + fileErrorReason(error),
                      error == ENOENT ? ErrorKind::FileNotFound : ErrorKind::FileFailed);
}

const QString kCannotOpen = QStringLiteral("ファイル %1 を開けません。");
const QString kCannotRead = QStringLiteral("ファイル %1 を読み込めません。");
const QString kCannotWrite = QStringLiteral("ファイル %1 に書き込めません。");

// Closes a descriptor when the scope ends, and removes the file `unlinkPath` names unless
// it was kept.
struct OpenFile {
    int fd = -1;
    QByteArray unlinkPath;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!unlinkPath.isEmpty())
            ::unlink(unlinkPath.constData());
    }
    // Closes now, as the last step of a write: a close that fails loses the data.
    int close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
};

}  // namespace

QString fileErrorReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません。");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダーでないものがあります。");
    case EISDIR:
        return QStringLiteral("ファイルではなくフォルダーです。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセス権がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用のディスクです。");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き領域が足りません。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    case ELOOP:
        return QStringLiteral("シンボリック リンクが循環しています。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルは使用中です。");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました。");
    default:
        return QStringLiteral("システム エラー %1 が起きました。").arg(error);
    }
}

QByteArray readFile(const QString& path, qint64 maxBytes)
{
    OpenFile file;
    file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0)
        fail(kCannotOpen, path, errno);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        fail(kCannotRead, path, errno);
    if (S_ISDIR(status.st_mode))
        fail(kCannotOpen, path, EISDIR);
    QByteArray bytes;
    // The size is a hint only (devices and growing files report another): reading goes on
    // until the end.
    bytes.reserve(static_cast<qsizetype>(std::clamp<qint64>(status.st_size, 0, maxBytes)));
    char chunk[65536];
    while (bytes.size() < maxBytes) {
        const auto wanted = static_cast<std::size_t>(std::min<qint64>(sizeof chunk, maxBytes - bytes.size()));
        const ssize_t n = ::read(file.fd, chunk, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(kCannotRead, path, errno);
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    return bytes;
}

namespace {

// The temporary file of a write is ".NAME.PID.RANDOM.tmp" beside NAME, so that a later write
// of NAME finds the ones left by writes cut short and can tell from the PID whether their
// writer still runs. NAME is cut to fit the longest name a folder allows.
// The leading ".", and ".PID.RANDOM.tmp" at their longest (a 7-digit PID, a 32-bit number
// in base 36).
constexpr qsizetype kTemporarySuffix = 21;
QByteArray temporaryPrefix(const QByteArray& fileName)
{
    return '.' + fileName.left(NAME_MAX - kTemporarySuffix) + '.';
}

bool allOf(const QByteArray& text, bool letters)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [letters](char c) {
        return (c >= '0' && c <= '9') || (letters && c >= 'a' && c <= 'z');
    });
}

// Whether `rest` is "PID.RANDOM.tmp", with the PID put into `pid`.
bool parseTemporaryRest(const QByteArray& rest, pid_t& pid)
{
    const QList<QByteArray> parts = rest.split('.');
    if (parts.size() != 3 || parts[2] != "tmp" || !allOf(parts[0], false) || parts[0].size() > 7 ||
        !allOf(parts[1], true))
        return false;
    pid = static_cast<pid_t>(parts[0].toInt());
    return pid > 0;
}

// Removes the temporary files that earlier writes of `fileName` in `folder` left behind:
// those whose writer is no longer running. A writer holds a lock on its temporary file
// until it is renamed, so that a file whose PID names a process of another PID namespace,
// or a reused PID, is still recognised by its lock. Failures are ignored: what stays is
// only what was there.
void removeAbandonedTemporaries(const QByteArray& folder, const QByteArray& fileName)
{
    const QByteArray prefix = temporaryPrefix(fileName);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        pid_t pid = 0;
        if (!name.startsWith(prefix) || !parseTemporaryRest(name.mid(prefix.size()), pid) || pid == ::getpid())
            continue;
        if (::kill(pid, 0) == 0 || errno == EPERM)
            continue;
        OpenFile file;
        file.fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (file.fd >= 0 && ::fstat(file.fd, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(file.fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name.constData(), 0);
    }
    ::closedir(dir);
}

// A file's new content written to a temporary file beside it and flushed to the disk, put
// in its place by commit(); the temporary file goes if it never is.
class StagedFile {
public:
    // `followLink`: a symbolic link at `path` is written through to its target, not replaced.
    StagedFile(const QString& path, const QByteArray& bytes, bool followLink) : path_(path)
    {
        const QFileInfo info(path);
        const QString target = followLink && info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
        target_ = QFile::encodeName(target);
        struct stat previous {};
        const bool replaces = ::lstat(target_.constData(), &previous) == 0 && !S_ISLNK(previous.st_mode);
        if (replaces && S_ISDIR(previous.st_mode))
            fail(kCannotWrite, path, EISDIR);
        const QFileInfo targetInfo(target);
        const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
        const QByteArray fileName = QFile::encodeName(targetInfo.fileName());
        // First, so that the room they took is free for this write.
        removeAbandonedTemporaries(folder, fileName);
        const QByteArray stem = folder + '/' + temporaryPrefix(fileName) + QByteArray::number(::getpid()) + '.';
        QByteArray temporary;
        OpenFile file;
        do {
            temporary = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
            // A new file gets the permissions the user's umask gives, as any other would.
            file.fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (file.fd < 0 && errno == EEXIST);
        if (file.fd < 0)
            fail(kCannotWrite, path, errno);
        file.unlinkPath = temporary;
        // The lock lives on a descriptor of its own, so that the written one is closed (and
        // its errors seen) before the rename while the file stays marked as this write's.
        lock_.fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
        if (lock_.fd < 0 || ::flock(lock_.fd, LOCK_EX | LOCK_NB) != 0)
            fail(kCannotWrite, path, errno);
        if (replaces)
            ::fchmod(file.fd, previous.st_mode & 07777);

        const char* data = bytes.constData();
        std::size_t left = static_cast<std::size_t>(bytes.size());
        while (left > 0) {
            const ssize_t n = ::write(file.fd, data, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail(kCannotWrite, path, errno);
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        if (::fsync(file.fd) != 0 || file.close() != 0)
            fail(kCannotWrite, path, errno);
        std::swap(lock_.unlinkPath, file.unlinkPath);
    }

    void commit()
    {
        if (::rename(lock_.unlinkPath.constData(), target_.constData()) != 0)
            fail(kCannotWrite, path_, errno);
        lock_.unlinkPath.clear();
    }

    // What the file held before, when there was one that can be read.
    std::optional<QByteArray> previous() const
    {
        struct stat status {};
        if (::stat(target_.constData(), &status) != 0)
            return std::nullopt;
        return readFile(QFile::decodeName(target_));
    }

private:
    QString path_;
    QByteArray target_;
    // Holds the lock, and the temporary file's name until it is renamed.
    OpenFile lock_;
};

}  // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes) { StagedFile(path, bytes, true).commit(); }

void writeFilesAtomically(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<std::unique_ptr<StagedFile>> staged;
    std::vector<std::optional<QByteArray>> previous;
    for (const auto& [path, bytes] : files) {
        staged.push_back(std::make_unique<StagedFile>(path, bytes, false));
        previous.push_back(staged.back()->previous());
    }
    std::size_t done = 0;
    try {
        for (; done < staged.size(); ++done)
            staged[done]->commit();
    } catch (...) {
        // Put back what the files replaced so far held, or remove the new ones.
        for (std::size_t i = 0; i < done; ++i) {
            const QString& path = files[i].first;
            if (previous[i])
                StagedFile(path, *previous[i], false).commit();
            else
                ::unlink(QFile::encodeName(path).constData());
        }
        throw;
    }
}

}  // namespace pendra
