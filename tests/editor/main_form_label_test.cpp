// The label setup commands of the editor window: new label, size change, background.
#include "editor/color_swatch.h"
#include "editor/new_dialog.h"
#include "editor/paint_box.h"
#include "editor/size_field.h"
#include "editor_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::kZoomCommands;
using pendra::test::labelOf;

// Runs five accepted or cancelled dialogs on one window, so each step starts from the label the
// step before left: the 120 mm and 39 mm set first are still checked after the later ones.
TEST_F(EditorTest, NewLabelTakesTheDialogsChoice)
{
    TMainForm& f = start();
    // Width and height differ so that the dialog's two fields can't be mistaken for each other,
    // and the line item is there to show that New drops the old items.
    LabelDocument arranged;
    arranged.Kind = lkEllipse;
    arranged.LabelWidthMm = 90;
    arranged.LabelHeightMm = 60;
    arranged.AppendItem(std::make_unique<TLineItem>(), 0);
    arrange(f, arranged);
    // Moves the zoom away from the entry at index 2, so that finding 100 % and that entry checked
    // afterwards proves New resets the zoom.
    act(f, kZoomCommands[4])->trigger();
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dlg = static_cast<TNewDlg&>(d);
        // Opened over an elliptical label: the ellipse choice and its sizes.
        EXPECT_TRUE(dlg.KindButtons->button(2)->isChecked());
        EXPECT_EQ(dlg.FirstValue(), 90);
        EXPECT_EQ(dlg.SecondValue(), 60);
        // The sizes are entered while the rectangle is chosen and the CD is picked last. What
        // Memo2 means depends on the kind at the time of accepting: here 39 becomes the inner
        // diameter, not a height.
        dlg.KindButtons->button(1)->click();
        dlg.Memo1->setValue(120);
        dlg.Memo2->setValue(39);
        dlg.KindButtons->button(0)->click();
        dlg.FillButtons->button(3)->click();
        return int(QDialog::Accepted);
    });
    act(f, "mFileNew")->trigger();
    EXPECT_EQ(labelOf(f).Kind, lkCD);
    EXPECT_EQ(labelOf(f).LabelWidthMm, 120);
    // A CD has one outer size, so the single 120 goes into both width and height.
    EXPECT_EQ(labelOf(f).LabelHeightMm, 120);
    EXPECT_EQ(labelOf(f).InnerDiameterMm, 39);
    // At 96 pixels to 25.4 mm, 120 mm is 453.5 pixels, which gives 454; the paint box below has
    // the same size at 100 %.
    EXPECT_EQ(labelOf(f).LabelWidthPx, 454);
    EXPECT_EQ(labelOf(f).BackFill, bfRectGradient);
    EXPECT_EQ(labelOf(f).BackColor2, clBlack);
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_EQ(f.canvasView().state().ZoomPercent, 100);
    EXPECT_EQ(f.canvasView().paintBox()->size(), QSize(454, 454));
    EXPECT_TRUE(act(f, kZoomCommands[2])->isChecked());

    // A rectangle keeps the inner diameter it had.
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dlg = static_cast<TNewDlg&>(d);
        dlg.KindButtons->button(1)->click();
        // For a rectangle the same field is the height. Memo1 is left alone, so the width stays at
        // the 120 mm of the current label.
        dlg.Memo2->setValue(80);
        return int(QDialog::Accepted);
    });
    act(f, "mFileNew")->trigger();
    EXPECT_EQ(labelOf(f).Kind, lkRect);
    EXPECT_EQ(labelOf(f).LabelHeightMm, 80);
    EXPECT_EQ(labelOf(f).InnerDiameterMm, 39);

    // A label too large to show is refused with the error; nothing changes.
    for (QAction* command : {act(f, "mFileNew"), act(f, "mFileSizeChange")}) {
        // Queued inside the loop because each command opens one dialog and uses up one answer.
        dialogs.dialogActions.push_back([](QDialog& d) {
            static_cast<TNewDlg&>(d).Memo1->setValue(100000);
            return int(QDialog::Accepted);
        });
        command->trigger();
    }
    EXPECT_EQ(dialogs.errors, QStringList(2, LabelTooLargeMessage()));
    EXPECT_EQ(labelOf(f).LabelWidthMm, 120);
    EXPECT_EQ(f.canvasView().paintBox()->width(), 454);

    // Cancelled: nothing changes.
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Rejected); });
    act(f, "mFileNew")->trigger();
    EXPECT_EQ(labelOf(f).Kind, lkRect);
}

// A size change keeps the background and the items and records no undo entry; the label
// then differs from its file, so closing asks to save it. Confirming the same size
// changes nothing.
TEST_F(EditorTest, SizeChangeRecordsNothingAndMarksTheLabelModified)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.BackColor1 = clAqua;
    arranged.AppendItem(std::make_unique<TLineItem>(), 0);
    arrange(f, arranged);
    // The answer must be queued before the trigger, since the dialog runs inside it.
    auto resize = [&](int outer, int inner) {
        dialogs.dialogActions.push_back([=](QDialog& d) {
            auto& dlg = static_cast<TNewDlg&>(d);
            EXPECT_EQ(dlg.height(), 105);
            dlg.Memo1->setValue(outer);
            dlg.Memo2->setValue(inner);
            return int(QDialog::Accepted);
        });
        act(f, "mFileSizeChange")->trigger();
    };
    // These are the sizes the arranged label already has, so accepting them must not mark it
    // modified.
    resize(128, 37);
    EXPECT_FALSE(f.document().isModified());
    resize(100, 20);
    EXPECT_EQ(labelOf(f).LabelWidthMm, 100);
    EXPECT_EQ(labelOf(f).InnerDiameterMm, 20);
    // 100 mm at 96 pixels to 25.4 mm is 377.95 pixels, hence 378.
    EXPECT_EQ(labelOf(f).LabelWidthPx, 378);
    EXPECT_EQ(f.canvasView().paintBox()->width(), 378);
    EXPECT_EQ(labelOf(f).BackColor1, clAqua);
    EXPECT_EQ(labelOf(f).ItemCount(), 1);
    // With no undo entry recorded, the modified mark checked below can't come from the undo
    // history.
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_FALSE(act(f, "mEditUndo")->isEnabled());
    EXPECT_TRUE(f.document().isModified());
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(f.close());
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？")});
}

// One accepted dialog may record several entries, while Undo takes back one at a time. The entry
// count therefore runs 1, 4, 3 and then stays at 3.
TEST_F(EditorTest, BackgroundChangeRecordsOneEntryPerChangedValue)
{
    TMainForm& f = start();
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dlg = static_cast<TNewDlg&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("背景の変更"));
        EXPECT_EQ(dlg.Fill(), bfSolid);
        dlg.StaticText2->setColor(clPurple);
        return int(QDialog::Accepted);
    });
    act(f, "mToolBackGround")->trigger();
    // Stops the test here on a wrong count, because the next line reads record 0.
    ASSERT_EQ(labelOf(f).Undo.Count(), 1);
    EXPECT_EQ(UndoName(labelOf(f).Undo.Record(0).Kind), QStringLiteral("背景の終了色の変更"));
    EXPECT_EQ(labelOf(f).BackColor2, clPurple);
    EXPECT_TRUE(f.document().isModified());
    EXPECT_TRUE(act(f, "mEditUndo")->isEnabled());

    // All three changed: three entries in the order fill, first colour, second colour.
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dlg = static_cast<TNewDlg&>(d);
        dlg.FillButtons->button(4)->click();
        dlg.StaticText1->setColor(clLime);
        dlg.StaticText2->setColor(clTeal);
        return int(QDialog::Accepted);
    });
    act(f, "mToolBackGround")->trigger();
    // The purple change stays as record 0 and the three new ones follow it as records 1 to 3.
    ASSERT_EQ(labelOf(f).Undo.Count(), 4);
    EXPECT_EQ(labelOf(f).Undo.Record(1).Kind, ukBackFill);
    EXPECT_EQ(labelOf(f).Undo.Record(2).Kind, ukBackColor1);
    EXPECT_EQ(labelOf(f).Undo.Record(3).Kind, ukBackColor2);
    EXPECT_EQ(labelOf(f).BackFill, bfEllipseGradient);

    // Undo takes the newest entry back first.
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).Undo.Count(), 3);
    // Only record 3 is undone: teal goes back to purple, while lime from record 2 stays. The menu
    // text then names record 2 as the next to undo.
    EXPECT_EQ(labelOf(f).BackColor2, clPurple);
    EXPECT_EQ(labelOf(f).BackColor1, clLime);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"背景の開始色の変更\""));

    // Confirmed unchanged or cancelled: no entry.
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    // Sets a colour before rejecting, so lime at the end shows that a cancelled dialog's choice is
    // dropped. The two queued answers are used in order, one per trigger.
    dialogs.dialogActions.push_back([](QDialog& d) {
        static_cast<TNewDlg&>(d).StaticText1->setColor(clRed);
        return int(QDialog::Rejected);
    });
    act(f, "mToolBackGround")->trigger();
    act(f, "mToolBackGround")->trigger();
    EXPECT_EQ(labelOf(f).Undo.Count(), 3);
    EXPECT_EQ(labelOf(f).BackColor1, clLime);
}
