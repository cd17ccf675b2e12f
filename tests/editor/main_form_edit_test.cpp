// The Edit commands of the editor window: the Undo command follows the document's history.
#include "canvas_mouse.h"
#include "document/edit_ops.h"
#include "document/editing_support.h"
#include "document/label_ops.h"
#include "document/layer_ops.h"
#include "editor/color_swatch.h"
#include "editor/new_dialog.h"
#include "editor/paint_box.h"
#include "editor_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::labelOf;
using pendra::test::control;

namespace {

QString undoCaption(const char* name) { return QStringLiteral("元に戻す\"%1\"").arg(QString::fromUtf8(name)); }

}  // namespace

// Changes made by the document's operations and by the window's commands land in one
// history, which the Undo command and its button take back newest first.
TEST_F(EditorTest, UndoTakesBackLayerAddDeleteAndBackground)
{
    TMainForm& f = start();
    f.show();
    auto line = std::make_unique<TLineItem>();
    line->StartPoint = QPoint(100, 100);
    line->EndPoint = QPoint(300, 100);
    line->PenWidth = 5;
    line->PenColor = clRed;
    LabelDocument arranged;
    arranged.AppendItem(std::move(line), 0);
    arrange(f, arranged);
    const QPoint onLine(200, 100);
    ASSERT_EQ(f.canvasView().surface().pixel(onLine), qRgb(255, 0, 0));
    EXPECT_FALSE(act(f, "mEditUndo")->isEnabled());

    f.document().select(0);
    ASSERT_TRUE(f.document().change(DeleteSelected));
    ASSERT_TRUE(f.document().change(AddLayer, std::string("top")));
    dialogs.dialogActions.push_back([](QDialog& d) {
        static_cast<TNewDlg&>(d).StaticText1->setColor(clBlue);
        return int(QDialog::Accepted);
    });
    act(f, "mToolBackGround")->trigger();
    EXPECT_EQ(f.canvasView().surface().pixel(onLine), qRgb(0, 0, 255));
    EXPECT_EQ(f.layerPanel().model().rowCount(), 2);
    EXPECT_TRUE(act(f, "mEditUndo")->isEnabled());
    EXPECT_TRUE(button(f, "bEditUndo")->isEnabled());
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("背景の開始色の変更"));
    EXPECT_EQ(button(f, "bEditUndo")->toolTip(), undoCaption("背景の開始色の変更"));

    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).BackColor1, clWhite);
    EXPECT_EQ(f.canvasView().surface().pixel(onLine), qRgb(255, 255, 255));
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("レイヤ追加"));

    // The tool bar button runs the same command.
    button(f, "bEditUndo")->click();
    EXPECT_EQ(f.layerPanel().model().rowCount(), 1);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("直線の削除"));

    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(f.canvasView().surface().pixel(onLine), qRgb(255, 0, 0));
    EXPECT_FALSE(act(f, "mEditUndo")->isEnabled());
    EXPECT_FALSE(button(f, "bEditUndo")->isEnabled());
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("なし"));
    EXPECT_FALSE(f.document().isModified());
}

// A new label empties the history that the document's operations filled.
TEST_F(EditorTest, NewLabelEmptiesTheHistory)
{
    TMainForm& f = start();
    ASSERT_TRUE(f.document().change(AddLayer, std::string("top")));
    ASSERT_TRUE(act(f, "mEditUndo")->isEnabled());
    dialogs.answers = {Answer::No};
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    act(f, "mFileNew")->trigger();
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_FALSE(act(f, "mEditUndo")->isEnabled());
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("なし"));
    EXPECT_FALSE(f.document().isModified());
}

// The canvas's context menu: the Edit menu's own commands, then those on an image or a
// text, then layer and stacking order.
// The window gives the document the renderer's picture transform: a mirrored picture is
// mirrored back by the Undo command.
TEST_F(EditorTest, UndoTurnsAPictureBack)
{
    TMainForm& f = start();
    Bitmap original(3, 2, 24);
    for (int x = 0; x < 3; ++x)
        original.setPixel(x, 0, rgb(80 * x, 0, 0));
    auto image = std::make_unique<TImageItem>();
    image->Width = 3;
    image->Height = 2;
    image->Picture.setBitmap(original);
    LabelDocument arranged;
    arranged.AppendItem(std::move(image), 0);
    arrange(f, arranged);
    f.document().select(0);
    act(f, "pTurnVert")->trigger();
    const auto& item = labelOf(f).ItemAs<TImageItem>(0);
    Bitmap mirrored(3, 2, 24);
    for (int x = 0; x < 3; ++x)
        mirrored.setPixel(2 - x, 0, rgb(80 * x, 0, 0));
    ASSERT_NE(item.Picture.bitmap(), nullptr);
    ASSERT_TRUE(*item.Picture.bitmap() == mirrored);

    act(f, "mEditUndo")->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char(' ')).toStdString();
    ASSERT_NE(item.Picture.bitmap(), nullptr);
    EXPECT_TRUE(*item.Picture.bitmap() == original);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
}

TEST_F(EditorTest, TheContextMenuHoldsTheEditAndItemCommands)
{
    TMainForm& f = start();
    QStringList captions;
    for (const QAction* a : control<QMenu>(f, "PopupMenu1")->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, QStringList({QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直し(&R)"), QStringLiteral("-"),
                                     QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"),
                                     QStringLiteral("貼り付け(&P)"), QStringLiteral("複製(&W)"),
                                     QStringLiteral("削除(&D)"), QStringLiteral("-"),
                                     QStringLiteral("画像の変更(&I)..."), QStringLiteral("ﾃｷｽﾄの変更(&X)..."),
                                     QStringLiteral("回転・反転(&R)"), QStringLiteral("-"),
                                     QStringLiteral("ﾚｲﾔ移動(&L)..."), QStringLiteral("順序(&O)")}));
    EXPECT_EQ(control<QMenu>(f, "PopupMenu1")->actions()[3], act(f, "mEditCut"));
    QStringList turns, orders;
    for (const QAction* a : act(f, "pTurn")->menu()->actions())
        turns << a->text();
    for (const QAction* a : act(f, "pOder")->menu()->actions())
        orders << a->text();
    EXPECT_EQ(turns, QStringList({QStringLiteral("右90°回転(&R)"), QStringLiteral("左90°回転(&L)"),
                                  QStringLiteral("上下180°回転(&T)"), QStringLiteral("左右反転(&V)")}));
    EXPECT_EQ(orders, QStringList({QStringLiteral("最前面に表示(&F)"), QStringLiteral("一つ前に表示(&B)"),
                                   QStringLiteral("一つ後ろに表示(&A)"), QStringLiteral("最背面に表示(&L)")}));
}

// Copy, Paste, Duplicate, Delete and Cut of the selected item from the tool bar, the
// menus and their shortcuts, each with its undo entry; Undo takes all of it back.
TEST_F(EditorTest, EditCommandsOnTheSelectedItem)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeImage(100, 100), 0);
    arrange(f, arranged);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const std::string before = test::describe(labelOf(f));
    for (QAction* a : {act(f, "mEditCut"), act(f, "mEditCopy"), act(f, "mEditPaste"), act(f, "mEditCopyItem"), act(f, "mEditDelete")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    test::canvasMouse(f).select({110, 110});
    EXPECT_TRUE(button(f, "bEditCopy")->isEnabled());

    button(f, "bEditCopy")->click();
    EXPECT_TRUE(act(f, "mEditPaste")->isEnabled());
    act(f, "mEditPaste")->trigger();
    ASSERT_EQ(labelOf(f).ItemCount(), 2);
    EXPECT_EQ(labelOf(f).ItemAs<TImageItem>(1).Left, 105);
    EXPECT_EQ(f.document().selectedIndex(), 1);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("画像の新規挿入"));

    QTest::keyClick(&f, Qt::Key_W, Qt::ControlModifier);  // Duplicate
    ASSERT_EQ(labelOf(f).ItemCount(), 3);
    EXPECT_EQ(labelOf(f).ItemAs<TImageItem>(2).Top, 110);
    EXPECT_EQ(f.document().selectedIndex(), 2);

    button(f, "bEditDelete")->click();
    EXPECT_EQ(labelOf(f).ItemCount(), 2);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("画像の削除"));
    EXPECT_FALSE(button(f, "bEditDelete")->isEnabled());

    test::canvasMouse(f).select({110, 110});
    ASSERT_EQ(f.document().selectedIndex(), 1);  // the pasted copy lies above
    QTest::keyClick(&f, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_FALSE(act(f, "mEditCut")->isEnabled());
    EXPECT_TRUE(act(f, "mEditPaste")->isEnabled());

    for (int i = 0; i < 4; ++i)
        act(f, "mEditUndo")->trigger();
    EXPECT_EQ(test::describe(labelOf(f)), before);
}

// Delete alone deletes the selected item, as Ctrl+Delete does, when the canvas has the
// keys; in the font name box it deletes a character and leaves the item.
TEST_F(EditorTest, DeleteAloneDeletesTheSelectedItem)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeImage(100, 100), 0);
    arranged.AppendItem(test::makeImage(200, 200), 0);
    arrange(f, arranged);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto mouse = test::canvasMouse(f);
    mouse.select({210, 210});
    ASSERT_TRUE(f.canvasView().paintBox()->hasFocus());
    QTest::keyClick(f.canvasView().paintBox(), Qt::Key_Delete);
    EXPECT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("画像の削除"));

    mouse.select({110, 110});
    control<QComboBox>(f.textBar(), "FontNameBox")->setFocus();
    control<QComboBox>(f.textBar(), "FontNameBox")->setEditText(QStringLiteral("Sans"));
    control<QComboBox>(f.textBar(), "FontNameBox")->lineEdit()->setCursorPosition(0);
    QTest::keyClick(control<QComboBox>(f.textBar(), "FontNameBox")->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontNameBox")->currentText(), QStringLiteral("ans"));
    EXPECT_EQ(labelOf(f).ItemCount(), 1);

    f.canvasView().paintBox()->setFocus();
    QTest::keyClick(f.canvasView().paintBox(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
}

// A paste with another tool active selects the pasted item, but the commands on the
// selected item act only with the select tool: the edit commands, the palette's, the
// context menu's and the stacking order leave the label as it is.
TEST_F(EditorTest, CommandsOnTheSelectionNeedTheSelectTool)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(100, 100, 60, 40), 0);
    arranged.AppendItem(test::makeShape(200, 100, 60, 40), 0);
    arrange(f, arranged);
    f.show();
    test::canvasMouse(f).select({110, 110});
    act(f, "mEditCopy")->trigger();
    act(f, "mToolLine")->trigger();
    act(f, "mEditPaste")->trigger();
    ASSERT_EQ(f.document().selectedIndex(), 2);
    const std::string pasted = test::describe(labelOf(f));
    const int entries = labelOf(f).Undo.Count();
    for (const char* name : {"mEditCut", "mEditDelete", "mEditCopyItem", "mToolTypeHorz", "mToolStyleRound", "pOderLast",
                             "pOderAfter", "PenStyleDash"})
        act(f, name)->trigger();
    EXPECT_EQ(test::describe(labelOf(f)), pasted);
    EXPECT_EQ(labelOf(f).Undo.Count(), entries);
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("図形の新規挿入"));
}

// Redo makes again what Undo took back, from the Edit menu, its keys, the tool bar button
// beside Undo's and the context menu; its caption names the change; a new change ends the
// chain; Redo back to the saved state leaves the label unmodified.
TEST_F(EditorTest, RedoMakesAgainWhatUndoTookBack)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(100, 100, 60, 40), 0);
    arrange(f, arranged);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QAction* redo = act(f, "mEditRedo");
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    const QList<QAction*> bar = control<QToolBar>(f, "ToolBar1")->actions();
    EXPECT_EQ(bar.indexOf(redo), bar.indexOf(act(f, "mEditUndo")) + 1);
    EXPECT_EQ(button(f, "bEditRedo")->defaultAction(), redo);
    EXPECT_TRUE(control<QMenu>(f, "PopupMenu1")->actions().contains(redo));

    const std::string before = test::describe(labelOf(f));
    test::canvasMouse(f).selectAndDrag({110, 110}, {150, 130});
    const std::string moved = test::describe(labelOf(f));
    ASSERT_NE(moved, before);
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(test::describe(labelOf(f)), before);
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("やり直し\"図形の位置変更\""));
    EXPECT_FALSE(f.document().isModified());
    QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(test::describe(labelOf(f)), moved);
    EXPECT_EQ(redo->text(), QStringLiteral("やり直し\"なし\""));
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(f.document().isModified());
    // The canvas followed: drawn afresh it shows the same.
    const QImage shown = f.canvasView().surface().copy();
    f.canvasView().refresh();
    EXPECT_EQ(f.canvasView().surface(), shown);

    // Saved, undone and made again with Ctrl+Shift+Z: back at the file's state.
    dialogs.fileNames = {path(QStringLiteral("moved.vrx"))};
    act(f, "mFileSaveAs")->trigger();
    act(f, "mEditUndo")->trigger();
    EXPECT_TRUE(f.document().isModified());
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(f.document().isModified());
    EXPECT_FALSE(act(f, "mFileSave")->isEnabled());

    // A new change ends the chain.
    act(f, "mEditUndo")->trigger();
    ASSERT_TRUE(redo->isEnabled());
    act(f, "mEditUndo")->trigger();  // nothing older: the chain stays
    f.document().change(ChangeBackground, bfSolid, clRed, clWhite);
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("やり直し\"なし\""));
}
