// Recovery copies of the real editor process: an editor killed with SIGKILL five seconds
// after a change, its change restored by the next start and saved to its file; an orderly
// end that leaves no copy; a running editor's copy left alone by another start; damaged
// copies reported and deleted; a second label restored in an editor of its own.
#include "document/label_file.h"
#include "platform/file_io.h"
#include "platform/recovery_folder.h"
#include "platform/recovery_writer.h"
#include "private_x_server.h"
#include "scripted_editor_run.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/types.h>

namespace pendra::test {
namespace {

// A scripted editor running while the test watches it, in a folder of its own under `dir`,
// with the recovery copies of `state`. It is killed when the test is done with it.
class RunningEditor {
public:
    RunningEditor(const QString& folder, const QString& state, const QStringList& args, const QStringList& script,
                  const QString& display = {})
    {
        QDir().mkpath(folder);
        QProcessEnvironment env = scriptedEditorEnvironment(folder, script, display);
        env.insert(QStringLiteral("XDG_STATE_HOME"), state);
        process_.setProcessEnvironment(env);
        process_.start(scriptedEditorPath(), args);
        EXPECT_TRUE(process_.waitForStarted(30000));
    }
    ~RunningEditor()
    {
        if (process_.state() != QProcess::NotRunning)
            kill();
    }
    // While it runs.
    qint64 pid() const { return process_.processId(); }
    // Waits until the script printed `line`.
    bool said(const QString& line)
    {
        return QTest::qWaitFor(
            [&] {
                out_ += QString::fromUtf8(process_.readAllStandardOutput());
                return out_.split(QLatin1Char('\n')).contains(line);
            },
            60000);
    }
    QStringList lines()
    {
        out_ += QString::fromUtf8(process_.readAllStandardOutput());
        return out_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The exit code once it has ended by itself, -1 when it did not.
    int finished()
    {
        if (!process_.waitForFinished(120000) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }
    void kill()
    {
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(30000);
    }

private:
    QProcess process_;
    QString out_;
};

struct OnDisk {
    QString token;
    RecoveryRecord record;
};

std::vector<OnDisk> recordsIn(const QString& folder)
{
    std::vector<OnDisk> found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.rec")}, QDir::Files))
        found.push_back({name.chopped(4), readRecoveryRecord(readFile(dir.filePath(name)))});
    return found;
}

// The record of the copy that editor `pid` keeps, once it is on the disk.
std::optional<OnDisk> copyOfEditor(const QString& folder, qint64 pid)
{
    for (OnDisk& d : recordsIn(folder))
        if (d.record.pid == pid)
            return d;
    return std::nullopt;
}

// The scripted editors running on the recovery folders of `state`, this test's own: those
// that an editor started to restore a label, which have no script to end them.
std::vector<pid_t> editorsOn(const QString& state)
{
    std::vector<pid_t> found;
    const QString program = QFileInfo(scriptedEditorPath()).canonicalFilePath();
    const QByteArray variable = "XDG_STATE_HOME=" + QFile::encodeName(state);
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() != program)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(variable))
            found.push_back(pid);
    }
    return found;
}

// Script steps that only let time pass, 400 ms each.
QStringList ticks(int count)
{
    QStringList steps;
    for (int i = 0; i < count; ++i)
        steps << QStringLiteral("print tick");
    return steps;
}

// The change the tests make: the background dialog's vertical gradient, from red to blue.
const QStringList kChange = {QStringLiteral("trigger mToolBackGround"), QStringLiteral("click ２色ｸﾞﾗﾃﾞｰｼｮﾝ：垂直"),
                             QStringLiteral("accept"), QStringLiteral("print changed")};

class RecoveryProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        LabelDocument d;
        d.Kind = lkRect;
        d.LabelWidthMm = 60;
        d.LabelHeightMm = 40;
        d.BackFill = bfSolid;
        d.BackColor1 = clRed;
        d.BackColor2 = clBlue;
        d.RecomputePixelSizes(96);
        SaveLabelFile(d, label);
    }
    void TearDown() override
    {
        for (pid_t pid : editorsOn(state))
            ::kill(pid, SIGKILL);
    }
    QString in(const QString& name) const { return dir.filePath(name); }
    BackgroundFill fillOf(const QString& file) const
    {
        LabelDocument d;
        ReadLabelFile(readFile(file), d, 96);
        return d.BackFill;
    }

    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString folder = state + QStringLiteral("/pendra/recovery");
    const QString label = dir.filePath(QStringLiteral("disc.vrx"));
};

TEST_F(RecoveryProcess, AKilledEditorsChangeIsRestoredAndSavedToItsFile)
{
    PrivateXServer x;
    if (x.display().isEmpty())
        GTEST_SKIP() << "no Xvfb";
    {
        RunningEditor killed(in(QStringLiteral("killed")), state, {label}, kChange, x.display());
        ASSERT_TRUE(killed.said(QStringLiteral("changed"))) << killed.errors().toStdString();
        QElapsedTimer sinceChange;
        sinceChange.start();
        QTest::qWait(static_cast<int>(std::max<qint64>(0, 5000 - sinceChange.elapsed())));
        const qint64 pid = killed.pid();
        killed.kill();
        const std::optional<OnDisk> left = copyOfEditor(folder, pid);
        ASSERT_TRUE(left) << "no copy five seconds after the change";
        EXPECT_EQ(left->record.fileName, label);
        EXPECT_EQ(left->record.kind, RecoveryKind::Label);
    }
    EXPECT_EQ(fillOf(label), bfSolid) << "the file has not changed";

    // The screenshots stay beside the test program for a person to look at.
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    const QString dialogShot = shots.filePath(QStringLiteral("restore_dialog.png"));
    const QString canvasShot = shots.filePath(QStringLiteral("restored_canvas.png"));
    QDir().mkpath(shots.path());
    RunningEditor next(in(QStringLiteral("next")), state, {},
                       {QStringLiteral("modal"), QStringLiteral("shot ") + dialogShot + QStringLiteral(" window"),
                        QStringLiteral("click 復元"), QStringLiteral("shot ") + canvasShot + QStringLiteral(" canvas"),
                        QStringLiteral("trigger mFileSave"), QStringLiteral("print saved"), QStringLiteral("quit")},
                       x.display());
    EXPECT_EQ(next.finished(), 0) << next.errors().toStdString();
    EXPECT_TRUE(next.lines().contains(QStringLiteral("modal 編集内容の復元"))) << next.lines().join('|').toStdString();
    // The canvas shows the gradient, from red at the left to blue at the right.
    const QImage restored = QImage(canvasShot).convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(restored.width(), 100);
    const int row = restored.height() / 2;
    QSet<QRgb> colours;
    for (int x = 0; x < restored.width(); ++x)
        colours.insert(restored.pixel(x, row));
    EXPECT_GT(colours.size(), 20);
    EXPECT_GT(qRed(restored.pixel(5, row)), 200);
    EXPECT_GT(qBlue(restored.pixel(restored.width() - 5, row)), 200);
    // Save wrote the change to the file it was made on, and no copy is left.
    EXPECT_EQ(fillOf(label), bfVertGradient);
    EXPECT_TRUE(recordsIn(folder).empty());
}

// Leaving the editor with No, and quitting after Save: nothing is left to offer.
TEST_F(RecoveryProcess, AnOrderlyEndLeavesNoCopy)
{
    struct Case {
        const char* name;
        QStringList end;
        BackgroundFill saved;
    };
    const Case cases[] = {
        {"exit without saving", {QStringLiteral("trigger mFileExit"), QStringLiteral("click いいえ(&N)")}, bfSolid},
        {"Save", {QStringLiteral("trigger mFileSave"), QStringLiteral("quit")}, bfVertGradient},
    };
    for (const Case& c : cases) {
        // The copy is on the disk before the end: the end is what removes it.
        RunningEditor editor(in(QString::fromLatin1(c.name)), state, {label}, kChange + ticks(12) + c.end);
        ASSERT_TRUE(editor.said(QStringLiteral("changed"))) << c.name << editor.errors().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return copyOfEditor(folder, editor.pid()).has_value(); }, 4500)) << c.name;
        EXPECT_EQ(editor.finished(), 0) << c.name << editor.errors().toStdString();
        EXPECT_TRUE(recordsIn(folder).empty()) << c.name;
        EXPECT_TRUE(claimOrphanedCopies(folder).empty()) << c.name;
        EXPECT_EQ(fillOf(label), c.saved) << c.name;
    }
}

TEST_F(RecoveryProcess, ARunningEditorsCopyIsLeftAlone)
{
    RunningEditor first(in(QStringLiteral("first")), state, {label}, kChange);
    ASSERT_TRUE(first.said(QStringLiteral("changed"))) << first.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyOfEditor(folder, first.pid()).has_value(); }, 10000));
    const QString token = copyOfEditor(folder, first.pid())->token;

    // A second editor starts, offers nothing (its first step would find the dialog) and ends.
    RunningEditor second(in(QStringLiteral("second")), state, {},
                         {QStringLiteral("trigger mFileNew"), QStringLiteral("modal"), QStringLiteral("reject"),
                          QStringLiteral("quit")});
    EXPECT_EQ(second.finished(), 0) << second.errors().toStdString();
    EXPECT_EQ(second.lines().filter(QStringLiteral("modal ")), QStringList{QStringLiteral("modal 新規作成ﾀﾞｲｱﾛｸﾞ")});
    ASSERT_TRUE(copyOfEditor(folder, first.pid()));
    EXPECT_EQ(copyOfEditor(folder, first.pid())->token, token);

    // Once the first one is gone, its copy is there for the next start, whole.
    first.kill();
    const std::vector<RecoveryCopy> left = claimOrphanedCopies(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].token, token);
    EXPECT_TRUE(left[0].damage.isEmpty()) << left[0].damage.toStdString();
}

TEST_F(RecoveryProcess, DamagedCopiesAreReportedAndDeletedWithoutStoppingTheStart)
{
    // A copy whose bytes changed after its record, and a record that is not one.
    {
        RecoveryWriter writer(folder);
        RecoveryCopyWriter copy(writer, RecoveryKind::Label, [&] { return readFile(label); });
        copy.changed(label);
        copy.writeNow();
    }
    const std::vector<OnDisk> written = recordsIn(folder);
    ASSERT_EQ(written.size(), 1u);
    QFile changed(QDir(folder).filePath(written[0].record.copy));
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write("!");
    changed.close();
    writeFileAtomically(QDir(folder).filePath(QStringLiteral("garbled.rec")), "{ not a record");

    RunningEditor editor(in(QStringLiteral("editor")), state, {},
                         {QStringLiteral("modal"), QStringLiteral("click はい(&Y)"), QStringLiteral("print started"),
                          QStringLiteral("trigger mFileNew"), QStringLiteral("modal"), QStringLiteral("reject"),
                          QStringLiteral("quit")});
    EXPECT_EQ(editor.finished(), 0) << editor.errors().toStdString();
    // The question came, then no restore dialog (nothing whole was left): the editor went on.
    EXPECT_EQ(editor.lines().filter(QStringLiteral("modal ")),
              (QStringList{QStringLiteral("modal 確認"), QStringLiteral("modal 新規作成ﾀﾞｲｱﾛｸﾞ")}));
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.filter(QRegularExpression(QStringLiteral("\\.(rec|vrx)$"))).isEmpty()) << left.join(' ').toStdString();
}

// Two labels restored at one start: the first in the editor started, the second in an
// editor that it starts with the copy, which keeps a copy of its own from then on.
TEST_F(RecoveryProcess, AFurtherLabelIsRestoredInAnEditorOfItsOwn)
{
    const QString other = in(QStringLiteral("other.vrx"));
    QFile::copy(label, other);
    {
        // Side by side, so that neither offers the other's copy.
        RunningEditor one(in(QStringLiteral("one")), state, {label}, kChange);
        RunningEditor two(in(QStringLiteral("two")), state, {other}, kChange);
        for (RunningEditor* killed : {&one, &two}) {
            ASSERT_TRUE(killed->said(QStringLiteral("changed"))) << killed->errors().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return copyOfEditor(folder, killed->pid()).has_value(); }, 10000));
        }
    }
    RunningEditor restoring(in(QStringLiteral("restoring")), state, {},
                            {QStringLiteral("click 復元"), QStringLiteral("print restored")});
    ASSERT_TRUE(restoring.said(QStringLiteral("restored"))) << restoring.errors().toStdString();
    // Each one's own copy, written by a running editor, in place of the two that were left:
    // this one's, and that of the editor it started (which has no script; it is ended at
    // the end).
    std::vector<OnDisk> now;
    std::vector<pid_t> running;
    const auto byRunningEditors = [&] {
        now = recordsIn(folder);
        running = editorsOn(state);
        return now.size() == 2 && now[0].record.pid != now[1].record.pid &&
               std::all_of(now.begin(), now.end(), [&](const OnDisk& d) {
                   return std::find(running.begin(), running.end(), d.record.pid) != running.end();
               });
    };
    ASSERT_TRUE(QTest::qWaitFor(byRunningEditors, 30000)) << now.size() << " records, " << running.size() << " editors";
    EXPECT_EQ(running.size(), 2u);
    EXPECT_TRUE(now[0].record.pid == restoring.pid() || now[1].record.pid == restoring.pid());
    EXPECT_EQ(QSet<QString>({now[0].record.fileName, now[1].record.fileName}), QSet<QString>({label, other}));
    EXPECT_TRUE(claimOrphanedCopies(folder).empty()) << "both editors run";
}

}  // namespace
}  // namespace pendra::test
