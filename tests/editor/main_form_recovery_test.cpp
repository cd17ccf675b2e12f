// The editor's recovery copies: the label's copy on the disk while it differs from its
// file and gone once the changes are saved or given up; at start the copies that editors
// which no longer run left, offered back and restored into this window, into editors of
// their own and into the print layout window; a folder that cannot be written.
#include "controls/recovery_dialog.h"
#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/recovery_folder.h"
#include "platform/recovery_writer.h"
#include "print_window/print_form.h"
#include "printing/layout_file.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace pendra::test {
namespace {

const QString kChanged = QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？");

class EditorRecovery : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        files.Recovery = path(QStringLiteral("state/pendra/recovery"));
    }
    QString folder() const { return files.Recovery; }

    // The copy of the label of `fileName` on the disk holds `bytes`, within the time a copy
    // may take.
    bool copied(const QString& fileName, const QByteArray& bytes) const
    {
        return QTest::qWaitFor([&] { return copyOf(fileName) == bytes; }, 5000);
    }
    // The copy of the document of `fileName`, empty when there is none.
    QByteArray copyOf(const QString& fileName) const
    {
        const QDir dir(folder());
        for (const QString& name : dir.entryList({QStringLiteral("*.rec")}, QDir::Files)) {
            const RecoveryRecord r = readRecoveryRecord(readFile(dir.filePath(name)));
            if (r.fileName == fileName && QFile::exists(dir.filePath(r.copy)))
                return readFile(dir.filePath(r.copy));
        }
        return {};
    }
    QStringList records() const { return QDir(folder()).entryList({QStringLiteral("*.rec")}, QDir::Files); }

    // A copy that an editor which no longer runs left of a document of `fileName`.
    void leaveCopy(RecoveryKind kind, const QString& fileName, const QByteArray& bytes)
    {
        RecoveryWriter writer(folder());
        RecoveryCopyWriter copy(writer, kind, [&] { return bytes; });
        copy.changed(fileName);
        copy.writeNow();
        writer.waitForWorker();
        // The next one is newer: the dialog lists them in this order.
        QTest::qWait(5);
    }
    // A label of a kind and sizes of its own, as its file holds it.
    static QByteArray labelBytes(int widthMm, const std::string& layer)
    {
        LabelDocument d;
        d.Kind = lkRect;
        d.LabelWidthMm = widthMm;
        d.LabelHeightMm = 40;
        d.RecomputePixelSizes(96);
        d.Layers = {Layer{kBaseLayerName, true}, Layer{layer, true}};
        return WriteLabelFile(d);
    }
    // The restore dialog answered with one of its buttons, every row checked.
    void answerRestoreDialog(QPushButton* (RecoveryDialog::*button)() const, QStringList* listed = nullptr)
    {
        dialogs.dialogActions.push_back([=](QDialog& d) {
            auto& dialog = dynamic_cast<RecoveryDialog&>(d);
            for (int row = 0; listed && row < dialog.list()->topLevelItemCount(); ++row)
                *listed << dialog.list()->topLevelItem(row)->text(0);
            (dialog.*button)()->click();
            return dialog.result();
        });
    }
};

// Windows side by side, each with a change copied, then each ends its changes its own way.
TEST_F(EditorRecovery, TheLabelsCopyIsKeptWhileItDiffersFromItsFileAndGoesWithTheChanges)
{
    const QString opened = path(QStringLiteral("opened.vrx"));
    write(opened, labelBytes(60, "other"));
    struct Case {
        const char* name;
        bool titled;
        std::function<void(TMainForm&)> end;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"Save", true, [](TMainForm& f) { act(f, "mFileSave")->trigger(); }, false},
        {"Save of an untitled label", false,
         [this](TMainForm& f) {
             dialogs.fileNames.push_back(path(QStringLiteral("named.vrx")));
             act(f, "mFileSave")->trigger();
         },
         false},
        {"New", true,
         [this](TMainForm& f) {
             dialogs.answers = {Answer::No};
             dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
             act(f, "mFileNew")->trigger();
         },
         false},
        {"Open", true,
         [&, this](TMainForm& f) {
             dialogs.answers = {Answer::No};
             dialogs.fileNames.push_back(opened);
             act(f, "mFileOpen")->trigger();
         },
         false},
        {"Undo back to the file", true, [](TMainForm& f) { act(f, "mEditUndo")->trigger(); }, false},
        {"closing without saving", true,
         [this](TMainForm& f) {
             dialogs.answers = {Answer::No};
             EXPECT_TRUE(f.close());
         },
         false},
        // A Yes whose save wrote nothing closes all the same: the changes stay on the disk.
        {"closing after a failed save", true,
         [this](TMainForm& f) {
             QDir(path(QStringLiteral("gone"))).removeRecursively();
             dialogs.answers = {Answer::Yes};
             EXPECT_TRUE(f.close());
             EXPECT_EQ(dialogs.errors.size(), 1);
         },
         true},
    };
    struct Window {
        std::unique_ptr<TMainForm> form;
        QString fileName;
    };
    std::vector<Window> windows(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        windows[i].form = std::make_unique<TMainForm>(dialogs, files, QStringList());
        TMainForm& f = *windows[i].form;
        if (cases[i].titled) {
            // In a folder of its own, which a case may take away.
            QDir(path(QStringLiteral("gone"))).mkpath(QStringLiteral("."));
            windows[i].fileName = path(QStringLiteral("gone/case%1.vrx").arg(i));
            dialogs.fileNames.push_back(windows[i].fileName);
            act(f, "mFileSaveAs")->trigger();
        }
        addLayer(f);
    }
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(copied(windows[i].fileName, WriteLabelFile(labelOf(*windows[i].form)))) << cases[i].name;
    EXPECT_TRUE(claimOrphanedCopies(folder()).empty()) << "every one belongs to a running editor";

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QByteArray bytes = WriteLabelFile(labelOf(*windows[i].form));
        cases[i].end(*windows[i].form);
        windows[i].form.reset();
        EXPECT_EQ(copyOf(windows[i].fileName), cases[i].kept ? bytes : QByteArray()) << cases[i].name;
    }
    EXPECT_TRUE(dialogs.answers.empty() && dialogs.fileNames.empty() && dialogs.dialogActions.empty());
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(claimOrphanedCopies(folder()).size(), 1u) << "offered at the next start";
}

// Two labels and a layout left by editors that no longer run, restored together: the
// first label into this window, the second into an editor of its own, the layout into the
// print layout window.
TEST_F(EditorRecovery, EveryCopyRestoredOpensModifiedUnderItsOwnFile)
{
    const QString disc = path(QStringLiteral("disc.vrx"));
    const QString sheet = path(QStringLiteral("sheet.vpf"));
    const QByteArray first = labelBytes(50, "first"), second = labelBytes(70, "second");
    const QByteArray layout = WriteLayoutFile(pkB5, pwHorz, PaperSize(pkB5, pwHorz), {});
    leaveCopy(RecoveryKind::Label, disc, first);
    leaveCopy(RecoveryKind::Label, QString(), second);
    leaveCopy(RecoveryKind::Layout, sheet, layout);
    const QString secondToken = claimOrphanedCopies(folder())[1].token;

    QStringList listed;
    answerRestoreDialog(&RecoveryDialog::restoreButton, &listed);
    TMainForm& f = start();
    std::vector<QStringList> started;
    f.StartEditor = [&](const QStringList& params) {
        started.push_back(params);
        return true;
    };
    struct Seen {
        bool open = false;
        QString title;
        TPaperKind paper = pkA4;
        bool modified = false;
        QString editorTitle;
    } seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &f, [&] {
        auto* window = f.findChild<TPrintForm*>();
        if (!window || !window->isVisible() || seen.open)
            return;
        seen = {true, window->windowTitle(), window->Document().paperKind(), window->Document().isModified(),
                f.windowTitle()};
        dialogs.answers = {Answer::No};
        window->close();
    });
    watch.start(10);
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.open && !f.findChild<TPrintForm*>(); }));
    EXPECT_EQ(listed, (QStringList{disc, QStringLiteral("【名称未設定】"), sheet}));

    // The layout, modified under its file, over the editor that already showed the label.
    EXPECT_EQ(seen.title, QStringLiteral("印刷設定 - 【 %1 】").arg(sheet));
    EXPECT_EQ(seen.paper, pkB5);
    EXPECT_TRUE(seen.modified);
    EXPECT_EQ(seen.editorTitle, QStringLiteral("PendraⅡ- 【%1】").arg(disc));
    EXPECT_EQ(dialogs.questions, QStringList{kChanged}) << "the layout's close asked";

    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【%1】").arg(disc));
    EXPECT_TRUE(f.document().isModified());
    EXPECT_TRUE(act(f, "mFileSave")->isEnabled());
    EXPECT_EQ(WriteLabelFile(labelOf(f)), first);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (QStringList{QStringLiteral("--restore"), secondToken}));

    // Save writes the label where it was made; the copies of it and of the layout given up
    // are gone, the second label's stays for the editor it was handed to.
    act(f, "mFileSave")->trigger();
    EXPECT_EQ(read(disc), first);
    EXPECT_FALSE(QFile::exists(sheet));
    finish();
    const std::vector<RecoveryCopy> left = claimOrphanedCopies(folder());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].token, secondToken);
}

TEST_F(EditorRecovery, AnEditorStartedWithACopyRestoresItAndOffersNothingElse)
{
    leaveCopy(RecoveryKind::Label, QString(), labelBytes(50, "other"));
    const QByteArray handed = labelBytes(70, "handed");
    leaveCopy(RecoveryKind::Label, QString(), handed);
    const QString other = claimOrphanedCopies(folder())[0].token;
    const QString token = claimOrphanedCopies(folder())[1].token;

    TMainForm& f = start({QStringLiteral("--restore"), token});
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.document().isModified(); }));
    EXPECT_EQ(WriteLabelFile(labelOf(f)), handed);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【名称未設定】"));
    // Its own copy replaces the one it was handed; the other is left for the next start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return records().size() == 2 && !records().contains(token + ".rec"); }, 5000));
    EXPECT_TRUE(records().contains(other + ".rec"));
    finish();
    std::vector<RecoveryCopy> left = claimOrphanedCopies(folder());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(readFile(left[1].copyPath()), handed);
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "nothing was offered";
}

TEST_F(EditorRecovery, ACopyLeftForLaterIsOfferedAgainAndOneDiscardedIsGone)
{
    leaveCopy(RecoveryKind::Label, path(QStringLiteral("disc.vrx")), labelBytes(50, "first"));
    for (auto button : {&RecoveryDialog::laterButton, &RecoveryDialog::discardButton}) {
        answerRestoreDialog(button);
        TMainForm& f = start();
        f.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.dialogActions.empty(); }));
        EXPECT_FALSE(f.document().isModified());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【名称未設定】"));
        finish();
        EXPECT_EQ(claimOrphanedCopies(folder()).size(), button == &RecoveryDialog::laterButton ? 1u : 0u);
    }
}

// A folder that cannot be made (a file lies in its place): one message, then the editor goes
// on without copies.
TEST_F(EditorRecovery, AFolderThatCannotBeWrittenIsReportedOnce)
{
    write(path(QStringLiteral("state")), "not a folder");
    TMainForm& f = start();
    f.show();
    addLayer(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.errors.isEmpty(); }, 5000));
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("編集内容の復元用のコピーを保存できません。")))
        << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].endsWith(QStringLiteral("以後、復元用のコピーは作られません。")));
    addLayer(f);
    EXPECT_FALSE(QTest::qWaitFor([&] { return dialogs.errors.size() > 1; }, 3000));
    const QString saved = path(QStringLiteral("saved.vrx"));
    dialogs.fileNames.push_back(saved);
    act(f, "mFileSave")->trigger();
    EXPECT_FALSE(f.document().isModified());
    EXPECT_EQ(dialogs.errors.size(), 1);
}

}  // namespace
}  // namespace pendra::test
