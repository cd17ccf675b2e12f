// The Edit commands of the editor window: the Undo command follows the document's history.
#include "document/edit_ops.h"
#include "document/layer_ops.h"
#include "editor/color_swatch.h"
#include "editor/new_dialog.h"
#include "editor/paint_box.h"
#include "editor_fixture.h"

#include <QAction>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;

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
    f.Document.AppendItem(std::move(line), 0);
    f.RefreshCanvas();
    const QPoint onLine(200, 100);
    ASSERT_EQ(f.PaintBox1->Surface.pixel(onLine), qRgb(255, 0, 0));
    EXPECT_FALSE(f.mEditUndo->isEnabled());

    f.Document.SelectedIndex = 0;
    ASSERT_TRUE(DeleteSelected(f.Document, true));
    ASSERT_TRUE(AddLayer(f.Document, "top"));
    f.ShowLayers();
    dialogs.dialogActions.push_back([](QDialog& d) {
        static_cast<TNewDlg&>(d).StaticText1->setColor(clBlue);
        return int(QDialog::Accepted);
    });
    f.mToolBackGround->trigger();
    EXPECT_EQ(f.PaintBox1->Surface.pixel(onLine), qRgb(0, 0, 255));
    EXPECT_EQ(f.LayerList->count(), 2);
    EXPECT_TRUE(f.mEditUndo->isEnabled());
    EXPECT_TRUE(f.bEditUndo->isEnabled());
    EXPECT_EQ(f.mEditUndo->text(), undoCaption("背景の開始色の変更"));
    EXPECT_EQ(f.bEditUndo->toolTip(), undoCaption("背景の開始色の変更"));

    f.mEditUndo->trigger();
    EXPECT_EQ(f.Document.BackColor1, clWhite);
    EXPECT_EQ(f.PaintBox1->Surface.pixel(onLine), qRgb(255, 255, 255));
    EXPECT_EQ(f.mEditUndo->text(), undoCaption("レイヤ追加"));

    // The tool bar button runs the same command.
    f.bEditUndo->click();
    EXPECT_EQ(f.LayerList->count(), 1);
    EXPECT_EQ(f.mEditUndo->text(), undoCaption("直線の削除"));

    f.mEditUndo->trigger();
    EXPECT_EQ(f.Document.ItemCount(), 1);
    EXPECT_EQ(f.PaintBox1->Surface.pixel(onLine), qRgb(255, 0, 0));
    EXPECT_FALSE(f.mEditUndo->isEnabled());
    EXPECT_FALSE(f.bEditUndo->isEnabled());
    EXPECT_EQ(f.mEditUndo->text(), undoCaption("なし"));
    EXPECT_FALSE(f.Document.Modified);
}

// A new label empties the history that the document's operations filled.
TEST_F(EditorTest, NewLabelEmptiesTheHistory)
{
    TMainForm& f = start();
    ASSERT_TRUE(AddLayer(f.Document, "top"));
    ASSERT_TRUE(f.mEditUndo->isEnabled());
    dialogs.answers = {Answer::No};
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    f.mFileNew->trigger();
    EXPECT_EQ(f.Document.Undo.Count(), 0);
    EXPECT_FALSE(f.mEditUndo->isEnabled());
    EXPECT_EQ(f.mEditUndo->text(), undoCaption("なし"));
    EXPECT_FALSE(f.Document.Modified);
}
