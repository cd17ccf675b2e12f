// Undo and Redo in the print layout window, as a person uses them: every kind of change of
// the layout made through the window, taken back with Ctrl+Z and brought back with Ctrl+Y
// or Ctrl+Shift+Z, gives back the layout file's bytes and the sheet as it showed; the
// captions name the change; the modified flag and the close question follow the saved
// state; the menu entries and the tool bar buttons do the same.
#include "file_drops.h"
#include "print_form_fixture.h"
#include "print_window/label_add_dialog.h"
#include "print_window/mm_field.h"
#include "print_window/paper_size_dialog.h"
#include "print_window/product_dialog.h"
#include "test_support.h"

#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

namespace pendra::test {
namespace {

class LayoutUndo : public PrintFormTest {
protected:
    // A layout of a red label at 20 × 30 mm and an empty placement at 100 × 150 mm, saved
    // and opened again: nothing to take back.
    void start()
    {
        open();
        form->ProductLibrary = {fixturePath(QStringLiteral("products"))};
        add(20, 30);
        dialogs.fileNames.push_back(label(QStringLiteral("red.vrx"), {lkRect, 40, 30, 5, bfSolid, clRed}, clBlue));
        run("mEditLoad");
        add(100, 150, 30, 20);
        saved = dir.filePath(QStringLiteral("start.vpf"));
        dialogs.fileNames.push_back(saved);
        run("mFileSaveAs");
        dialogs.fileNames.push_back(saved);
        run("mFileOpen");
        ASSERT_FALSE(doc().isModified());
        ASSERT_EQ(doc().count(), 2);
    }

    QByteArray file() const
    {
        QFile f(saved);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The sheet with nothing selected.
    QImage unselectedSheet() const
    {
        doc().select(-1);
        return sheet();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers) { QTest::keyClick(form.get(), k, modifiers); }
    void selectFirst() { clickRow(list(), 0); }

    struct Change {
        const char* what;
        const char* name;  // in the captions
        std::function<void(LayoutUndo&)> make;
    };
    // Every kind of change, made through the window.
    static std::vector<Change> changes();

    QString saved;
};

std::vector<LayoutUndo::Change> LayoutUndo::changes()
{
    return {
    {"add", "ﾗﾍﾞﾙﾃﾞｰﾀの追加", [](LayoutUndo& t) { t.add(60, 200, 40, 40); }},
    {"delete", "ﾗﾍﾞﾙﾃﾞｰﾀの削除",
     [](LayoutUndo& t) {
         t.selectFirst();
         t.run("mEditDelete");
     }},
    {"duplicate", "ﾗﾍﾞﾙﾃﾞｰﾀの複製",
     [](LayoutUndo& t) {
         t.selectFirst();
         t.run("mEditCopy");
     }},
    {"load a label into", "ﾗﾍﾞﾙﾃﾞｰﾀの読込",
     [](LayoutUndo& t) {
         clickRow(t.list(), 1);
         t.dialogs.fileNames.push_back(t.label(QStringLiteral("cd.vrx"), {lkCD, 60, 60, 20, bfSolid, clGreen}, clNavy));
         t.run("mEditLoad");
     }},
    {"clear", "ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ",
     [](LayoutUndo& t) {
         t.selectFirst();
         t.run("mEditDataClear");
     }},
    {"delete all", "すべてのﾗﾍﾞﾙﾃﾞｰﾀの削除", [](LayoutUndo& t) { t.run("mEditClear"); }},
    {"drag", "ﾗﾍﾞﾙﾃﾞｰﾀの位置変更",
     [](LayoutUndo& t) {
         // Over the label, then a drag in steps: one change.
         const QPoint inside = mmPoint(30, 40);
         QTest::mouseClick(&t.sheetBox(), Qt::LeftButton, {}, inside);
         drag(t.sheetBox(), inside, inside + QPoint(57, 31));
     }},
    {"typed position", "ﾗﾍﾞﾙﾃﾞｰﾀの位置変更",
     [](LayoutUndo& t) {
         t.selectFirst();
         MmField* left = t.control<MmField>("LeftPos");
         left->setFocus();
         ASSERT_TRUE(QTest::qWaitFor([&] { return left->selectedText() == QStringLiteral("20"); }));
         QTest::keyClicks(left, QStringLiteral("55"));
         QTest::keyClick(left, Qt::Key_Return);
         // The box keeps its own undo of the typed text while it has the focus.
         t.list().setFocus();
     }},
    {"paper size", "用紙ｻｲｽﾞの変更", [](LayoutUndo& t) { t.run("mPaperSizeB5"); }},
    {"orientation", "用紙の向きの変更", [](LayoutUndo& t) { t.run("mPaperWayHorz"); }},
    {"user size", "用紙ｻｲｽﾞの変更",
     [](LayoutUndo& t) {
         t.dialogs.dialogActions.push_back([](QDialog& d) {
             auto& dialog = dynamic_cast<TPaperSizeDlg&>(d);
             dialog.Memo1->setValue(250);
             dialog.Memo2->setValue(190);
             return int(QDialog::Accepted);
         });
         t.run("mPaperSizeUser");
     }},
    {"dropped label", "ﾗﾍﾞﾙﾃﾞｰﾀの追加",
     [](LayoutUndo& t) {
         const QString path = t.label(QStringLiteral("dropped.vrx"), {lkEllipse, 70, 45, 15, bfSolid, clYellow});
         t.dialogs.dialogActions.push_back([](QDialog& d) {
             dynamic_cast<TLabelAddDlg&>(d).LeftEdit->setValue(120);
             return int(QDialog::Accepted);
         });
         dropFiles(*t.form, {path});
         ASSERT_TRUE(QTest::qWaitFor([&] { return t.doc().count() == 3; }));
     }},
    {"product layout", "製品から配置",
     [](LayoutUndo& t) {
         t.selectFirst();
         t.dialogs.dialogActions.push_back([](QDialog& d) {
             auto& dialog = dynamic_cast<TProductDlg&>(d);
             const auto rows = dialog.ProductList->findItems(QStringLiteral("Testa R-6"), Qt::MatchExactly);
             EXPECT_EQ(rows.size(), 1);
             if (!rows.isEmpty())
                 dialog.ProductList->setCurrentItem(rows[0]);
             dialog.OKBtn->click();
             return dialog.result();
         });
         t.run("mFileProducts");
     }},
    };
}

TEST_F(LayoutUndo, EveryChangeIsTakenBackAndBroughtBackWithTheKeys)
{
    for (const Change& change : changes()) {
        SCOPED_TRACE(change.what);
        start();
        const QByteArray before = doc().bytes();
        ASSERT_EQ(before, file());
        const QImage shownBefore = unselectedSheet();
        EXPECT_FALSE(action("mEditUndo")->isEnabled());
        change.make(*this);
        const QByteArray after = doc().bytes();
        ASSERT_NE(after, before);
        const QImage shownAfter = unselectedSheet();
        const QString name = QString::fromUtf8(change.name);
        EXPECT_TRUE(doc().isModified());
        EXPECT_EQ(action("mEditUndo")->text(), QStringLiteral("元に戻す\"%1\"").arg(name));
        EXPECT_EQ(action("mEditRedo")->text(), QStringLiteral("やり直し\"なし\""));
        EXPECT_FALSE(action("mEditRedo")->isEnabled());

        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(doc().bytes(), before);
        EXPECT_EQ(sheet(), shownBefore);
        EXPECT_FALSE(doc().isModified()) << "back at what the file holds";
        EXPECT_EQ(action("mEditUndo")->text(), QStringLiteral("元に戻す\"なし\""));
        EXPECT_EQ(action("mEditRedo")->text(), QStringLiteral("やり直し\"%1\"").arg(name));

        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(doc().bytes(), after);
        EXPECT_EQ(sheet(), shownAfter);
        EXPECT_TRUE(doc().isModified());
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(doc().bytes(), after);
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
        // Back at the saved state the window closes without a question.
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(form->close());
        EXPECT_TRUE(dialogs.questions.isEmpty());
    }
}

TEST_F(LayoutUndo, TheMenuAndTheToolBarUndoAndRedoStepByStep)
{
    start();
    const QByteArray first = doc().bytes();
    run("mPaperSizeA3");
    const QByteArray second = doc().bytes();
    selectFirst();
    run("mEditDelete");
    QMenu* edit = nullptr;
    for (QAction* menu : form->menuBar()->actions())
        if (menu->text() == QStringLiteral("編集(&E)"))
            edit = menu->menu();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->actions().value(0), action("mEditUndo"));
    EXPECT_EQ(edit->actions().value(1), action("mEditRedo"));
    QToolBar* bar = control<QToolBar>("ToolBar1");
    QWidget* undoButton = bar->widgetForAction(action("mEditUndo"));
    QWidget* redoButton = bar->widgetForAction(action("mEditRedo"));
    ASSERT_NE(undoButton, nullptr);
    EXPECT_EQ(undoButton->toolTip(), QStringLiteral("元に戻す\"ﾗﾍﾞﾙﾃﾞｰﾀの削除\""));
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_EQ(doc().bytes(), second);
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_EQ(doc().bytes(), first);
    EXPECT_FALSE(undoButton->isEnabled());
    EXPECT_EQ(redoButton->toolTip(), QStringLiteral("やり直し\"用紙ｻｲｽﾞの変更\""));
    QTest::mouseClick(redoButton, Qt::LeftButton);
    EXPECT_EQ(doc().sheet(), (SheetSize{297, 420}));
    EXPECT_TRUE(action("mPaperSizeA3")->isChecked()) << "the paper's entry follows";

    // A new change ends what was to be brought back; the close question follows it.
    run("mPaperWayHorz");
    EXPECT_FALSE(action("mEditRedo")->isEnabled());
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialogs.questions.size(), 1);
    // New empties the history.
    dialogs.answers = {Answer::No};
    run("mFileNew");
    EXPECT_FALSE(action("mEditUndo")->isEnabled());
    EXPECT_FALSE(action("mEditRedo")->isEnabled());
}

TEST_F(LayoutUndo, ASavedStateInTheMiddleOfTheHistory)
{
    start();
    add(60, 200);
    run("mFileSave");
    EXPECT_FALSE(doc().isModified());
    const QByteArray written = file();
    EXPECT_EQ(written, doc().bytes());
    // Taken back past the file and brought back to it: the layout is what the file holds.
    run("mEditUndo");
    EXPECT_TRUE(doc().isModified());
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(form->close());
    run("mEditRedo");
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(doc().bytes(), written);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(dialogs.questions.size(), 1);
}

}  // namespace
}  // namespace pendra::test
