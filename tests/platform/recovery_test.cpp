// Recovery copies: their records, the folder, writing on the worker, what a start finds of
// editors that no longer run (whole, damaged or with nothing to restore), a real kill, and
// a folder that cannot be written.
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/recovery_folder.h"
#include "platform/recovery_record.h"
#include "platform/recovery_writer.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <cstdio>
#include <sys/stat.h>

namespace pendra {
namespace {

QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// The token of the one record in `folder`.
QString onlyToken(const QString& folder)
{
    const QStringList records = QDir(folder).entryList({QStringLiteral("*.rec")}, QDir::Files);
    EXPECT_EQ(records.size(), 1) << records.join(' ').toStdString();
    return records.value(0).chopped(4);
}

RecoveryRecord sampleRecord()
{
    RecoveryRecord r;
    r.fileName = QStringLiteral("/home/利用者/ラベル 1.vrx");
    r.kind = RecoveryKind::Label;
    r.time = QDateTime(QDate(2026, 12, 20), QTime(8, 0, 5, 123), Qt::UTC);
    r.pid = 4711;
    r.copy = QStringLiteral("k3j9x-12.vrx");
    r.copySize = 5;
    r.copySha256 = QCryptographicHash::hash("whole", QCryptographicHash::Sha256);
    return r;
}

TEST(RecoveryRecord, WritesAndReadsBackEveryField)
{
    RecoveryRecord untitledLayout;
    untitledLayout.kind = RecoveryKind::Layout;
    untitledLayout.time = QDateTime(QDate(2027, 1, 2), QTime(23, 59), Qt::UTC);
    untitledLayout.pid = 2147483647;
    untitledLayout.copy = QStringLiteral("a-1.vpf");
    untitledLayout.copySize = 0;
    untitledLayout.copySha256 = QCryptographicHash::hash({}, QCryptographicHash::Sha256);
    for (const RecoveryRecord& r : {sampleRecord(), untitledLayout}) {
        const RecoveryRecord back = readRecoveryRecord(writeRecoveryRecord(r));
        EXPECT_EQ(back.fileName, r.fileName);
        EXPECT_EQ(back.kind, r.kind);
        EXPECT_EQ(back.time, r.time);
        EXPECT_EQ(back.pid, r.pid);
        EXPECT_EQ(back.copy, r.copy);
        EXPECT_EQ(back.copySize, r.copySize);
        EXPECT_EQ(back.copySha256, r.copySha256);
    }
}

TEST(RecoveryRecord, RefusesDamagedRecordsSayingWhatIsWrong)
{
    const QByteArray whole = writeRecoveryRecord(sampleRecord());
    const auto with = [&](const char* field, const char* json) {
        QByteArray bytes = whole;
        const QByteArray key = QByteArray("\"") + field + "\": ";
        const qsizetype at = bytes.indexOf(key) + key.size();
        const qsizetype end = bytes.indexOf('\n', at);
        const qsizetype comma = bytes.at(end - 1) == ',' ? 1 : 0;
        return bytes.replace(at, end - at - comma, json);
    };
    struct Case {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {whole.left(whole.size() / 2), "バイト目が JSON として読めません。"},
        {"[1, 2]", "JSON のオブジェクトではありません。"},
        {with("file", "7"), "file が文字列ではありません。"},
        {with("kind", "\"picture\""), "kind が label でも layout でもありません。"},
        {with("time", "\"yesterday\""), "time が日時ではありません。"},
        {with("pid", "0"), "pid が範囲内の整数ではありません。"},
        {with("pid", "12.5"), "pid が範囲内の整数ではありません。"},
        {with("pid", "\"4711\""), "pid が範囲内の整数ではありません。"},
        {with("size", "-1"), "size が範囲内の整数ではありません。"},
        {with("copy", "\"../../.profile\""), "copy が復元用のコピーの名前ではありません。"},
        {with("copy", "\"/tmp/k3j9x-1.vrx\""), "copy が復元用のコピーの名前ではありません。"},
        {with("copy", "\"k3j9x-1.vpf\""), "copy が復元用のコピーの名前ではありません。"},
        {with("copy", "\"\""), "コピーのない記録に size か sha256 があります。"},
        {with("sha256", "\"abc\""), "sha256 が 64 桁の 16 進数ではありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        try {
            readRecoveryRecord(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const PendraError& e) {
            EXPECT_TRUE(e.userMessage().startsWith(QStringLiteral("復元用の記録が壊れています: ")));
            EXPECT_TRUE(e.userMessage().endsWith(QString::fromUtf8(c.reason))) << e.userMessage().toStdString();
        }
    }
}

TEST(RecoveryFolder, LiesInTheUsersStateFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/state/pendra/recovery");
    qputenv("XDG_STATE_HOME", "/var/state/");
    EXPECT_EQ(recoveryFolder(), QStringLiteral("/var/state/pendra/recovery"));
    qputenv("XDG_STATE_HOME", "relative/state");  // not absolute: ignored, as the standard says
    EXPECT_EQ(recoveryFolder(), fallback);
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(recoveryFolder(), fallback);
    if (wasSet)
        qputenv("XDG_STATE_HOME", saved);
}

// A document's copy through its life: written on the worker into a private folder made for
// it, replaced by the next, left alone by a start while its editor runs, removed when it is
// not wanted, and found by a start once its editor is gone.
TEST(RecoveryCopies, FollowTheDocumentAndAreFoundOnlyOnceTheirEditorIsGone)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("state/pendra/recovery"));
    RecoveryWriter writer(folder);
    QByteArray bytes = "first";
    auto copy = std::make_unique<RecoveryCopyWriter>(writer, RecoveryKind::Label, [&] { return bytes; });
    copy->writeNow();  // nothing changed: nothing written
    writer.waitForWorker();
    EXPECT_FALSE(QFileInfo::exists(folder));

    copy->changed(QStringLiteral("/home/user/disc.vrx"));
    EXPECT_TRUE(copy->waiting());
    copy->writeNow();
    EXPECT_FALSE(copy->waiting());
    writer.waitForWorker();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    const QString token = onlyToken(folder);
    EXPECT_EQ(entries(folder), QStringList({token + "-1.vrx", token + ".lock", token + ".rec"}));
    EXPECT_TRUE(claimOrphanedCopies(folder).empty());  // its editor runs

    bytes = "second";
    copy->changed(QStringLiteral("/home/user/disc.vrx"));
    copy->writeNow();
    writer.waitForWorker();
    EXPECT_EQ(entries(folder), QStringList({token + "-2.vrx", token + ".lock", token + ".rec"}));
    EXPECT_EQ(readFile(folder + "/" + token + "-2.vrx"), "second");

    copy->discard();
    writer.waitForWorker();
    EXPECT_EQ(entries(folder), QStringList({token + ".lock"}));
    EXPECT_TRUE(claimOrphanedCopies(folder).empty());
    EXPECT_EQ(entries(folder), QStringList({token + ".lock"}));

    // The owner ends without discarding it: the copy stays for the next start.
    bytes = "third";
    copy->changed(QString());
    copy->writeNow();
    const QDateTime written = QDateTime::currentDateTimeUtc();
    copy.reset();
    writer.waitForWorker();
    std::vector<RecoveryCopy> found = claimOrphanedCopies(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].damage, QString());
    EXPECT_EQ(found[0].record.fileName, QString());
    EXPECT_EQ(found[0].record.kind, RecoveryKind::Label);
    EXPECT_EQ(found[0].record.pid, QCoreApplication::applicationPid());
    EXPECT_LE(std::abs(found[0].record.time.secsTo(written)), 60);
    EXPECT_EQ(readFile(found[0].copyPath()), "third");
    // An editor starting at the same time does not offer it too.
    EXPECT_TRUE(claimOrphanedCopies(folder).empty());
    found.clear();
    EXPECT_EQ(claimOrphanedCopies(folder).size(), 1u);

    removeRecoveryFiles(folder, token);
    EXPECT_EQ(entries(folder), QStringList());
}

// A document saved or closed before its first copy leaves nothing at all.
TEST(RecoveryCopies, ADocumentWithoutACopyLeavesNoFile)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    {
        RecoveryCopyWriter copy(writer, RecoveryKind::Layout, [] { return QByteArray("layout"); });
        copy.changed(QStringLiteral("/home/user/sheet.vpf"));
        copy.discard();
        EXPECT_FALSE(copy.waiting());
    }
    {
        RecoveryCopyWriter copy(writer, RecoveryKind::Layout, [] { return QByteArray("layout"); });
        copy.changed(QStringLiteral("/home/user/sheet.vpf"));
        copy.writeNow();
        copy.discard();
    }
    writer.waitForWorker();
    EXPECT_EQ(entries(dir.path()), QStringList());
}

// Changes that never pause still get their copy in time: the wait starts at the first
// change not yet copied and is not put off by the ones after it.
TEST(RecoveryCopies, AreWrittenInTimeWhileChangesGoOn)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    RecoveryCopyWriter copy(writer, RecoveryKind::Label, [] { return QByteArray("busy"); });
    int changes = 0;
    const bool written = QTest::qWaitFor(
        [&] {
            copy.changed(QString());
            ++changes;
            return !QDir(dir.path()).entryList({QStringLiteral("*.rec")}).isEmpty();
        },
        5000);
    EXPECT_TRUE(written) << changes << " changes";
    copy.discard();
}

// The copy of a test process killed with SIGKILL while its copy is on the disk: left alone
// while it runs, then found whole with the dead process's number.
TEST(RecoveryCopies, OfAKilledEditorAreFoundWhole)
{
    const QString childFolder = qEnvironmentVariable("PENDRA_RECOVERY_CHILD");
    if (!childFolder.isEmpty()) {
        // The editor's part, in the child process.
        RecoveryWriter writer(childFolder);
        RecoveryCopyWriter copy(writer, RecoveryKind::Layout, [] { return QByteArray("unsaved layout"); });
        copy.changed(QStringLiteral("/home/user/シート.vpf"));
        copy.writeNow();
        writer.waitForWorker();
        std::printf("written\n");
        std::fflush(stdout);
        QThread::sleep(120);
        return;
    }
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PENDRA_RECOVERY_CHILD"), dir.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RecoveryCopies.OfAKilledEditorAreFoundWhole")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.readAllStandardOutput().contains("written"); }, 30000));
    const qint64 pid = child.processId();
    EXPECT_TRUE(claimOrphanedCopies(dir.path()).empty());
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));

    const std::vector<RecoveryCopy> found = claimOrphanedCopies(dir.path());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].damage, QString());
    EXPECT_EQ(found[0].record.fileName, QStringLiteral("/home/user/シート.vpf"));
    EXPECT_EQ(found[0].record.kind, RecoveryKind::Layout);
    EXPECT_EQ(found[0].record.pid, pid);
    EXPECT_EQ(readFile(found[0].copyPath()), "unsaved layout");
}

// What a start finds of editors that are gone: whole copies oldest first, damaged ones with
// the file and the reason, and no entry for a token with nothing to restore (those files go).
TEST(RecoveryCopies, DamagedOnesAreReportedAndThoseWithNothingToRestoreGo)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const auto put = [&](const QString& name, const QByteArray& bytes) { writeFileAtomically(folder + "/" + name, bytes); };
    const auto entry = [&](const QString& token, const QByteArray& copy, int minute, RecoveryKind kind) {
        RecoveryRecord r = sampleRecord();
        r.kind = kind;
        r.time = QDateTime(QDate(2026, 12, 20), QTime(8, minute), Qt::UTC);
        r.copy = recoveryCopyName(token, 3, kind);
        r.copySize = copy.size();
        r.copySha256 = QCryptographicHash::hash(copy, QCryptographicHash::Sha256);
        put(r.copy, copy);
        put(recoveryRecordName(token), writeRecoveryRecord(r));
        put(token + ".lock", {});
    };
    entry("whole", "whole label", 30, RecoveryKind::Label);
    entry("older", "older label", 10, RecoveryKind::Label);
    entry("short", "truncated label", 20, RecoveryKind::Label);
    put("short-3.vrx", "truncated");
    entry("changed", "changed label", 40, RecoveryKind::Label);
    put("changed-3.vrx", "chanGed label");
    entry("garbled", "a layout", 50, RecoveryKind::Layout);
    put("garbled.rec", "{\"file\": ");
    entry("foreign", "foreign", 5, RecoveryKind::Label);
    RecoveryRecord foreign = readRecoveryRecord(readFile(folder + "/foreign.rec"));
    foreign.copy = QStringLiteral("whole-3.vrx");
    put("foreign.rec", writeRecoveryRecord(foreign));
    entry("gone", "gone", 1, RecoveryKind::Label);
    QFile::remove(folder + "/gone-3.vrx");
    put("lonely.lock", {});  // stopped before its first copy
    put(".gone-4.vrx.99.k3.tmp", "cut short");

    const std::vector<RecoveryCopy> found = claimOrphanedCopies(folder);
    QStringList order, damage;
    for (const RecoveryCopy& c : found) {
        order << c.token;
        damage << c.damage;
    }
    // A damaged record's time is that of its file.
    EXPECT_EQ(order, QStringList({"older", "short", "whole", "changed", "garbled", "foreign"}));
    const auto path = [&](const char* name) { return folder + "/" + name; };
    EXPECT_EQ(damage, QStringList({
                          QString(),
                          "復元用のコピー " + path("short-3.vrx") + " は壊れています。\n大きさが記録の 15 バイトと違います。",
                          QString(),
                          "復元用のコピー " + path("changed-3.vrx") + " は壊れています。\n内容が記録と違います。",
                          path("garbled.rec") + ":\n復元用の記録が壊れています: 9 バイト目が JSON として読めません。",
                          path("foreign.rec") + ":\n復元用の記録が壊れています: copy が別の記録のものです。",
                      }));
    // The damaged record's entry still names the copy the user would lose.
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[4].record.copy, QStringLiteral("garbled-3.vpf"));
    EXPECT_EQ(found[4].record.kind, RecoveryKind::Layout);
    EXPECT_EQ(readFile(found[0].copyPath()), "older label");
    for (const char* token : {"gone", "lonely"})
        EXPECT_TRUE(entries(folder).filter(QString::fromLatin1(token)).isEmpty()) << token;
}

// A state folder that cannot be made: one report, however many documents write, and no
// copy is tried after it.
TEST(RecoveryCopies, AFolderThatCannotBeWrittenIsReportedOnce)
{
    QTemporaryDir dir;
    writeFileAtomically(dir.filePath("state"), "a file, not a folder");
    RecoveryWriter writer(dir.filePath("state/pendra/recovery"));
    QSignalSpy failed(&writer, &RecoveryWriter::writeFailed);
    RecoveryCopyWriter label(writer, RecoveryKind::Label, [] { return QByteArray("label"); });
    RecoveryCopyWriter layout(writer, RecoveryKind::Layout, [] { return QByteArray("layout"); });
    label.changed(QString());
    layout.changed(QString());
    label.writeNow();
    layout.writeNow();
    writer.waitForWorker();
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed.size() >= 1; }, 5000));
    QCoreApplication::processEvents();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(),
              QStringLiteral("編集内容の復元用のコピーを保存できません。\r\nフォルダー %1 を作れません。\n"
                             "パスの途中にフォルダーでないものがあります。\r\n以後、復元用のコピーは作られません。")
                  .arg(dir.filePath("state/pendra")));
    EXPECT_FALSE(writer.enabled());
    label.changed(QString());
    EXPECT_FALSE(label.waiting());
}

}  // namespace
}  // namespace pendra
