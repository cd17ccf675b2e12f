// Placement editing through the mouse and the keyboard: selecting on the sheet and in the
// list, dragging, typed positions, the add dialog, delete, duplicate, load, clear and
// dropped label files.
#include "controls/cursors.h"
#include "print_window/label_add_dialog.h"
#include "print_window/mm_field.h"
#include "file_drops.h"
#include "print_form_fixture.h"
#include "render/editor_canvas_state.h"
#include "raster/raster.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace pendra {
namespace {

using test::PrintFormTest;
using test::clickRow;
using test::drag;
using test::mmPoint;

// A label's black outline inverted by the red selection mark over it.
const QRgb kMarkedOutline = qRgb(0, 255, 255);

// Runs the whole add path twice, once per printer resolution, and checks that the new box, the
// list row, the edit boxes and the painted sheet agree on the same position.
TEST_F(PrintFormTest, TheAddDialogStartsAtThePrinterOffsetsInMillimetres)
{
    // The expected edges are the fixture's offsets of 100 and 120 printer pixels in whole
    // millimetres. At 254 per inch they are exactly 10 and 12 mm. At 600 per inch they are 4.23
    // and 5.08 mm, so the dialog has to show 4 and 5.
    struct Case {
        int resolution, left, top;
    };
    for (const Case c : {Case{254, 10, 12}, Case{600, 4, 5}}) {
        open(c.resolution, 100, 120);
        // The action has to be queued before the click, because it stands in for the person while
        // the dialog is open. It captures the case by reference, which holds since it runs within
        // the same pass of the loop.
        dialogs.dialogActions.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<TLabelAddDlg&>(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ挿入ﾀﾞｲｱﾛｸﾞ"));
            EXPECT_EQ(dialog.LeftEdit->value(), c.left) << c.resolution;
            EXPECT_EQ(dialog.TopEdit->value(), c.top) << c.resolution;
            EXPECT_EQ(dialog.WidthEdit->value(), 100);
            EXPECT_EQ(dialog.HeightEdit->value(), 100);
            EXPECT_EQ(dialog.WidthEdit->minimum(), 1);
            EXPECT_EQ(dialog.LeftEdit->maximum(), 32767);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(control<QToolButton>("AddButton"), Qt::LeftButton);
        ASSERT_EQ(doc().count(), 1);
        const TPendraBox& box = doc().placement(0);
        EXPECT_EQ(box.TrueLeft, c.left);
        EXPECT_EQ(box.TrueTop, c.top);
        EXPECT_EQ(box.TrueWidth(), 100);
        // Millimetres are kept next to their screen pixels at 96 per inch, and the conversion
        // rounds to the nearest pixel: 100 mm are 377.95 pixels, hence the width of 378.
        EXPECT_EQ(box.Left, MmToPixel(96, c.left));
        EXPECT_EQ(box.Width(), 378);
        EXPECT_FALSE(box.PntFlg);
        EXPECT_EQ(doc().selectedIndex(), 0);
        EXPECT_EQ(rows(), QStringList{QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ1")});
        EXPECT_EQ(currentRow(), 0);
        EXPECT_EQ(control<MmField>("LeftPos")->text(), QString::number(c.left));
        EXPECT_EQ(control<QLineEdit>("WidthBox")->text(), QStringLiteral("100"));
        EXPECT_TRUE(doc().isModified());
        // The new placement shows as a white rectangle, its outline under the selection mark.
        const QImage s = sheet();
        // Fifty pixels in from both edges is clear of the outline, so this reads the fill. The
        // next check reads the last pixel row of the box, where outline and mark coincide.
        EXPECT_EQ(s.pixel(box.Left + 50, box.Top + 50), qRgb(255, 255, 255));
        EXPECT_EQ(s.pixel(box.Left + 50, box.Top + box.Height() - 1), kMarkedOutline);
    }
}

// Each way of changing the selection is checked against the document's index, the current row and
// the position box, since the three have to move together.
TEST_F(PrintFormTest, ClickSelectsTheLaterOfOverlappingPlacementsAndHighlightsItsRow)
{
    open();
    add(10, 10, 60, 60);
    add(40, 40, 60, 60);
    add(150, 200, 20, 20);
    // The first placement covers 10 to 70 mm and the second 40 to 100 mm, so 50 mm lies in both
    // and the later one has to win. The next click, at 20 mm, lies in the first one alone.
    QTest::mouseClick(&sheetBox(), Qt::LeftButton, {}, mmPoint(50, 50));
    EXPECT_EQ(doc().selectedIndex(), 1);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("40"));
    QTest::mouseClick(&sheetBox(), Qt::LeftButton, {}, mmPoint(20, 20));
    EXPECT_EQ(doc().selectedIndex(), 0);
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(sheetBox().Mark()->Left, MmToPixel(96, 10));
    // An empty part of the sheet: no selection, no row.
    QTest::mouseClick(&sheetBox(), Qt::LeftButton, {}, mmPoint(120, 120));
    EXPECT_EQ(doc().selectedIndex(), -1);
    EXPECT_EQ(currentRow(), -1);
    EXPECT_TRUE(list().selectionModel()->selectedIndexes().isEmpty());
    // This pixel is on the left edge of the first placement, which was selected last. Plain black
    // instead of the inverted colour shows that the outline was repainted without the mark.
    EXPECT_EQ(sheet().pixel(MmToPixel(96, 10), MmToPixel(96, 30)), qRgb(0, 0, 0)) << "the mark is gone";
    // A row of the list selects its placement.
    clickRow(list(), 2);
    EXPECT_EQ(doc().selectedIndex(), 2);
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("150"));
    // Beside the sheet: nothing selected, and the list and the displays say so.
    zoom(50);
    QWidget* beside = control<TzpScrollBox>("zpScrollBox1")->viewport();
    ASSERT_GT(beside->width(), sheetBox().width() + 10);
    QTest::mouseClick(beside, Qt::LeftButton, {}, QPoint(beside->width() - 5, 5));
    EXPECT_EQ(doc().selectedIndex(), -1);
    EXPECT_EQ(currentRow(), -1);
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("0"));
    // Row 2 was also the row chosen before the click beside the sheet. Choosing it again takes
    // effect only if that click really cleared the list's current row.
    clickRow(list(), 2);
    EXPECT_EQ(doc().selectedIndex(), 2) << "the same row chosen again";
}

// The first drag has no vertical part at all, so a move that depended on both coordinates changing
// would show here.
TEST_F(PrintFormTest, DraggingMovesAlsoWhenOnlyHorizontal)
{
    open();
    add(20, 20, 50, 50);
    // Adding has already modified the document. Marking it saved makes the later isModified check
    // depend on the drag alone.
    doc().markSaved(doc().fileName());
    const QPoint inside = mmPoint(40, 40);
    // The placement is selected by a click first, because the open hand is expected over the
    // selection.
    QTest::mouseClick(&sheetBox(), Qt::LeftButton, {}, inside);
    QTest::mouseMove(&sheetBox(), inside);
    EXPECT_EQ(sheetBox().cursor().shape(), EditorCursor(EditorCursorKind::OpenHand).shape()) << "the move cursor over the selection";
    const int left = doc().placement(0).Left, top = doc().placement(0).Top;
    drag(sheetBox(), inside, inside + QPoint(60, 0));
    EXPECT_EQ(doc().placement(0).Left, left + 60);
    EXPECT_EQ(doc().placement(0).Top, top);
    // Going back from pixels to millimetres drops the fraction, unlike the way there, which
    // rounds. 20 mm become 76 pixels, 60 more make 136, and 35.98 mm are kept as 35.
    EXPECT_EQ(doc().placement(0).TrueLeft, 35);  // 136 pixels are 35.98 mm
    EXPECT_EQ(doc().placement(0).TrueTop, 20);
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("35"));
    EXPECT_TRUE(doc().isModified());
    // The sheet shows the label at its new place.
    const QImage s = sheet();
    // A hundred pixels below the top is well within the height of 50 mm, or 189 pixels, so both
    // checks look at a left edge: the new one carries the marked outline, the old one is bare
    // sheet again.
    EXPECT_EQ(s.pixel(left + 60, top + 100), kMarkedOutline);
    EXPECT_EQ(s.pixel(left, top + 100), qRgb(255, 255, 255));

    // At 50 % the pointer's pixels count double; a release where the drag began moves nothing.
    zoom(50);
    // The third argument gives the zoom, so the point is 45 mm on the sheet and not on the screen.
    // After the first drag the label starts at about 36 mm, so the point is still inside it.
    const QPoint half = mmPoint(45, 40, 50);
    QTest::mouseMove(&sheetBox(), half);
    drag(sheetBox(), half, half + QPoint(10, 20));
    // Ten screen pixels across and twenty down at 50 % become 20 and 40 in the placement's own
    // pixels, on top of the 60 from the first drag.
    EXPECT_EQ(doc().placement(0).Left, left + 60 + 20);
    EXPECT_EQ(doc().placement(0).Top, top + 40);
    drag(sheetBox(), mmPoint(50, 50, 50), mmPoint(50, 50, 50));
    EXPECT_EQ(doc().placement(0).Left, left + 80);
}

// A row's name is given once, when its placement is added, and is not renumbered when an earlier
// row goes.
TEST_F(PrintFormTest, RowsKeepTheirNamesAfterDeleteAndAdd)
{
    open();
    add(10, 10);
    add(20, 20);
    add(30, 30);
    clickRow(list(), 0);
    EXPECT_EQ(doc().selectedIndex(), 0);
    QTest::mouseClick(control<QToolButton>("DeleteButton"), Qt::LeftButton);
    // Deleting selects no neighbour. The selection is empty, the position box falls back to 0, and
    // the placement that was second moves up to index 0.
    EXPECT_EQ(doc().selectedIndex(), -1);
    EXPECT_EQ(doc().count(), 2);
    EXPECT_EQ(doc().placement(0).TrueLeft, 20);
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("0"));
    // The new name follows from the number of placements after adding. Two are left after the
    // delete, so this one becomes the third and repeats the name of a row that is already there.
    add(40, 40);
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ2"), QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ3"), QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ3")}));
    // Without a selection the commands that need one do nothing.
    clickRow(list(), 1);
    // The placements left start at 20, 30 and 40 mm from the top, so a click 5 mm down misses them
    // all and takes away the selection made by the row click.
    QTest::mouseClick(&sheetBox(), Qt::LeftButton, {}, mmPoint(200, 5));
    action("mEditDelete")->trigger();
    action("mEditCopy")->trigger();
    action("mEditDataClear")->trigger();
    action("mEditLoad")->trigger();  // the fake fails the test on a file dialog
    EXPECT_EQ(doc().count(), 3);
}

// Typing goes through real focus and key events, so it covers the box's own selection, the check
// of the number and the move of the placement.
TEST_F(PrintFormTest, TypedPositionsMoveTheSelectionAndCloseAsksToSave)
{
    TPrintForm& f = open();
    add(10, 10);
    doc().markSaved(doc().fileName());
    control<MmField>("LeftPos")->setFocus();
    // The box selects its text some time after gaining focus. Typing before that would add the
    // digits to the old 10 instead of replacing it, so the test waits for the selection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<MmField>("LeftPos")->selectedText() == QStringLiteral("10"); }));
    QTest::keyClicks(control<MmField>("LeftPos"), QStringLiteral("30"));
    QTest::keyClick(control<MmField>("LeftPos"), Qt::Key_Return);
    EXPECT_EQ(doc().placement(0).TrueLeft, 30);
    // 30 mm are 113.39 pixels, rounded to 113. The sheet is then read at that column, 50 mm down,
    // where the moved left edge has to be.
    EXPECT_EQ(doc().placement(0).Left, 113);
    EXPECT_EQ(sheet().pixel(113, MmToPixel(96, 50)), kMarkedOutline);
    EXPECT_TRUE(doc().isModified());
    // Text that is no number keeps the position and stays as typed; a number beyond the
    // add dialog's range is refused with a message and the box shows the position again.
    struct Typed {
        const char* text;
        const char* shown;
        bool refused;
    };
    // The numbers cover a value above the range, one below it and one too large for a 32-bit
    // integer. The last must be refused like the others and not wrap round into a valid position.
    for (const Typed& t : {Typed{"abc", "abc", false}, Typed{"99999", "10", true}, Typed{"-40000", "10", true},
                           Typed{"99999999999", "10", true}}) {
        SCOPED_TRACE(t.text);
        dialogs.notices.clear();
        control<MmField>("TopPos")->setFocus();
        // The box keeps the focus from one pass to the next, so gaining focus cannot be relied on
        // to select the text. Ctrl+A does it, and it also replaces the "abc" that the first pass
        // leaves standing.
        QTest::keyClick(control<MmField>("TopPos"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control<MmField>("TopPos"), QString::fromLatin1(t.text));
        QTest::keyClick(control<MmField>("TopPos"), Qt::Key_Return);
        EXPECT_EQ(doc().placement(0).TrueTop, 10);
        EXPECT_EQ(control<MmField>("TopPos")->text(), QString::fromLatin1(t.shown));
        EXPECT_EQ(dialogs.notices, t.refused ? QStringList{QStringLiteral("-32767 から 32767 までの数値を入力してください。")}
                                             : QStringList());
    }
    // The move to 30 mm left the layout modified, so closing has to ask. Cancel makes close return
    // false, which means the window stays open.
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(f.close());
    EXPECT_EQ(dialogs.questions.size(), 1);
}

// The copy is checked for its content as well as its position, so a label is loaded into the first
// placement before duplicating.
TEST_F(PrintFormTest, DuplicateIsFivePixelsRightAndDown)
{
    open();
    add(10, 12, 40, 30);
    dialogs.fileNames = {label(QStringLiteral("l.vrx"), {lkRect, 40, 30, 15, bfSolid, clRed})};
    action("mEditLoad")->trigger();
    QTest::mouseClick(control<QToolButton>("CopyButton"), Qt::LeftButton);
    ASSERT_EQ(doc().count(), 2);
    const TPendraBox& copy = doc().placement(1);
    EXPECT_EQ(copy.Left, doc().placement(0).Left + 5);
    EXPECT_EQ(copy.Top, doc().placement(0).Top + 5);
    // The shift is made in pixels and the millimetres are derived from it. 10 mm are 38 pixels,
    // and 43 pixels are 11.38 mm, kept as 11. 12 mm are 45 pixels, and 50 pixels are 13.23 mm,
    // kept as 13.
    EXPECT_EQ(copy.TrueLeft, 11);
    EXPECT_EQ(copy.TrueTop, 13);
    EXPECT_TRUE(copy.PntFlg);
    EXPECT_EQ(copy.bitmap(), doc().placement(0).bitmap());
    EXPECT_EQ(doc().selectedIndex(), 1);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(rows().value(1), QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ2"));
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("11"));
}

// Follows one placement through being filled, refusing a file, being emptied and being removed,
// with the sheet read after the steps that change its look.
TEST_F(PrintFormTest, LoadClearAndDeleteAll)
{
    open();
    add(10, 10, 20, 20);
    const QString path = label(QStringLiteral("blue.vrx"), {lkRect, 60, 40, 15, bfSolid, clBlue});
    dialogs.fileNames = {path};
    doc().markSaved(doc().fileName());
    // Clicks the tool bar's own button for the action instead of triggering the action, so the
    // button's connection is covered too.
    QTest::mouseClick(control<QToolBar>("ToolBar1")->widgetForAction(action("mEditLoad")), Qt::LeftButton);
    EXPECT_EQ(dialogs.filters.last(), QStringLiteral("PendraⅡFiles(*.vrx)|*.vrx"));
    const TPendraBox& box = doc().placement(0);
    EXPECT_EQ(box.TrueWidth(), 60);
    EXPECT_TRUE(box.PntFlg);
    // The size boxes show the label's own size at once.
    EXPECT_EQ(control<QLineEdit>("WidthBox")->text(), QStringLiteral("60"));
    EXPECT_EQ(control<QLineEdit>("HeightBox")->text(), QStringLiteral("40"));
    EXPECT_TRUE(doc().isModified());
    // The placement was 20 mm square from 10 mm, so it ended at 30 mm. The point at 50 by 40 mm
    // turns blue only because the box has grown to the label's 60 by 40 mm.
    EXPECT_EQ(sheet().pixel(MmToPixel(96, 50), MmToPixel(96, 40)), qRgb(0, 0, 255));

    // A refused file leaves the placement as it was.
    dialogs.fileNames = {dir.filePath(QStringLiteral("blue.VRX"))};
    action("mEditLoad")->trigger();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("このファイルには対応していません")});
    EXPECT_EQ(doc().count(), 1);
    EXPECT_TRUE(box.PntFlg);

    action("mEditDataClear")->trigger();
    // Clearing the data takes the label out but keeps the frame: the width stays at the loaded 60
    // mm and does not return to the 20 mm it was added with.
    EXPECT_FALSE(box.PntFlg);
    EXPECT_EQ(control<QLineEdit>("WidthBox")->text(), QStringLiteral("60"));
    EXPECT_EQ(sheet().pixel(MmToPixel(96, 50), MmToPixel(96, 40)), qRgb(255, 255, 255));

    add(100, 100);
    // Marked saved so that the modified flag checked below can only come from removing the
    // placements, which happens without a question.
    doc().markSaved(doc().fileName());
    QTest::mouseClick(control<QToolBar>("ToolBar1")->widgetForAction(action("mEditClear")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(doc().count(), 0);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(doc().selectedIndex(), -1);
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(sheet().pixel(MmToPixel(96, 100), MmToPixel(96, 150)), qRgb(255, 255, 255));
}

// Position comes from the dialog and size from the file. The dialog is therefore given a size that
// differs from the label's, to show which one wins.
TEST_F(PrintFormTest, ADroppedLabelFileIsPlacedAtItsOwnSize)
{
    TPrintForm& f = open();
    const QString path = label(QStringLiteral("dropped.vrx"), {lkEllipse, 70, 45, 15, bfSolid, clYellow});
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TLabelAddDlg&>(d);
        EXPECT_EQ(dialog.LeftEdit->value(), 10);
        dialog.LeftEdit->setValue(20);
        dialog.WidthEdit->setValue(50);
        dialog.HeightEdit->setValue(50);
        return int(QDialog::Accepted);
    });
    // Two files are dropped, but only one placement and one row may result, made from the first
    // path.
    test::dropFiles(f, {path, dir.filePath(QStringLiteral("other.vrx"))});
    // The file manager's drop has ended before the dialog opens.
    EXPECT_EQ(dialogs.dialogActions.size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().count() == 1; }));
    const TPendraBox& box = doc().placement(0);
    EXPECT_EQ(box.TrueWidth(), 70);
    EXPECT_EQ(box.TrueHeight(), 45);
    EXPECT_EQ(box.TrueLeft, 20);
    // The dialog's top edit was left alone, so the starting offset of 12 mm is used while the left
    // edge takes the 20 mm typed in.
    EXPECT_EQ(box.TrueTop, 12);
    EXPECT_TRUE(box.PntFlg);
    EXPECT_EQ(doc().selectedIndex(), 0);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ1")});
    EXPECT_EQ(control<QLineEdit>("WidthBox")->text(), QStringLiteral("70"));
    EXPECT_TRUE(doc().isModified());
    // The middle of the ellipse: 20 plus half of 70 is 55 mm, and 12 plus half of 45 is 34.5 mm.
    // Points near the corners of its box would not be filled.
    EXPECT_EQ(sheet().pixel(MmToPixel(96, 55), MmToPixel(96, 34)), qRgb(255, 255, 0));

    // Another kind of file is refused; a cancelled dialog places nothing.
    test::dropFiles(f, {dir.filePath(QStringLiteral("picture.bmp"))});
    // The refusal is also shown only after the drop has returned, so there is no notice yet and
    // the next line has to let events run.
    EXPECT_TRUE(dialogs.notices.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.notices.isEmpty(); }));
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("このファイル形式には対応していません。")});
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Rejected); });
    test::dropFiles(f, {path});
    // Waiting for the count would prove nothing here, as it must not change. The queued action
    // being used up shows that the dialog did open and was cancelled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.dialogActions.empty(); }));
    EXPECT_EQ(doc().count(), 1);
}

}  // namespace
}  // namespace pendra
