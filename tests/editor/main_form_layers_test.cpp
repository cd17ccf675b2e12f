// Layers in the editor window, through its menus, buttons, the layer list and the real
// dialogs: what the canvas shows, what Undo takes back, what a saved file holds.
#include "controls/up_down.h"
#include "editor/layer_dialog.h"
#include "editor/layer_overview.h"
#include "editor/paint_box.h"
#include "editor/text_dialog.h"
#include "canvas_mouse.h"
#include "editor_fixture.h"
#include "render/render_test_support.h"
#include "user_input.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::labelOf;
using pendra::test::control;
using pendra::test::setLayerChecked;

namespace {

QString undoCaption(const char* name) { return QStringLiteral("元に戻す\"%1\"").arg(QString::fromUtf8(name)); }

// Answers the next layer name dialog: checks what it offers, types `name` (through the
// input method) and presses Enter, or Escape when `name` is null.
std::function<int(QDialog&)> typeLayerName(const QString& offered, const QString& name)
{
    return [offered, name](QDialog& d) {
        auto& dlg = dynamic_cast<TTextDlg&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ﾚｲﾔ設定ﾀﾞｲｱﾛｸﾞ"));
        EXPECT_EQ(dlg.Edit1->text(), offered);
        test::showActive(dlg);
        if (name.isNull()) {
            QTest::keyClick(dlg.Edit1, Qt::Key_Escape);
        } else {
            QTest::keyClick(dlg.Edit1, Qt::Key_Delete);  // the offered name is chosen
            test::commitText(dlg.Edit1, name);
            QTest::keyClick(dlg.Edit1, Qt::Key_Return);
        }
        return dlg.result();
    };
}

// Answers the next layer move dialog with a typed number and Enter.
std::function<int(QDialog&)> typeLayerNumber(const QString& label, int max, const QString& typed)
{
    return [label, max, typed](QDialog& d) {
        auto& dlg = dynamic_cast<TLayerDlg&>(d);
        EXPECT_EQ(dlg.Label1->text(), label);
        EXPECT_EQ(dlg.UpDown1->max(), max);
        test::showActive(dlg);
        test::retype(dlg.Memo1, typed);
        QTest::keyClick(dlg.Memo1, Qt::Key_Return);
        return dlg.result();
    };
}

// The layer list's rows as they show: each name, with "-" after a hidden layer's.
QStringList rows(const TMainForm& f)
{
    const QAbstractItemModel& model = f.layerPanel().model();
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex row = model.index(i, 0);
        const bool shown = row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        names << row.data().toString() + (shown ? QString() : QStringLiteral("-"));
    }
    return names;
}

class LayerWindowTest : public EditorTest {
protected:
    TMainForm& startShown()
    {
        TMainForm& f = start();
        f.show();
        return f;
    }
    // A white CD with the window's layers and shapes of their own colour, one per layer
    // given, read in place of the window's label (its layers visible, the base layer
    // chosen, no undo entries).
    void addShapes(TMainForm& f, std::initializer_list<std::pair<int, Color>> shapes)
    {
        LabelDocument arranged;
        arranged.Layers = labelOf(f).Layers;
        int left = 40;
        for (const auto& [layer, color] : shapes) {
            arranged.AppendItem(test::filledShape(left, 200, 60, 60, color), layer);
            left += 40;  // each overlaps the one before by 20
        }
        arrange(f, arranged);
    }
    static Color at(TMainForm& f, int x, int y) { return test::pixelAt(f.canvasView().surface(), x, y); }
    // A click beside every shape, then on the part of the shape at `index` that the next
    // one leaves free.
    static void select(TMainForm& f, int index)
    {
        test::canvasMouse(f).select({5, 5});
        test::canvasMouse(f).select({50 + 40 * index, 230});
        ASSERT_EQ(f.document().selectedIndex(), index);
    }
};

}  // namespace

TEST_F(LayerWindowTest, CommandsAreEnabledAndNamed)
{
    TMainForm& f = startShown();
    for (QAction* a : {act(f, "mLayerAdd"), act(f, "mLayerDelete"), act(f, "mLayerNameChange"), act(f, "mLayerAllView")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : {button(f, "bLayerAdd"), button(f, "bLayerDelete"), button(f, "bLayerNameChange"), button(f, "bLayerAllView")})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(act(f, "A1")->text(), QStringLiteral("すべて表示(&A)"));
    EXPECT_EQ(act(f, "C1")->text(), QStringLiteral("すべて非表示(&C)"));
    EXPECT_EQ(act(f, "pLayerMove")->text(), QStringLiteral("ﾚｲﾔ移動(&L)..."));
    EXPECT_EQ(act(f, "pOder")->text(), QStringLiteral("順序(&O)"));
    const QStringList order = {QStringLiteral("最前面に表示(&F)"), QStringLiteral("一つ前に表示(&B)"),
                               QStringLiteral("一つ後ろに表示(&A)"), QStringLiteral("最背面に表示(&L)")};
    QStringList shown;
    for (QAction* a : act(f, "pOder")->menu()->actions())
        shown << a->text();
    EXPECT_EQ(shown, order);
    EXPECT_TRUE(control<QMenu>(f, "PopupMenu1")->actions().contains(act(f, "pLayerMove")));
    EXPECT_TRUE(control<QMenu>(f, "PopupMenu1")->actions().contains(act(f, "pOder")));

    // Move to layer and the order follow the selection; choosing a layer clears it.
    EXPECT_FALSE(act(f, "pLayerMove")->isEnabled());
    EXPECT_FALSE(act(f, "pOder")->isEnabled());
    addShapes(f, {{0, clRed}});
    select(f, 0);
    EXPECT_TRUE(act(f, "pLayerMove")->isEnabled());
    EXPECT_TRUE(act(f, "pOder")->isEnabled());
    EXPECT_TRUE(f.canvasView().state().MarksShown);
    const QImage marked = f.canvasView().surface();
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QStringLiteral("上")));
    button(f, "bLayerAdd")->click();
    ASSERT_EQ(f.layerPanel().currentRow(), 1);
    EXPECT_EQ(f.document().selectedIndex(), 0);
    // A click on the row that is current already.
    QTest::mouseClick(f.layerPanel().view()->viewport(), Qt::LeftButton, {},
                      f.layerPanel().view()->visualRect(f.layerPanel().model().index(1)).center());
    EXPECT_EQ(f.document().selectedIndex(), -1);
    EXPECT_FALSE(f.canvasView().state().MarksShown);
    EXPECT_NE(f.canvasView().surface(), marked);
    EXPECT_FALSE(act(f, "pLayerMove")->isEnabled());
}

// Adding offers "ﾚｲﾔ" and the number of layers; the new row is current and shown; an empty
// name or Cancel adds nothing; Undo removes it and makes the base layer current; Redo adds it again.
TEST_F(LayerWindowTest, AddLayerUndoAndRedo)
{
    TMainForm& f = startShown();
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QString()));
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QStringLiteral("")));
    act(f, "mLayerAdd")->trigger();
    button(f, "bLayerAdd")->click();
    EXPECT_EQ(f.layerPanel().model().rowCount(), 1);
    EXPECT_FALSE(act(f, "mEditUndo")->isEnabled());

    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QStringLiteral("文字")));
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ2"), QStringLiteral("写真")));
    act(f, "mLayerAdd")->trigger();
    act(f, "mLayerAdd")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("文字"), QStringLiteral("写真")}));
    EXPECT_EQ(f.layerPanel().currentRow(), 2);
    EXPECT_EQ(f.document().currentLayer(), 2);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("レイヤ追加"));
    EXPECT_TRUE(f.document().isModified());

    f.layerPanel().setCurrentRow(1);
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(f.layerPanel().model().rowCount(), 2);
    EXPECT_EQ(f.layerPanel().currentRow(), 0);
    EXPECT_EQ(f.document().currentLayer(), 0);

    // Redo adds it again as current, as adding made it.
    act(f, "mEditRedo")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("文字"), QStringLiteral("写真")}));
    EXPECT_EQ(f.layerPanel().currentRow(), 2);
    EXPECT_EQ(f.document().currentLayer(), 2);
    EXPECT_TRUE(f.document().isModified());
}

// A Japanese layer name typed through the dialog is saved and comes back on opening.
TEST_F(LayerWindowTest, JapaneseLayerNameSavedAndReopened)
{
    TMainForm& f = startShown();
    const QString name = QStringLiteral("背景と文字・ﾛｺﾞ");
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), name));
    act(f, "mLayerAdd")->trigger();
    addShapes(f, {{1, clRed}});
    const QString file = path(QStringLiteral("名前.vrx"));
    dialogs.fileNames = {file};
    act(f, "mFileSaveAs")->trigger();
    ASSERT_FALSE(f.document().isModified());

    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    act(f, "mFileNew")->trigger();
    ASSERT_EQ(f.layerPanel().model().rowCount(), 1);
    dialogs.fileNames = {file};
    act(f, "mFileOpen")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), name}));
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(labelOf(f).Header(0).Layer, 1);
    // Renaming offers the name as it was typed.
    f.layerPanel().setCurrentRow(1);
    dialogs.dialogActions.push_back(typeLayerName(name, QString()));
    act(f, "mLayerNameChange")->trigger();
    EXPECT_TRUE(dialogs.dialogActions.empty());
}

// The base layer is refused under its new name; a confirmation cancelled deletes nothing;
// an empty layer's deletion records only its own entry.
TEST_F(LayerWindowTest, DeleteRefusedForTheBaseLayerAndRecordsOnlyTheLayerWhenEmpty)
{
    TMainForm& f = startShown();
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("土台")));
    button(f, "bLayerNameChange")->click();
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("レイヤ名称変更"));
    button(f, "bLayerDelete")->click();
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("【土台】は削除できません")});
    EXPECT_TRUE(dialogs.questions.isEmpty());

    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QStringLiteral("空")));
    act(f, "mLayerAdd")->trigger();
    const int entries = labelOf(f).Undo.Count();
    const QString question = QStringLiteral("削除するレイヤにある画像・テキスト・図形・直線も削除されます。\r\n本当によろしいですか？");
    dialogs.answers = {Answer::Cancel, Answer::Yes};
    act(f, "mLayerDelete")->trigger();
    EXPECT_EQ(f.layerPanel().model().rowCount(), 2);
    act(f, "mLayerDelete")->trigger();
    EXPECT_EQ(dialogs.questions, QStringList(2, question));
    EXPECT_EQ(rows(f), QStringList{QStringLiteral("土台")});
    EXPECT_EQ(f.layerPanel().currentRow(), 0);
    EXPECT_EQ(labelOf(f).Undo.Count(), entries + 1);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("レイヤ削除"));
}

// Layers A (0), B (1), C (2) with items on B and C: deleting B leaves C's item on C, now
// layer 1; Undo puts B back at 1 and the item on C at 2; a second Undo brings back B's item;
// Redo deletes them again.
TEST_F(LayerWindowTest, DeletingAMiddleLayerTwoUndosAndTwoRedos)
{
    TMainForm& f = startShown();
    for (const char* name : {"B", "C"}) {
        dialogs.dialogActions.push_back(
            typeLayerName(QStringLiteral("ﾚｲﾔ%1").arg(f.layerPanel().model().rowCount()), QString::fromLatin1(name)));
        act(f, "mLayerAdd")->trigger();
    }
    addShapes(f, {{1, clRed}, {2, clBlue}});  // red at 40..100, blue at 80..140
    EXPECT_EQ(at(f, 60, 230), clRed);
    EXPECT_EQ(at(f, 120, 230), clBlue);

    f.layerPanel().setCurrentRow(1);
    dialogs.answers = {Answer::Yes};
    act(f, "mLayerDelete")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("C")}));
    EXPECT_EQ(f.layerPanel().currentRow(), 0);
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(labelOf(f).Header(0).Layer, 1);
    EXPECT_EQ(at(f, 60, 230), clWhite);
    EXPECT_EQ(at(f, 120, 230), clBlue);

    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(f.layerPanel().currentRow(), 1);
    EXPECT_EQ(labelOf(f).Header(0).Layer, 2);
    EXPECT_EQ(at(f, 60, 230), clWhite);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("図形の削除"));

    act(f, "mEditUndo")->trigger();
    ASSERT_EQ(labelOf(f).ItemCount(), 2);
    EXPECT_EQ(labelOf(f).Header(0).Layer, 1);
    EXPECT_EQ(at(f, 60, 230), clRed);

    // Two Redos delete B's item and B again: the list, the current row and the canvas follow
    // as they followed the deletion.
    act(f, "mEditRedo")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(at(f, 60, 230), clWhite);
    act(f, "mEditRedo")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("C")}));
    EXPECT_EQ(f.layerPanel().currentRow(), 0);
    EXPECT_EQ(f.document().currentLayer(), 0);
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(labelOf(f).Header(0).Layer, 1);
    EXPECT_EQ(at(f, 120, 230), clBlue);
    EXPECT_FALSE(act(f, "mEditRedo")->isEnabled());
}

// Check marks, Show all and Hide all change only the canvas: nothing is recorded and the
// document stays unmodified; renaming a hidden layer shows it again.
TEST_F(LayerWindowTest, VisibilityChangesOnlyTheCanvasAndRenamingShows)
{
    TMainForm& f = startShown();
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QStringLiteral("上")));
    act(f, "mLayerAdd")->trigger();
    addShapes(f, {{0, clRed}, {1, clBlue}});
    ASSERT_FALSE(f.document().isModified());

    setLayerChecked(f, 1, Qt::Unchecked);  // a click on the check mark
    EXPECT_EQ(at(f, 120, 230), clWhite);
    EXPECT_EQ(at(f, 60, 230), clRed);
    control<QMenu>(f, "LayerListMenu")->popup(f.layerPanel().view()->mapToGlobal(QPoint(5, 5)));
    act(f, "C1")->trigger();
    control<QMenu>(f, "LayerListMenu")->hide();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ-"), QStringLiteral("上-")}));
    EXPECT_EQ(at(f, 60, 230), clWhite);
    act(f, "A1")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("上")}));
    EXPECT_EQ(at(f, 120, 230), clBlue);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_FALSE(f.document().isModified());
    EXPECT_FALSE(act(f, "mEditUndo")->isEnabled());

    setLayerChecked(f, 1, Qt::Unchecked);
    f.layerPanel().setCurrentRow(1);
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("上"), QStringLiteral("前面")));
    act(f, "mLayerNameChange")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("前面")}));
    EXPECT_EQ(at(f, 120, 230), clBlue);
    // Undoing the rename keeps the layer shown.
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("ﾍﾞｰｽﾚｲﾔ"), QStringLiteral("上")}));
    EXPECT_EQ(at(f, 120, 230), clBlue);
}

// The order commands at the ends: To back and One backward on the first item and One
// forward on the last do nothing; To front on the last records an entry.
TEST_F(LayerWindowTest, StackingOrderAtTheEnds)
{
    TMainForm& f = startShown();
    addShapes(f, {{0, clRed}, {0, clBlue}});  // they overlap at 80..100, blue on top
    const QPoint overlap(90, 230);
    EXPECT_EQ(at(f, overlap.x(), overlap.y()), clBlue);

    select(f, 0);
    act(f, "pOderLast")->trigger();
    act(f, "pOderAfter")->trigger();
    select(f, 1);
    act(f, "pOderBuffer")->trigger();
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_FALSE(f.document().isModified());

    act(f, "pOderFirst")->trigger();
    EXPECT_EQ(labelOf(f).Undo.Count(), 1);
    EXPECT_TRUE(f.document().isModified());
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("表示順序の変更"));
    EXPECT_EQ(f.document().selectedIndex(), 1);

    act(f, "pOderLast")->trigger();  // blue to the back: red shows in the overlap
    EXPECT_EQ(f.document().selectedIndex(), 0);
    EXPECT_EQ(at(f, overlap.x(), overlap.y()), clRed);
    act(f, "pOderBuffer")->trigger();
    EXPECT_EQ(at(f, overlap.x(), overlap.y()), clBlue);
    act(f, "pOderAfter")->trigger();
    EXPECT_EQ(at(f, overlap.x(), overlap.y()), clRed);
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(at(f, overlap.x(), overlap.y()), clBlue);

    // With another tool active the order commands do nothing.
    f.canvasView().state().CurrentTool = tkLine;
    f.document().select(0);
    const int entries = labelOf(f).Undo.Count();
    act(f, "pOderFirst")->trigger();
    act(f, "pLayerMove")->trigger();
    EXPECT_EQ(labelOf(f).Undo.Count(), entries);
}

// Moving the selected item to a hidden layer removes it from the canvas at once; it keeps
// its place in the order and stays selected. The number is held within the layers.
TEST_F(LayerWindowTest, MoveToLayerThroughTheDialog)
{
    TMainForm& f = startShown();
    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QStringLiteral("隠す")));
    act(f, "mLayerAdd")->trigger();
    addShapes(f, {{0, clRed}, {0, clBlue}});
    setLayerChecked(f, 1, Qt::Unchecked);
    f.layerPanel().setCurrentRow(0);
    select(f, 0);

    dialogs.dialogActions.push_back(typeLayerNumber(QStringLiteral("現在のﾚｲﾔ 【0】"), 1, QStringLiteral("7")));
    act(f, "pLayerMove")->trigger();
    EXPECT_EQ(labelOf(f).Header(0).Layer, 1);
    EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(0).S_Color, clRed);
    EXPECT_EQ(f.document().selectedIndex(), 0);
    EXPECT_NE(at(f, 60, 230), clRed);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("レイヤ移動"));

    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).Header(0).Layer, 0);
    EXPECT_EQ(at(f, 60, 230), clRed);
    // Undo leaves nothing selected.
    EXPECT_FALSE(act(f, "pLayerMove")->isEnabled());
}

// The overview: a message without items; otherwise the window with one picture per layer.
TEST_F(LayerWindowTest, OverviewCommand)
{
    TMainForm& f = startShown();
    button(f, "bLayerAllView")->click();
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("表示する図形がありません。")});

    dialogs.dialogActions.push_back(typeLayerName(QStringLiteral("ﾚｲﾔ1"), QStringLiteral("隠す")));
    act(f, "mLayerAdd")->trigger();
    addShapes(f, {{1, clBlue}});
    setLayerChecked(f, 1, Qt::Unchecked);
    bool opened = false;
    dialogs.dialogActions.push_back([&](QDialog& d) {
        auto& form = dynamic_cast<TLayerForm&>(d);
        opened = true;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("ﾚｲﾔ一覧"));
        EXPECT_EQ(form.width(), 392);
        EXPECT_EQ(form.Images().size(), 2u);
        // The hidden layer's item shows on its picture; the canvas colour lies around it.
        const QImage second = form.Images()[1]->pixmap().toImage();
        EXPECT_EQ(QColor(second.pixel(45, 115)), QColor(Qt::blue));
        EXPECT_EQ(fromQColor(second.pixelColor(238, 238)), f.canvasView().state().WorkspaceColor);
        return int(QDialog::Accepted);
    });
    act(f, "mLayerAllView")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(dialogs.notices.size(), 1);
}
