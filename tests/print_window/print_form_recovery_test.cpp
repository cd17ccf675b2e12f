// The print layout window's recovery copy as a person meets it: a copy of the layout on the
// disk within seconds of a change, gone once the changes are saved or given up, and a
// layout restored from the copy of an editor that no longer runs, saved where it was made.
#include "platform/file_io.h"
#include "platform/recovery_folder.h"
#include "platform/recovery_writer.h"
#include "print_form_fixture.h"
#include "printing/print_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>

namespace pendra::test {
namespace {

const QString kChanged = QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？");

// A record in the recovery folder and the copy it names.
struct OnDisk {
    QString token;
    RecoveryRecord record;
    QByteArray copy;
};

std::vector<OnDisk> copiesIn(const QString& folder)
{
    std::vector<OnDisk> found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.rec")}, QDir::Files)) {
        OnDisk d{name.chopped(4), readRecoveryRecord(readFile(dir.filePath(name))), {}};
        if (QFile::exists(dir.filePath(d.record.copy)))
            d.copy = readFile(dir.filePath(d.record.copy));
        found.push_back(std::move(d));
    }
    return found;
}

// The copy of the document of `fileName` now on the disk, if there is one.
std::optional<OnDisk> copyOf(const QString& folder, const QString& fileName)
{
    for (OnDisk& d : copiesIn(folder))
        if (d.record.fileName == fileName)
            return std::move(d);
    return std::nullopt;
}

class PrintFormRecovery : public PrintFormTest {
protected:
    // The window goes before the writer it keeps its copies through.
    ~PrintFormRecovery() override { form.reset(); }

    // A window that keeps its copies in the test's own recovery folder.
    TPrintForm& openKeeping()
    {
        open().KeepRecoveryCopies(writer);
        return *form;
    }
    // A placement at 20 × 30 mm, or where given, holding the red label with a blue line.
    void addRed(int left = 20, int top = 30)
    {
        add(left, top, 40, 30);
        dialogs.fileNames.push_back(label(QStringLiteral("red.vrx"), {lkRect, 40, 30, 5, bfSolid, clRed}, clBlue));
        run("mEditLoad");
    }
    QString saveAs(const QString& name)
    {
        const QString path = dir.filePath(name);
        dialogs.fileNames.push_back(path);
        run("mFileSaveAs");
        return path;
    }
    // The copy of the layout of `fileName` holds what the window's layout holds now.
    bool copied(const QString& fileName, const QByteArray& bytes, int withinMs = 5000) const
    {
        return QTest::qWaitFor(
            [&] {
                const std::optional<OnDisk> d = copyOf(state.path(), fileName);
                return d && d->copy == bytes;
            },
            withinMs);
    }
    // The window goes as if its editor had died: its copy stays on the disk, unlocked.
    void dropWindow()
    {
        form.reset();
        writer.waitForWorker();
    }

    QTemporaryDir state;
    RecoveryWriter writer{state.path()};
};

// Windows side by side, each with a change copied, then each ends its changes its own way.
TEST_F(PrintFormRecovery, ACopyIsKeptWhileTheLayoutDiffersFromItsFileAndEveryEndOfTheChangesRemovesIt)
{
    struct Case {
        const char* name;
        bool titled;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"Save", true, [this] { run("mFileSave"); }},
        {"Save of an untitled layout", false,
         [this] {
             dialogs.fileNames.push_back(dir.filePath(QStringLiteral("named.vpf")));
             run("mFileSave");
         }},
        {"New", true,
         [this] {
             dialogs.answers = {Answer::No};
             run("mFileNew");
         }},
        {"Open", true,
         [this] {
             dialogs.answers = {Answer::No};
             dialogs.fileNames.push_back(dir.filePath(QStringLiteral("case0.vpf")));
             run("mFileOpen");
         }},
        {"closing without saving", true,
         [this] {
             dialogs.answers = {Answer::No};
             EXPECT_TRUE(form->close());
         }},
        {"Undo back to the file", true,
         [this] {
             run("mEditUndo");
             run("mEditUndo");
         }},
    };
    struct Window {
        std::unique_ptr<TPrintForm> form;
        QString fileName;
        QByteArray bytes;
    };
    std::vector<Window> windows(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        openKeeping();
        if (cases[i].titled)
            windows[i].fileName = saveAs(QStringLiteral("case%1.vpf").arg(i));
        addRed();
        windows[i].bytes = doc().bytes();
        windows[i].form = std::move(form);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(copied(windows[i].fileName, windows[i].bytes)) << cases[i].name;
        const std::optional<OnDisk> d = copyOf(state.path(), windows[i].fileName);
        ASSERT_TRUE(d) << cases[i].name;
        EXPECT_EQ(d->record.kind, RecoveryKind::Layout);
        EXPECT_EQ(d->record.pid, QCoreApplication::applicationPid());
        EXPECT_TRUE(d->record.copy.endsWith(QStringLiteral(".vpf")));
    }
    // Not one of them is another editor's to offer.
    EXPECT_TRUE(claimOrphanedCopies(state.path()).empty());

    for (std::size_t i = 0; i < cases.size(); ++i) {
        form = std::move(windows[i].form);
        cases[i].end();
        writer.waitForWorker();
        EXPECT_FALSE(copyOf(state.path(), windows[i].fileName)) << cases[i].name;
        windows[i].form = std::move(form);
    }
    EXPECT_TRUE(dialogs.answers.empty() && dialogs.fileNames.empty());
    EXPECT_TRUE(copiesIn(state.path()).empty());
    EXPECT_TRUE(QDir(state.path()).entryList({QStringLiteral("*.vpf")}, QDir::Files).isEmpty());
}

TEST_F(PrintFormRecovery, ALaterChangeReplacesTheCopyAndADeadWindowsCopyIsLeftForTheNextStart)
{
    openKeeping();
    const QString path = saveAs(QStringLiteral("work.vpf"));
    addRed();
    ASSERT_TRUE(copied(path, doc().bytes()));
    run("mPaperSizeA3");
    ASSERT_TRUE(copied(path, doc().bytes()));
    EXPECT_EQ(QDir(state.path()).entryList({QStringLiteral("*.vpf")}, QDir::Files).size(), 1);
    const QByteArray bytes = doc().bytes();
    dropWindow();
    const std::vector<RecoveryCopy> left = claimOrphanedCopies(state.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].damage.isEmpty()) << left[0].damage.toStdString();
    EXPECT_EQ(left[0].record.fileName, path);
    EXPECT_EQ(readFile(left[0].copyPath()), bytes);
}

TEST_F(PrintFormRecovery, ARestoredLayoutIsModifiedUnderItsFileAndSaveWritesItThere)
{
    openKeeping();
    const QString path = saveAs(QStringLiteral("work.vpf"));
    addRed(20, 30);
    addRed(80, 30);
    const QByteArray bytes = doc().bytes();
    ASSERT_TRUE(copied(path, bytes));
    dropWindow();
    ASSERT_EQ(readFile(path).size(), WriteLayoutFile(pkA4, pwVert, {210, 297}, {}).size())
        << "the file holds none of the two placements";

    std::vector<RecoveryCopy> left = claimOrphanedCopies(state.path());
    ASSERT_EQ(left.size(), 1u);
    const QString earlier = left[0].copyPath();
    const QString earlierToken = left[0].token;
    openKeeping();
    ASSERT_TRUE(form->RestoreLayout(std::move(left[0])));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(doc().fileName(), path);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("印刷設定 - 【 %1 】").arg(path));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ1"), QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ2")}));
    EXPECT_EQ(sheet().pixel(mmPoint(80, 30) + QPoint(50, 20)), rgb(clRed));
    EXPECT_EQ(doc().bytes(), bytes);
    EXPECT_TRUE(action("mFileSave")->isEnabled());
    // The copy it came from stays until the window's own copy is on the disk.
    EXPECT_TRUE(QFile::exists(earlier));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<OnDisk> now = copiesIn(state.path());
            return now.size() == 1 && now[0].token != earlierToken;
        },
        5000));
    EXPECT_EQ(copiesIn(state.path())[0].copy, bytes);
    EXPECT_FALSE(QFile::exists(earlier));

    const qsizetype asked = dialogs.filters.size();
    run("mFileSave");
    EXPECT_EQ(dialogs.filters.size(), asked) << "Save writes the file without asking for a name";
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_FALSE(doc().isModified());
    writer.waitForWorker();
    EXPECT_TRUE(copiesIn(state.path()).empty());
}

TEST_F(PrintFormRecovery, AnUntitledCopyRestoresUntitledAndGivingItUpAtOnceRemovesTheCopyItCameFrom)
{
    openKeeping();
    addRed();
    ASSERT_TRUE(copied(QString(), doc().bytes()));
    dropWindow();
    std::vector<RecoveryCopy> left = claimOrphanedCopies(state.path());
    ASSERT_EQ(left.size(), 1u);
    const QString earlier = left[0].copyPath();

    openKeeping();
    ASSERT_TRUE(form->RestoreLayout(std::move(left[0])));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("印刷設定 - 【 NewFile 】"));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(doc().count(), 1);
    dialogs.answers = {Answer::No};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(dialogs.questions, QStringList{kChanged});
    writer.waitForWorker();
    EXPECT_FALSE(QFile::exists(earlier));
    EXPECT_TRUE(copiesIn(state.path()).empty());
}

TEST_F(PrintFormRecovery, ACopyThatCannotBeReadIsReportedAndTheWindowStaysAsItWas)
{
    openKeeping();
    RecoveryCopy copy;
    copy.folder = state.path();
    copy.token = QStringLiteral("short");
    copy.record.kind = RecoveryKind::Layout;
    copy.record.copy = recoveryCopyName(copy.token, 1, RecoveryKind::Layout);
    writeFileAtomically(copy.copyPath(), WriteLayoutFile(pkA4, pwVert, {210, 297}, {}).left(9));
    EXPECT_FALSE(form->RestoreLayout(copy));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("印刷設定 - 【 NewFile 】"));
    EXPECT_TRUE(QFile::exists(copy.copyPath()));
}

}  // namespace
}  // namespace pendra::test
