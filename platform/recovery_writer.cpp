#include "platform/recovery_writer.h"

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/recovery_folder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSemaphore>
#include <vector>

namespace pendra {

RecoveryWriter::RecoveryWriter(const QString& folder, QObject* parent) : QObject(parent), folder_(folder)
{
    // One thread, so that the jobs run one after another in the order they were posted,
    // kept waiting for work rather than started anew for each copy.
    worker_.setMaxThreadCount(1);
    worker_.setExpiryTimeout(-1);
}

void RecoveryWriter::waitForWorker()
{
    // QThreadPool::waitForDone() would end the thread too.
    QSemaphore done;
    worker_.start([&done] { done.release(); });
    done.acquire();
}

RecoveryWriter::~RecoveryWriter() { worker_.waitForDone(); }

void RecoveryWriter::post(std::function<void()> job)
{
    worker_.start([this, job = std::move(job)] {
        try {
            job();
        } catch (const PendraError& e) {
            disable(e);
        }
    });
}

void RecoveryWriter::disable(const PendraError& why)
{
    if (!enabled_.exchange(false))
        return;
    const QString message = QStringLiteral("編集内容の復元用のコピーを保存できません。\r\n") + why.userMessage() +
                            QStringLiteral("\r\n以後、復元用のコピーは作られません。");
    // From the worker, the signal reaches the window's thread through its event loop.
    QMetaObject::invokeMethod(this, [this, message] { emit writeFailed(message); }, Qt::QueuedConnection);
}

struct RecoveryCopyWriter::Entry {
    QString folder;
    QString token;  // empty until the first copy
    std::shared_ptr<RecoveryLock> lock;
    qint64 number = 0;  // of the last copy written
    QString copy;       // the copy on the disk, with its record; empty when there is none
    // Copies of editors that no longer ran, restored into this document.
    std::vector<RecoveryCopy> inherited;

    void removeInherited()
    {
        for (const RecoveryCopy& earlier : inherited)
            removeRecoveryFiles(earlier.folder, earlier.token);
        inherited.clear();
    }

    // A token of its own, its lock taken before any other file of it is written, so that
    // no start takes this editor's files for those of one that no longer runs.
    void claimToken()
    {
        makeRecoveryFolder(folder);
        const QDir dir(folder);
        // A start that looks at the folder at the moment a lock file is made may take its
        // lock first: the next token is tried then.
        for (int attempt = 0; attempt < 5 && !lock; ++attempt) {
            do {
                token = QString::number(QRandomGenerator::global()->generate64() >> 12, 36);
            } while (QFile::exists(dir.filePath(recoveryLockName(token))) ||
                     QFile::exists(dir.filePath(recoveryRecordName(token))));
            lock = RecoveryLock::take(folder, token, true);
        }
        if (!lock) {
            const int error = errno;
            token.clear();
            throw PendraError(QStringLiteral("フォルダー %1 に復元用のファイルを作れません。\n").arg(folder) +
                                  fileErrorReason(error),
                              ErrorKind::FileFailed);
        }
    }

    void write(const QByteArray& bytes, RecoveryRecord record)
    {
        if (token.isEmpty())
            claimToken();
        const QDir dir(folder);
        record.copy = recoveryCopyName(token, number + 1, record.kind);
        record.copySize = bytes.size();
        record.copySha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        const QString path = dir.filePath(record.copy);
        writeFileAtomically(path, bytes);
        try {
            writeFileAtomically(dir.filePath(recoveryRecordName(token)), writeRecoveryRecord(record));
        } catch (...) {
            QFile::remove(path);
            throw;
        }
        ++number;
        if (!copy.isEmpty())
            QFile::remove(dir.filePath(copy));
        copy = record.copy;
        removeInherited();
    }

    void remove(bool keepLock)
    {
        if (!token.isEmpty())
            removeRecoveryFiles(folder, token, keepLock);
        copy.clear();
        removeInherited();
    }
};

RecoveryCopyWriter::RecoveryCopyWriter(RecoveryWriter& writer, RecoveryKind kind,
                                       std::function<QByteArray()> serialise, QObject* parent)
    : QObject(parent), writer_(writer), kind_(kind), serialise_(std::move(serialise)),
      entry_(std::make_shared<Entry>())
{
    entry_->folder = writer.folder();
    timer_.setSingleShot(true);
    timer_.setInterval(kRecoveryDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopyWriter::write);
}

RecoveryCopyWriter::~RecoveryCopyWriter()
{
    // The lock is released on the worker after the jobs before; the files of a token
    // without a copy go with it. Inherited copies stay for the next start, as the own one.
    writer_.post([entry = entry_] {
        if (entry->copy.isEmpty() && !entry->token.isEmpty())
            removeRecoveryFiles(entry->folder, entry->token);
        entry->inherited.clear();
        entry->lock.reset();
    });
}

void RecoveryCopyWriter::changed(const QString& fileName)
{
    if (!writer_.enabled())
        return;
    fileName_ = fileName;
    if (!timer_.isActive())
        timer_.start();
}

void RecoveryCopyWriter::discard()
{
    kept_ = false;
    timer_.stop();
    writer_.post([entry = entry_] { entry->remove(true); });
}

void RecoveryCopyWriter::follow(bool modified, const QString& fileName)
{
    if (modified) {
        kept_ = true;
        changed(fileName);
    } else if (kept_) {
        discard();
    }
}

void RecoveryCopyWriter::inherit(RecoveryCopy earlier)
{
    kept_ = true;
    writer_.post([entry = entry_, earlier = std::move(earlier)]() mutable {
        entry->inherited.push_back(std::move(earlier));
    });
}

void RecoveryCopyWriter::writeNow()
{
    if (timer_.isActive())
        write();
}

void RecoveryCopyWriter::write()
{
    timer_.stop();
    if (!writer_.enabled())
        return;
    RecoveryRecord record;
    record.fileName = fileName_;
    record.kind = kind_;
    record.time = QDateTime::currentDateTimeUtc();
    record.pid = QCoreApplication::applicationPid();
    QByteArray bytes;
    try {
        bytes = serialise_();
    } catch (const PendraError& e) {
        writer_.disable(e);
        return;
    }
    writer_.post([entry = entry_, bytes = std::move(bytes), record = std::move(record), &writer = writer_] {
        if (writer.enabled())
            entry->write(bytes, record);
    });
}

}  // namespace pendra
