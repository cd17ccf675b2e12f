// The print layout window's sheet and view: paper kinds and orientation, the user size
// dialog, zoom, the printable frame from the printer's offsets, the rulers, the labels
// drawn on the sheet, the menus and tool bar, and closing.
#include "controls/animate_window.h"
#include "controls/scaler.h"
#include "print_window/mm_field.h"
#include "print_window/paper_size_dialog.h"
#include "print_window/system_printer.h"
#include "printing/layout_printing.h"
#include "menu_accelerators.h"
#include "print_form_fixture.h"
#include "render/editor_canvas_state.h"
#include "raster/raster.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <set>

namespace pendra {
namespace {

using test::PrintFormTest;
using test::clickRow;
using test::drag;
using test::mmPoint;

// The tests find the frame of the printable area on the sheet by this exact colour, so nothing
// else blue may be on a sheet that linesOf searches for it.
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);

// Columns and rows that hold a pixel of `colour`.
std::pair<std::set<int>, std::set<int>> linesOf(const QImage& image, QRgb colour)
{
    // Sets rather than lists, because their order makes begin() the leftmost column or topmost row
    // and rbegin() the opposite edge, however broken the line between them is. Both come back
    // empty when the colour is absent, so a caller must check before it dereferences.
    std::set<int> columns, rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                columns.insert(x);
                rows.insert(y);
            }
    return {columns, rows};
}

// Millimetres become pixels at 96 per inch first and the zoom is applied second. mmPoint takes the
// same order, and swapping the two steps could round to a different pixel.
QSize sheetPixels(int widthMm, int heightMm, int zoom = 100)
{
    return {ZoomValue(MmToPixel(96, widthMm), zoom), ZoomValue(MmToPixel(96, heightMm), zoom)};
}

TEST_F(PrintFormTest, OpensOnAnEmptyA4SheetInPortraitAt100Percent)
{
    TPrintForm& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("印刷設定 - 【 NewFile 】"));
    EXPECT_EQ(doc().sheet(), (SheetSize{210, 297}));
    EXPECT_EQ(sheetBox().size(), sheetPixels(210, 297));
    EXPECT_TRUE(action("mPaperSizeA4")->isChecked());
    EXPECT_TRUE(action("mPaperWayVert")->isChecked());
    EXPECT_TRUE(action("mZoom100")->isChecked());
    EXPECT_EQ(control<QComboBox>("ZoomBox")->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(control<QComboBox>("PaperSizeBox")->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>("WidthBox")->text(), QStringLiteral("0"));
    EXPECT_FALSE(doc().isModified());
    // The sheet's black outline along its edges.
    const QImage s = sheet();
    // The probes at 300 keep clear of the corners, so each one reads a single edge. The point
    // (300, 300) is also well inside the printable frame, which lies 10 and 12 mm from the edges
    // here, about 38 and 45 pixels.
    EXPECT_EQ(s.pixel(0, 300), qRgb(0, 0, 0));
    EXPECT_EQ(s.pixel(s.width() - 1, 300), qRgb(0, 0, 0));
    EXPECT_EQ(s.pixel(300, s.height() - 1), qRgb(0, 0, 0));
    EXPECT_EQ(s.pixel(300, 300), qRgb(255, 255, 255));
}

// Drives the paper through the menu and through the box in turn and checks after each step that
// the document, the checked entries and the sheet agree. The orientation carries over from one
// paper kind to the next, so the order of the steps matters.
TEST_F(PrintFormTest, PaperKindsAndOrientation)
{
    open();
    action("mPaperSizeA3")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{297, 420}));
    EXPECT_TRUE(action("mPaperSizeA3")->isChecked());
    EXPECT_EQ(control<QComboBox>("PaperSizeBox")->currentIndex(), 0);
    action("mPaperWayHorz")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{420, 297}));
    // Choosing the orientation already in force must change nothing. If the command merely swapped
    // width and height, this second trigger would turn the sheet back to 297 × 420.
    action("mPaperWayHorz")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{420, 297}));
    EXPECT_TRUE(action("mPaperWayHorz")->isChecked());
    EXPECT_EQ(sheetBox().size(), sheetPixels(420, 297));
    EXPECT_EQ(sheet().pixel(sheetPixels(420, 297).width() - 1, 100), qRgb(0, 0, 0));

    // The paper box runs the same, in the orientation in force.
    control<QComboBox>("PaperSizeBox")->setFocus();
    // The box stands at index 0 after A3 was chosen from the menu, so one step down reaches A4.
    // The sheet is still horizontal, hence 297 × 210 and not 210 × 297.
    QTest::keyClick(control<QComboBox>("PaperSizeBox"), Qt::Key_Down);  // A4
    EXPECT_EQ(doc().paperKind(), pkA4);
    EXPECT_EQ(doc().sheet(), (SheetSize{297, 210}));
    EXPECT_TRUE(action("mPaperSizeA4")->isChecked());
    // Despite its name this entry gives a sheet of 100 × 148 mm, seen here lying on its side as
    // 148 × 100.
    action("mPaperSizeLatter")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{148, 100}));
    action("mPaperWayVert")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{100, 148}));
    // The paper is stored in the layout file: the layout now differs from its file.
    EXPECT_TRUE(doc().isModified());
}

// Runs the dialog four times, each run starting from the size the last one left: 297 × 210, then
// 250 × 210, then 250 × 100, and at the end a refused 30000 × 100 that leaves 250 × 100 in place.
TEST_F(PrintFormTest, UserSizeDialog)
{
    open();
    // Turned horizontal first so that the dialog has a sheet wider than it is tall to begin with.
    // Only then does the test show that OK keeps 297 × 210 while the orientation entry changes to
    // vertical.
    action("mPaperWayHorz")->trigger();
    // OK without changes keeps the size and turns the sheet upright in name only.
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TPaperSizeDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("用紙設定ﾀﾞｲｱﾛｸﾞ"));
        // Memo1 holds the width and Memo2 the height, both in whole millimetres.
        EXPECT_EQ(dialog.Memo1->text(), QStringLiteral("297"));
        EXPECT_EQ(dialog.Memo2->text(), QStringLiteral("210"));
        return int(QDialog::Accepted);
    });
    action("mPaperSizeUser")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{297, 210}));
    EXPECT_EQ(doc().paperKind(), pkUser);
    EXPECT_TRUE(action("mPaperWayVert")->isChecked());
    EXPECT_TRUE(action("mPaperSizeUser")->isChecked());
    EXPECT_EQ(control<QComboBox>("PaperSizeBox")->currentText(), QStringLiteral("ﾕｰｻﾞｰ設定"));

    // 250 typed into the width box, OK clicked with the mouse.
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TPaperSizeDlg&>(d);
        dialog.show();
        dialog.activateWindow();
        dialog.Memo1->setFocus();
        // Focus selects the whole text, and the typed digits must replace it. Typing before the
        // selection is there would insert 250 into the old 297 instead.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Memo1->selectedText() == QStringLiteral("297"); }));
        QTest::keyClicks(dialog.Memo1, QStringLiteral("250"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        // The click on OK has already ended the dialog, so the action hands back the result the
        // dialog itself came to rather than one of its own.
        return dialog.result();
    });
    action("mPaperSizeUser")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{250, 210}));
    EXPECT_EQ(sheetBox().size(), sheetPixels(250, 210));

    // Text that is no whole number keeps the box's value. A size below 1 mm is refused
    // with a message and the dialog stays open on that box; a sheet too large to show is
    // refused when the dialog has closed.
    dialogs.dialogActions.push_back([this](QDialog& d) {
        auto& dialog = dynamic_cast<TPaperSizeDlg&>(d);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Both boxes are out of range at once, yet one click gives one notice: the width is
        // checked first and the check stops there.
        dialog.Memo1->setText(QStringLiteral("0"));
        dialog.Memo2->setText(QStringLiteral("-5"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("用紙の幅と高さは 1 mm 以上にしてください。")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Memo1->hasFocus());
        EXPECT_EQ(dialog.Memo1->selectedText(), QStringLiteral("0"));
        // The 0 is selected, so abc replaces it. That is not a number, so the width falls back to
        // 250 and passes, and the check moves on to the height of -5, which brings the second
        // notice and the focus to Memo2.
        QTest::keyClicks(dialog.Memo1, QStringLiteral("abc"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.notices.size(), 2);
        EXPECT_TRUE(dialog.Memo2->hasFocus());
        // Replaces the -5. The third click finds 250 and 100, both valid, and the dialog closes.
        QTest::keyClicks(dialog.Memo2, QStringLiteral("100"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    action("mPaperSizeUser")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{250, 100}));
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TPaperSizeDlg&>(d);
        // 30000 mm passes the dialog's own check, which only asks for at least 1 mm. At 96 pixels
        // per inch it would be a sheet about 113,000 pixels wide, and the window refuses it after
        // the dialog has accepted.
        dialog.Memo1->setText(QStringLiteral("30000"));
        dialog.accept();
        return dialog.result();
    });
    action("mPaperSizeUser")->trigger();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("この用紙ｻｲｽﾞは大きすぎて表示できません。")});
    EXPECT_EQ(doc().sheet(), (SheetSize{250, 100}));
}

TEST_F(PrintFormTest, CancellingTheUserSizeChosenInThePaperBoxLeavesThePaper)
{
    open();
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Rejected); });
    control<QComboBox>("PaperSizeBox")->setFocus();
    // End jumps to the last entry, the user size, and the dialog runs while the key press is being
    // handled. The empty queue on the next line proves that it was opened; without that check an
    // unchanged paper would prove nothing.
    QTest::keyClick(control<QComboBox>("PaperSizeBox"), Qt::Key_End);
    EXPECT_TRUE(dialogs.dialogActions.empty());
    EXPECT_EQ(doc().paperKind(), pkA4);
    EXPECT_EQ(doc().sheet(), (SheetSize{210, 297}));
    EXPECT_TRUE(action("mPaperSizeA4")->isChecked());
    EXPECT_EQ(control<QComboBox>("PaperSizeBox")->currentText(), QStringLiteral("ﾕｰｻﾞｰ設定"));
}

// The dotted frame of the printable area lies the printer's offsets inside the sheet,
// converted at the printer's own resolution.
TEST_F(PrintFormTest, PrintableFrameAtEveryZoom)
{
    // The offsets stay at 100 and 120 printer pixels in both cases, and leftMm and topMm are what
    // they come to in whole millimetres. At 254 pixels per inch they are 10 and 12 mm; at 600 they
    // are 4.23 and 5.08 mm, which count as 4 and 5.
    struct Case {
        int resolution, leftMm, topMm;
    };
    for (const Case c : {Case{254, 10, 12}, Case{600, 4, 5}}) {
        // Replaces the window of the case before, so each resolution starts on a fresh A4 sheet at
        // 100 %.
        open(c.resolution, 100, 120);
        for (int percent : {50, 75, 100, 150, 200}) {
            zoom(percent);
            const QSize size = sheetPixels(210, 297, percent);
            ASSERT_EQ(sheetBox().size(), size);
            const auto [columns, rows] = linesOf(sheet(), kBlue);
            // The iterators below are dereferenced without a check, so a missing frame has to end
            // the test here.
            ASSERT_FALSE(columns.empty());
            const int mx = ZoomValue(MmToPixel(96, c.leftMm), percent), my = ZoomValue(MmToPixel(96, c.topMm), percent);
            EXPECT_EQ(*columns.begin(), mx) << c.resolution << " ppi at " << percent << " %";
            EXPECT_EQ(*rows.begin(), my) << c.resolution << " ppi at " << percent << " %";
            // The frame is symmetrical, and the last pixel of the sheet is width - 1. With a
            // margin of 40 on a sheet 400 pixels wide, the left line is column 40 and the right
            // one column 359.
            EXPECT_EQ(*columns.rbegin(), size.width() - mx - 1);
            EXPECT_EQ(*rows.rbegin(), size.height() - my - 1);
        }
    }
}

// Positions in the document are kept in sheet pixels at 100 %, while the mark, the sheet and the
// ruler markers are in pixels of the screen. The placement at (40, 60) must therefore show its
// mark at (80, 120) once the zoom is 200 %.
TEST_F(PrintFormTest, ZoomDoublesTheSheetAndTheMark)
{
    open();
    add(0, 0, 40, 30);
    doc().moveToPixels(0, 40, 60);
    // Adding and moving the placement modified the layout. Clearing the flag here makes the last
    // check of the test speak of the zoom alone.
    doc().markSaved(doc().fileName());
    control<QComboBox>("ZoomBox")->setFocus();
    QTest::keyClick(control<QComboBox>("ZoomBox"), Qt::Key_End);  // 200 %
    EXPECT_EQ(sheetBox().Zoom(), 200);
    EXPECT_TRUE(action("mZoom200")->isChecked());
    EXPECT_EQ(sheetBox().size(), sheetPixels(210, 297, 200));
    EXPECT_EQ(doc().placement(0).ZoomSize(), 200);
    EXPECT_EQ(control<TScaler>("HorzScaler")->zoomSize(), 200);
    EXPECT_EQ(sheetBox().Mark()->Left, 80);
    EXPECT_EQ(sheetBox().Mark()->Top, 120);
    const QImage s = sheet();
    // The red mark by inversion over the label's black outline, and nothing left of it.
    EXPECT_EQ(s.pixel(80, 160), qRgb(0, 255, 255));
    // Row 160 crosses the left side of the mark, which starts at row 120 and runs down 30 mm,
    // about 226 pixels at this zoom. A mark left behind or drawn one pixel off would colour column
    // 79.
    EXPECT_EQ(s.pixel(79, 160), qRgb(255, 255, 255));
    // The horizontal ruler's marker counts from the ruler's own left end, 20 pixels before the
    // sheet: 80 + 20 = 100. The vertical ruler adds nothing, so its marker stands at 120.
    EXPECT_EQ(control<TScaler>("HorzScaler")->position(), 100) << "the marker at the mark's left, past the vertical ruler";
    EXPECT_EQ(control<TScaler>("VertScaler")->position(), 120);
    EXPECT_FALSE(doc().isModified()) << "zoom leaves the modified flag alone";
}

// The first placement ends up outside the new sheet, which is 148 × 100 mm while the placement
// starts at (150, 250). It must neither be pulled inside nor dropped, in millimetres or in pixels.
TEST_F(PrintFormTest, ChangingThePaperMovesNoPlacement)
{
    open();
    add(150, 250);
    add(20, 30);
    action("mPaperSizeLatter")->trigger();
    action("mPaperWayHorz")->trigger();
    EXPECT_EQ(doc().placement(0).TrueLeft, 150);
    EXPECT_EQ(doc().placement(0).Left, MmToPixel(96, 150));
    EXPECT_EQ(doc().placement(1).TrueTop, 30);
    EXPECT_EQ(doc().count(), 2);
}

TEST_F(PrintFormTest, LabelsAreDrawnClippedToTheirShapes)
{
    open();
    // The three labels are probed on both sides of their outlines. Each point is given in
    // millimetres of the sheet, so a label placed at 10 mm has its own 4 mm at 14.
    const QString cd = label(QStringLiteral("cd.vrx"), {lkCD, 60, 60, 20, bfSolid, clRed}, clNavy);
    const QString rect = label(QStringLiteral("rect.vrx"), {lkRect, 30, 20, 15, bfSolid, clBlue});
    const QString ellipse = label(QStringLiteral("ellipse.vrx"), {lkEllipse, 40, 20, 15, bfSolid, clLime});
    for (const auto& [path, left] : {std::pair{cd, 10}, {rect, 80}, {ellipse, 120}}) {
        add(left, 10);
        // The file name has to be queued before the command runs, since the load takes it from the
        // dialog at once. The label goes into the placement just added.
        dialogs.fileNames.push_back(path);
        action("mEditLoad")->trigger();
    }
    zoom(50);
    const QImage s = sheet();
    // The probes use the zoom of 50 % set just above; another zoom there needs the same number
    // here.
    auto at = [&](int xMm, int yMm) { return s.pixel(ZoomValue(MmToPixel(96, xMm), 50), ZoomValue(MmToPixel(96, yMm), 50)); };
    EXPECT_EQ(at(20, 30), kRed);                        // the disc
    // The disc is 60 mm across and placed at (10, 10), so its centre is at (40, 40).
    EXPECT_EQ(at(40, 40), qRgb(255, 255, 255));         // its hole
    // About 41 mm from the centre, beyond the radius of 30 mm but still within the label's square.
    EXPECT_EQ(at(11, 11), qRgb(255, 255, 255));         // outside the disc
    // 4 mm into the label is about 15 label pixels, on the line that label() draws from 5 to 40 at
    // half the height.
    EXPECT_EQ(at(14, 40), qRgb(0, 0, 128));             // its item
    EXPECT_EQ(at(82, 28), kBlue);                       // the whole rectangle
    EXPECT_EQ(at(140, 20), qRgb(0, 255, 0));            // inside the ellipse
    EXPECT_EQ(at(121, 11), qRgb(255, 255, 255));        // its corner
}

// The sheet after edits, drawn again only where each changed, with the mark and the frame
// over it, is what a sheet box made afresh for the same layout shows.
TEST_F(PrintFormTest, TheSheetAfterEditsIsTheSheetDrawnAfresh)
{
    open();
    const QString cd = label(QStringLiteral("cd.vrx"), {lkCD, 60, 60, 20, bfSolid, clRed}, clNavy);
    const QString rect = label(QStringLiteral("rect.vrx"), {lkRect, 50, 30, 15, bfSolid, clBlue}, clYellow);
    for (const auto& [path, left] : {std::pair{cd, 10}, {rect, 40}, {cd, 60}}) {
        add(left, 20);
        dialogs.fileNames.push_back(path);
        run("mEditLoad");
    }
    // The reference is a second sheet box on the same document, with the same zoom and the same
    // frame. It has no earlier picture to build on, so any area the window's box failed to draw
    // again shows up as a difference. Both images are brought to one pixel format before they are
    // compared.
    const auto same = [&] {
        TSheetBox fresh(doc());
        fresh.SetZoom(sheetBox().Zoom());
        // 10 and 12 mm are the fixture's default offsets of 100 and 120 printer pixels at 254 per
        // inch. They must change together with the defaults of open().
        fresh.SetPrintableFrame(MmToPixel(96, 10), MmToPixel(96, 12));
        return fresh.surface().convertToFormat(QImage::Format_RGB32) == sheet();
    };
    EXPECT_TRUE(same());
    zoom(75);
    // The second placement covers 40 to 90 mm across and overlaps the discs on both sides, so
    // moving it uncovers parts of its neighbours that must be drawn again.
    clickRow(list(), 1);
    const QPoint inside = mmPoint(60, 30, 75);
    const int left = doc().placement(1).Left;
    QTest::mouseMove(&sheetBox(), inside);
    // At 75 % these distances are no whole number of sheet pixels: 41 becomes 54.67 and 23 becomes
    // 30.67. The redrawn areas must hold up under that rounding too.
    drag(sheetBox(), inside, inside + QPoint(41, 23));
    // If the drag had moved nothing, the comparison after it would pass without testing anything.
    ASSERT_NE(doc().placement(1).Left, left);
    EXPECT_TRUE(same()) << "dragged over another";
    run("mEditCopy");
    EXPECT_TRUE(same()) << "duplicated";
    run("mEditUndo");
    EXPECT_TRUE(same()) << "undone";
    clickRow(list(), 0);
    // The new label is 50 × 30 mm where the disc was 60 × 60, so the area drawn again has to cover
    // the old outline as well as the new one.
    dialogs.fileNames.push_back(rect);
    run("mEditLoad");
    EXPECT_TRUE(same()) << "another label read in";
    zoom(150);
    run("mEditDelete");
    EXPECT_TRUE(same()) << "deleted at 150 %";
}

TEST_F(PrintFormTest, RulersFollowTheScrolledSheet)
{
    open();
    zoom(200);
    TzpScrollBox* box = control<TzpScrollBox>("zpScrollBox1");
    const TScaler* horz = control<TScaler>("HorzScaler");
    const TScaler* vert = control<TScaler>("VertScaler");
    QScrollBar* bar = box->horizontalScrollBar();
    // A scroll bar cuts a value down to its maximum, so without this range the positions expected
    // below would not be reached.
    ASSERT_GT(bar->maximum(), 400);
    bar->setValue(400);
    // The ruler's zero is in whole millimetres, negative once the sheet's edge has scrolled out to
    // the left. The 400 screen pixels are halved by the zoom, and 52.9 is cut to 52, not rounded
    // to 53.
    EXPECT_EQ(horz->zeroPos(), -52);  // 200 sheet pixels are 52.9 mm
    box->verticalScrollBar()->setValue(200);
    // 200 screen pixels are 100 sheet pixels, or 26.46 mm.
    EXPECT_EQ(vert->zeroPos(), -26);
    zoom(50);  // the sheet fits: the rulers start at 0 again
    EXPECT_TRUE(QTest::qWaitFor([&] { return horz->zeroPos() == 0 && vert->zeroPos() == 0; }))
        << horz->zeroPos() << ", " << vert->zeroPos();
}

TEST_F(PrintFormTest, MenusAndToolBar)
{
    TPrintForm& f = open();
    // Each entry is reached by its letter, except three of the Edit menu that have shared A
    // since they were named (in the menu and the pop-up).
    EXPECT_EQ(test::sharedAccelerators(f).join(QLatin1Char('\n')),
              QStringLiteral("編集(&E): Alt+A: ﾗﾍﾞﾙﾃﾞｰﾀの追加(&A)..., ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ(&A), すべてのﾗﾍﾞﾙﾃﾞｰﾀの削除(&A)\n"
                             ": Alt+A: ﾗﾍﾞﾙﾃﾞｰﾀの追加(&A)..., ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ(&A)"));
    QStringList hints;
    // Separators are entries of the list too. That is why Clear has index 13 below: it is the
    // fourteenth entry once the separators before it are counted.
    for (QAction* a : control<QToolBar>("ToolBar1")->actions())
        hints << (a->isSeparator() ? QStringLiteral("|") : a->toolTip());
    EXPECT_EQ(hints.join(QLatin1Char(' ')),
              QStringLiteral("新規作成 開く 上書保存 印刷 | 元に戻す\"なし\" やり直し\"なし\" | ﾗﾍﾞﾙﾃﾞｰﾀの追加 "
                             "ﾗﾍﾞﾙﾃﾞｰﾀの削除 ﾗﾍﾞﾙﾃﾞｰﾀの複製 | ﾗﾍﾞﾙﾃﾞｰﾀの読込 ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ | 製品から配置 | ﾍﾙﾌﾟ表示 | 閉じる"));
    // The tool bar's Clear removes every placement.
    EXPECT_EQ(control<QToolBar>("ToolBar1")->actions()[13], action("mEditClear"));
    EXPECT_EQ(action("mFileNew")->statusTip(), QStringLiteral("新規に印刷ﾃﾞｰﾀを作成します"));
    EXPECT_EQ(action("mFilePrint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(action("mEditClear")->text(), QStringLiteral("すべてのﾗﾍﾞﾙﾃﾞｰﾀの削除(&A)"));
    QStringList popup;
    for (QAction* a : control<QMenu>("PopupMenu1")->actions())
        popup << a->text();
    // A separator has an empty text, so two commas in a row stand for one.
    EXPECT_EQ(popup.join(QLatin1Char(',')),
              QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの追加(&A)...,ﾗﾍﾞﾙﾃﾞｰﾀの削除(&D),ﾗﾍﾞﾙﾃﾞｰﾀの複製(&C),,"
                             "ﾗﾍﾞﾙﾃﾞｰﾀの読込(&L)...,ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ(&A),,表示倍率(&Z)"));
    int helped = 0;
    f.HelpContents = [&] { ++helped; };
    // Clicks the button itself rather than triggering the action, so the way from the tool bar to
    // the callback is covered as well.
    QTest::mouseClick(control<QToolBar>("ToolBar1")->widgetForAction(action("Contents1")), Qt::LeftButton);
    EXPECT_EQ(helped, 1);
    // F1 is a shortcut of the window, and shortcuts answer only in the active window.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_F1);
    EXPECT_EQ(helped, 2);
    ASSERT_NE(form->findChild<TAnimateWindow*>(), nullptr);
    EXPECT_EQ(form->findChild<TAnimateWindow*>()->parent(), &f);
}

TEST_F(PrintFormTest, ClosingAsksToSaveOnlyAModifiedLayout)
{
    TPrintForm& f = open();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    open();
    add(10, 10);
    // The answers are used in order: Cancel for the click on the tool bar, which leaves the window
    // open, and No for the close() after it, which gives the changes up.
    dialogs.answers = {Answer::Cancel, Answer::No};
    QTest::mouseClick(control<QToolBar>("ToolBar1")->widgetForAction(action("mFileClose")), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？")});
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}

// Answering Yes is not enough to close: the window may go only once the layout has been written.
// Two ways of failing are tried, a cancelled file name and a path that cannot be written.
TEST_F(PrintFormTest, ClosingStaysOpenWhenTheSaveItAskedForWroteNothing)
{
    open();
    add(10, 10);
    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {QString()};  // the save dialog is cancelled
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(doc().isModified());
    // No folder can be made under /proc, so the write fails whatever rights the test runs with.
    const QString unwritable = QStringLiteral("/proc/no-such-folder/layout.vpf");
    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {unwritable};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    // One error over both attempts: the failed write is reported, and the cancelled dialog needs
    // no message.
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(PrintFormTest, PrinterSetupOpensThePageSetupDialogOfTheSystemPrinter)
{
    // Built without open(), since the test needs the system printer in place of the simulated one
    // and has no need to show the window.
    form = std::make_unique<TPrintForm>(dialogs, std::make_unique<SystemPrinter>(), 96);
    dialogs.dialogActions.push_back([&](QDialog& d) {
        EXPECT_NE(qobject_cast<QPageSetupDialog*>(&d), nullptr);
        return int(QDialog::Rejected);
    });
    action("mFilePrinterSetup")->trigger();
    // The check of the dialog's type sits inside the action and would be skipped silently if no
    // dialog came up. The empty queue shows that it ran.
    EXPECT_TRUE(dialogs.dialogActions.empty());
}

TEST_F(PrintFormTest, ThePrintDialogOpensOnTheLayoutsPaperAndOrientation)
{
    form = std::make_unique<TPrintForm>(dialogs, std::make_unique<SystemPrinter>(), 96);
    add(20, 30);
    // The label needs its blue line. A layout with nothing to print ends in a notice, and the
    // print dialog would not open.
    dialogs.fileNames.push_back(label(QStringLiteral("red.vrx"), {lkRect, 40, 30, 5, bfSolid, clRed}, clBlue));
    action("mEditLoad")->trigger();
    const struct {
        TPaperKind kind;
        TPaperWay way;
        QPageSize::PageSizeId size;
        // B4 here is the Japanese size, JisB4 of 257 × 364 mm, not the ISO one of 250 × 353 mm.
        QPageLayout::Orientation orientation;
    } cases[] = {{pkA4, pwHorz, QPageSize::A4, QPageLayout::Landscape},
                 {pkB4, pwVert, QPageSize::JisB4, QPageLayout::Portrait},
                 {pkPostcard, pwHorz, QPageSize::Postcard, QPageLayout::Landscape},
                 {pkA3, pwVert, QPageSize::A3, QPageLayout::Portrait}};
    for (const auto& c : cases) {
        run(paperEntry(c.kind));
        // Set in every round, because the orientation of the round before is still in force.
        run(c.way == pwVert ? "mPaperWayVert" : "mPaperWayHorz");
        // Filled in by the action below. It is made anew in each round, so a dialog that fails to
        // open cannot pass on the layout of the previous case.
        QPageLayout shown;
        dialogs.dialogActions.push_back([&](QDialog& d) {
            auto* print = qobject_cast<QPrintDialog*>(&d);
            EXPECT_NE(print, nullptr);
            if (print)
                shown = print->printer()->pageLayout();
            // Turning the dialog down ends the command before any job is sent to a real printer.
            return int(QDialog::Rejected);
        });
        action("mFilePrint")->trigger();
        EXPECT_EQ(shown.pageSize().id(), c.size) << int(c.kind);
        EXPECT_EQ(shown.orientation(), c.orientation) << int(c.kind);
    }
}

TEST_F(PrintFormTest, ALayoutOfEmptyPlacementsSaysSoAndPrintsNothing)
{
    auto printer = std::make_unique<SimulatedPrinter>(254, 0, 0);
    // Taken before the printer is moved into the window. Moving the pointer leaves the object
    // where it is, so the reference stays good for as long as the window lives.
    SimulatedPrinter& page = *printer;
    form = std::make_unique<TPrintForm>(dialogs, std::move(printer), 96);
    add(20, 30);
    // A loaded label without items is no more printed than a placement never loaded.
    add(50, 60);
    // With no colour given, label() draws no line, so the file holds a red shape and no items.
    dialogs.fileNames.push_back(label(QStringLiteral("empty.vrx"), {lkRect, 40, 30, 5, bfSolid, clRed}));
    action("mEditLoad")->trigger();
    ASSERT_EQ(doc().count(), 2);
    action("mFilePrint")->trigger();
    EXPECT_EQ(dialogs.notices, QStringList{nothingToPrintMessage()});
    // The notice alone would not show that printing was skipped; the job count does.
    EXPECT_EQ(page.Jobs(), 0);
}

TEST_F(PrintFormTest, MinimisingMinimisesTheOwnerToo)
{
    QWidget editor;
    editor.show();
    // Owned by its parent and destroyed together with editor at the end of the test. Keeping it in
    // the fixture's form as well would delete it twice.
    auto* f = new TPrintForm(dialogs, std::make_unique<SimulatedPrinter>(254, 0, 0), 96, &editor);
    f->show();
    f->showMinimized();
    // The change of window state arrives through events, so it is waited for. The assertion
    // matters for the second half: if the owner had never been minimised, its being restored would
    // mean nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isMinimized(); }));
    f->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.isMinimized(); }));
}

}  // namespace
}  // namespace pendra
