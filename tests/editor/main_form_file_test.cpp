// The file commands: questions, dialogs, titles and the current file name.
#include "document/label_file.h"
#include "editor/color_swatch.h"
#include "editor/new_dialog.h"
#include "editor_fixture.h"
#include "user_input.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::labelOf;

namespace {

const QString kQuestion = QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？");
const QString kUntitled = QStringLiteral("PendraⅡ- 【名称未設定】");

QString titleOf(const QString& path) { return QStringLiteral("PendraⅡ- 【%1】").arg(path); }

// A memory file system of 64 KiB over `folder`, seen by this thread alone (a mount namespace
// of its own), until the end of the scope. Mounting needs root: `mounted` says whether it
// could be made.
struct SmallDisk {
    explicit SmallDisk(const QString& folder) : path(QFile::encodeName(folder))
    {
        mounted = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                  mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            umount2(path.constData(), MNT_DETACH);
    }
    QByteArray path;
    bool mounted = false;
};

// A rectangular label of 90 × 50 mm with one line on its base layer.
QByteArray rectangleLabel()
{
    LabelDocument d;
    d.Kind = lkRect;
    d.LabelWidthMm = 90;
    d.LabelHeightMm = 50;
    d.ResetLayers();
    auto line = std::make_unique<TLineItem>();
    line->EndPoint = QPoint(40, 30);
    d.AppendItem(std::move(line), 0);
    return WriteLabelFile(d);
}

}  // namespace

TEST_F(EditorTest, CancelInEveryQuestionStops)
{
    TMainForm& f = start();
    f.show();
    addLayer(f);
    const QString label = path(QStringLiteral("a.vrx"));
    write(label, rectangleLabel());

    dialogs.answers = {Answer::Cancel, Answer::Cancel, Answer::Cancel};
    // No dialog may follow a cancelled question: the fake fails the test on one.
    act(f, "mFileNew")->trigger();
    act(f, "mFileOpen")->trigger();
    EXPECT_FALSE(f.close());
    EXPECT_EQ(dialogs.questions, QStringList(3, kQuestion));
    EXPECT_TRUE(f.document().isModified());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(labelOf(f).Kind, lkCD);

    // No: goes on without saving.
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {label};
    act(f, "mFileOpen")->trigger();
    EXPECT_EQ(labelOf(f).Kind, lkRect);
    EXPECT_EQ(f.windowTitle(), titleOf(label));
    EXPECT_EQ(labelOf(f).ItemCount(), 1);

    // Yes with an untitled document and a cancelled save dialog still goes on.
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    act(f, "mFileNew")->trigger();  // not modified: no question
    EXPECT_EQ(f.windowTitle(), kUntitled);
    addLayer(f);
    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {QString()};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialogs.filters.last(), QStringLiteral("PendraⅡFiles|*.vrx"));
}

TEST_F(EditorTest, YesSavesToTheCurrentFile)
{
    const QString label = path(QStringLiteral("b.vrx"));
    write(label, rectangleLabel());
    TMainForm& f = start({label});
    f.show();
    f.document().change(ChangeBackground, labelOf(f).BackFill, clRed, labelOf(f).BackColor2);
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(f.close());
    LabelDocument back;
    ReadLabelFile(read(label), back, 96);
    EXPECT_EQ(back.BackColor1, clRed);
}

// An untitled document can always be saved: a cancelled save dialog leaves Save enabled.
// Save As names the file, titles the window and disables Save until the next change.
TEST_F(EditorTest, SaveAsNamesTheFileAndDisablesSaveUntilTheNextChange)
{
    TMainForm& f = start();
    ASSERT_TRUE(act(f, "mFileSave")->isEnabled());
    dialogs.fileNames = {QString()};
    act(f, "mFileSave")->trigger();
    EXPECT_TRUE(act(f, "mFileSave")->isEnabled());
    EXPECT_TRUE(button(f, "bFileSave")->isEnabled());
    EXPECT_TRUE(f.document().fileName().isEmpty());

    const QString target = path(QStringLiteral("named.vrx"));
    dialogs.fileNames = {target};
    act(f, "mFileSaveAs")->trigger();
    EXPECT_EQ(f.document().fileName(), target);
    EXPECT_EQ(f.windowTitle(), titleOf(target));
    EXPECT_FALSE(f.document().isModified());
    EXPECT_FALSE(act(f, "mFileSave")->isEnabled());
    EXPECT_FALSE(button(f, "bFileSave")->isEnabled());
    EXPECT_TRUE(QFile::exists(target));

    dialogs.dialogActions.push_back([](QDialog& d) {
        static_cast<TNewDlg&>(d).StaticText1->setColor(clNavy);
        return int(QDialog::Accepted);
    });
    act(f, "mToolBackGround")->trigger();
    EXPECT_TRUE(act(f, "mFileSave")->isEnabled());
    EXPECT_TRUE(button(f, "bFileSave")->isEnabled());
}

namespace {

// The saved-state mark through the window's own commands. On a label opened from a file,
// each step is c (a change of the background's first colour through its dialog, recorded
// for undo), u (Undo) or s (Save). Then the document is modified exactly when its
// background differs from the file's, and the commands follow.
struct SavedStateCase {
    const char* name;
    int undoDepth;
    const char* steps;
    bool modified;
};

const SavedStateCase kSavedStateCases[] = {
    // The history holds three changes: undoing them all leaves the oldest two in place.
    {"five changes three deep, three undone", 3, "cccccuuu", true},
    {"saved, then the last change undone", 100, "ccsu", true},
    {"undone back to the saved state", 100, "ccscu", false},
    {"undone back to the state read", 100, "ccuu", false},
    {"saved, kept within the depth, undone back to it", 3, "cscccuuu", false},
    {"saved, trimmed away by the depth, undone to its neighbour", 3, "csccccuuu", true},
};

}  // namespace

TEST_F(EditorTest, ModifiedMarkFollowsTheFileNotTheHistory)
{
    const QString label = path(QStringLiteral("mark.vrx"));
    const QString other = path(QStringLiteral("other.vrx"));
    write(other, rectangleLabel());
    for (const SavedStateCase& c : kSavedStateCases) {
        SCOPED_TRACE(c.name);
        write(label, rectangleLabel());
        TMainForm& f = start({label});
        test::showActive(f);
        f.document().setUndoDepth(c.undoDepth);
        Color next = 1;
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'c') {
                dialogs.dialogActions.push_back([colour = next++](QDialog& d) {
                    static_cast<TNewDlg&>(d).StaticText1->setColor(colour);
                    return int(QDialog::Accepted);
                });
                act(f, "mToolBackGround")->trigger();
            } else if (*step == 'u') {
                button(f, "bEditUndo")->click();
            } else {
                QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            }
        }
        LabelDocument onDisk;
        ReadLabelFile(read(label), onDisk, 96);
        ASSERT_EQ(labelOf(f).BackColor1 != onDisk.BackColor1, c.modified);
        EXPECT_EQ(f.document().isModified(), c.modified);
        EXPECT_EQ(act(f, "mFileSave")->isEnabled(), c.modified);
        EXPECT_EQ(button(f, "bFileSave")->isEnabled(), c.modified);

        // New, Open, a dropped label and Exit ask exactly when modified (Cancel keeps all).
        const int questions = c.modified ? 4 : 0;
        dialogs.answers = std::deque<Answer>(questions, Answer::Cancel);
        if (!c.modified) {
            dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Rejected); });
            dialogs.fileNames = {QString()};
        }
        act(f, "mFileNew")->trigger();
        act(f, "mFileOpen")->trigger();
        f.DropFiles({other});
        if (c.modified) {
            EXPECT_FALSE(f.close());
            EXPECT_EQ(f.document().fileName(), label);
        } else {
            EXPECT_EQ(f.document().fileName(), other);  // the drop opened it without a word
            EXPECT_TRUE(f.close());
        }
        EXPECT_EQ(dialogs.questions.size(), questions);
        dialogs.questions.clear();

        // Save writes the state shown, undone changes and all.
        if (c.modified) {
            act(f, "mFileSave")->trigger();
            ReadLabelFile(read(label), onDisk, 96);
            EXPECT_EQ(onDisk.BackColor1, labelOf(f).BackColor1);
            EXPECT_FALSE(act(f, "mFileSave")->isEnabled());
        }
        finish();
    }
}

TEST_F(EditorTest, OpenRefusesOtherExtensionsCaseSensitively)
{
    TMainForm& f = start();
    const QString upper = path(QStringLiteral("LABEL.VRX"));
    write(upper, rectangleLabel());
    dialogs.fileNames = {upper};
    act(f, "mFileOpen")->trigger();
    EXPECT_EQ(dialogs.notices, QStringList{notLabelFileMessage()});
    EXPECT_EQ(f.windowTitle(), kUntitled);
    EXPECT_EQ(labelOf(f).Kind, lkCD);
    EXPECT_TRUE(f.document().fileName().isEmpty());
    EXPECT_EQ(dialogs.filters.last(),
              QStringLiteral("PendraFiles|*.vrx;*.vrf|PendraⅡFile|*.vrx|Pendra ver1.x File|*.vrf"));
}

// A file that cannot be read at all changes nothing; one that fails part-way leaves what was
// read, untitled and modified, so that the next Save asks for a name and overwrites neither
// the previous file nor the damaged one.
TEST_F(EditorTest, DamagedFileLeavesAnUntitledModifiedDocument)
{
    TMainForm& f = start();
    const QString good = path(QStringLiteral("good.vrx"));
    write(good, rectangleLabel());
    const struct {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"cut.vrx", rectangleLabel().left(17 + 34 + 3)},  // the line read, the background cut
        {"cut.vrf", QByteArray("\x01\x00", 2)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        dialogs.errors.clear();
        dialogs.fileNames = {good, path(QStringLiteral("missing.vrx"))};
        act(f, "mFileOpen")->trigger();
        ASSERT_EQ(f.document().fileName(), good);
        act(f, "mFileOpen")->trigger();
        EXPECT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(f.windowTitle(), titleOf(good));
        EXPECT_EQ(f.document().fileName(), good);
        EXPECT_EQ(labelOf(f).ItemCount(), 1);

        const QString cut = path(QString::fromLatin1(c.name));
        write(cut, c.bytes);
        dialogs.fileNames = {cut};
        act(f, "mFileOpen")->trigger();
        EXPECT_EQ(dialogs.errors.size(), 2);
        EXPECT_EQ(f.windowTitle(), kUntitled);
        EXPECT_TRUE(f.document().fileName().isEmpty());
        EXPECT_TRUE(f.document().isModified());
        EXPECT_TRUE(act(f, "mFileSave")->isEnabled());
        // Save asks for a name (cancelled here) and writes to neither file.
        dialogs.fileNames = {QString()};
        act(f, "mFileSave")->trigger();
        EXPECT_EQ(read(good), rectangleLabel());
        EXPECT_EQ(read(cut), c.bytes);
        dialogs.answers = {Answer::No};
    }
    EXPECT_EQ(labelOf(f).ItemCount(), 0);  // the first-generation file held nothing readable
}

TEST_F(EditorTest, LabelTooLargeToShowIsNotOpened)
{
    TMainForm& f = start();
    const QString good = path(QStringLiteral("good.vrx"));
    write(good, rectangleLabel());
    dialogs.fileNames = {good};
    act(f, "mFileOpen")->trigger();
    ASSERT_EQ(f.document().fileName(), good);
    QByteArray bytes = rectangleLabel();
    const int32_t width = 2000000;
    bytes.replace(5, 4, QByteArray(reinterpret_cast<const char*>(&width), 4));
    const QString huge = path(QStringLiteral("huge.vrx"));
    write(huge, bytes);
    dialogs.fileNames = {huge};
    act(f, "mFileOpen")->trigger();
    EXPECT_TRUE(dialogs.errors.contains(LabelTooLargeMessage()));
    EXPECT_EQ(f.windowTitle(), kUntitled);
    EXPECT_TRUE(f.document().fileName().isEmpty());
    EXPECT_EQ(labelOf(f).LabelWidthMm, 128);
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_FALSE(f.document().isModified());
}

// Only a written file clears the modified state and disables Save.
TEST_F(EditorTest, FailedSaveKeepsTitleModifiedAndSave)
{
    TMainForm& f = start();
    auto change = [&] {
        dialogs.dialogActions.push_back([](QDialog& d) {
            auto& swatch = *static_cast<TNewDlg&>(d).StaticText1;
            swatch.setColor(swatch.color() == clNavy ? clTeal : clNavy);
            return int(QDialog::Accepted);
        });
        act(f, "mToolBackGround")->trigger();
    };
    change();
    dialogs.fileNames = {path(QStringLiteral("missing/folder/x.vrx"))};
    act(f, "mFileSaveAs")->trigger();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(f.windowTitle(), kUntitled);
    EXPECT_TRUE(f.document().fileName().isEmpty());
    EXPECT_TRUE(f.document().isModified());
    EXPECT_TRUE(act(f, "mFileSave")->isEnabled());

    // Saved into a folder that then goes away: Save fails and stays enabled.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString target = path(QStringLiteral("sub/x.vrx"));
    dialogs.fileNames = {target};
    act(f, "mFileSaveAs")->trigger();
    ASSERT_FALSE(act(f, "mFileSave")->isEnabled());
    change();
    ASSERT_TRUE(QDir(path(QStringLiteral("sub"))).removeRecursively());
    act(f, "mFileSave")->trigger();
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(f.windowTitle(), titleOf(target));
    EXPECT_TRUE(f.document().isModified());
    EXPECT_TRUE(act(f, "mFileSave")->isEnabled());
}

// A save that finds the disk full: the error box says why in Japanese, the previous file
// and the folder are as they were, and the document stays modified with Save enabled.
TEST_F(EditorTest, SaveOnAFullDiskKeepsThePreviousFile)
{
    const QString folder = path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    SmallDisk disk(folder);
    if (!disk.mounted)
        GTEST_SKIP() << "a small memory file system needs root and a mount namespace";
    const QString label = folder + QStringLiteral("/label.vrx");
    const QByteArray previous = rectangleLabel();
    write(label, previous);
    {
        QFile filler(folder + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    TMainForm& f = start({label});
    f.show();
    dialogs.dialogActions.push_back([](QDialog& d) {
        static_cast<TNewDlg&>(d).StaticText1->setColor(clNavy);
        return int(QDialog::Accepted);
    });
    act(f, "mToolBackGround")->trigger();
    ASSERT_TRUE(f.document().isModified());

    act(f, "mFileSave")->trigger();
    EXPECT_EQ(dialogs.errors,
              QStringList(QStringLiteral("ファイル %1 に書き込めません。\nディスクの空き領域が足りません。").arg(label)));
    EXPECT_EQ(read(label), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"filler", "label.vrx"}));
    EXPECT_EQ(f.windowTitle(), titleOf(label));
    EXPECT_TRUE(f.document().isModified());
    EXPECT_TRUE(act(f, "mFileSave")->isEnabled());
}
