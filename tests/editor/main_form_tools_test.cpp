// The tools and the keys: the tool commands from the menu, the palette and the keyboard,
// their cursors and text bar, and the controls that show the selected item.
#include "canvas_mouse.h"
#include "controls/cursors.h"
#include "controls/up_down.h"
#include "document/editing_support.h"
#include "editor/color_swatch.h"
#include "editor/number_field.h"
#include "editor_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::canvasMouse;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::kFillTypeCommands;
using pendra::test::kFillTypeButtons;
using pendra::test::labelOf;
using pendra::test::control;

namespace {

// A cursor made from a picture reports Qt::BitmapCursor as its shape whichever picture it holds,
// so the tool cursors are told apart by pixels; QImage compares by content. A standard shape such
// as the arrow carries no pixmap, and a check for one has to use shape() instead.
QImage cursorImage(const QWidget* w) { return w->cursor().pixmap().toImage(); }

// The tool bar shows and hides its widgets when it lays itself out.
bool linePitchShown(const TMainForm& f) { return control<TUpDown>(f.textBar(), "LinePichBox")->isVisible(); }

// The texts come back in list order, so comparing them with a QStringList checks the number and
// the order of the entries as well as their wording.
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

}  // namespace

// Each tool command, from its menu entry or its palette button, ticks both, sets the
// paint box's cursor and, for the two text tools, sets up the text bar.
TEST_F(EditorTest, ToolCommandsSetTheirCursorsAndTextBar)
{
    TMainForm& f = start();
    // isVisible() is true only when the window itself is shown, so without this the later wait for
    // the line pitch to appear could not succeed.
    f.show();
    // The tools are chosen by turns from a palette button and from a menu action. Each time the
    // state is read back from the other side too, so a command wired to one of the two alone would
    // fail.
    button(f, "bToolText")->click();
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkText);
    EXPECT_TRUE(act(f, "mToolText")->isChecked());
    EXPECT_TRUE(button(f, "bToolText")->isChecked());
    EXPECT_FALSE(button(f, "bToolSelect")->isChecked());
    EXPECT_EQ(cursorImage(f.canvasView().paintBox()), EditorCursor(EditorCursorKind::TextBox).pixmap().toImage());
    EXPECT_TRUE(control<QToolButton>(f.textBar(), "bGradText")->isEnabled());
    // The tool bar changes the visibility in a later layout pass. qWaitFor runs the event loop
    // until that has happened; a plain check here could still see the old state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !linePitchShown(f); }));
    EXPECT_EQ(entries(control<QComboBox>(f.textBar(), "TextTypeBox")), QStringList({QStringLiteral("横書き"), QStringLiteral("縦書き"),
                                                   QStringLiteral("弧状配置(上)"), QStringLiteral("弧状配置(下)")}));

    act(f, "mToolMulti")->trigger();
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkMultiText);
    EXPECT_TRUE(button(f, "bToolMulti")->isChecked());
    EXPECT_EQ(cursorImage(f.canvasView().paintBox()), EditorCursor(EditorCursorKind::Cross).pixmap().toImage());
    // Gradient and scan apply to the single-line text tool, which had the gradient button enabled
    // above; the multi-line tool has to switch both off.
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bGradText")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bScanText")->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return linePitchShown(f); }));
    // The two arc layouts are gone for multi-line text. The list is filled anew for the tool, so
    // the current index is checked as well: it must name an entry that still exists.
    EXPECT_EQ(entries(control<QComboBox>(f.textBar(), "TextTypeBox")), QStringList({QStringLiteral("横書き"), QStringLiteral("縦書き")}));
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->currentIndex(), 0);

    // The shape tool draws the pressed style.
    act(f, "mToolStyleRound")->trigger();
    // The shape button has no tool kind of its own. With the round style chosen just before, the
    // click gives tkRoundRect; another style would give another kind, so the style must be set
    // first.
    button(f, "bToolShape")->click();
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkRoundRect);
    EXPECT_TRUE(act(f, "mToolShape")->isChecked());
    act(f, "mToolLine")->trigger();
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkLine);
    EXPECT_EQ(cursorImage(f.canvasView().paintBox()), EditorCursor(EditorCursorKind::Cross).pixmap().toImage());
    act(f, "mToolImage")->trigger();
    // The arrow is a standard shape without a pixmap, so the shape is compared here and not the
    // picture.
    EXPECT_EQ(f.canvasView().paintBox()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(button(f, "bToolSelect")->text(), QStringLiteral("S"));
    EXPECT_EQ(act(f, "mToolSelect")->text(), QStringLiteral("選択ﾂｰﾙ(&S)"));
}

// A tool change takes the selection and its marks away and records nothing.
// A pressed palette button stands out from the raised ones: most of it shows the selection
// colour, which no raised button shows at all.
TEST_F(EditorTest, PressedPaletteButtonsStandOut)
{
    TMainForm& f = start();
    f.show();
    const QRgb highlight = f.palette().color(QPalette::Highlight).rgb();
    // Gives the fraction of the button's pixels that have exactly the selection colour, from 0.0
    // to 1.0. The button is drawn as it stands at the call, so the same button can be measured
    // again after a command.
    auto shareOfHighlight = [&](QToolButton* b) {
        // In RGB32 each pixel reads back with full alpha, as QColor::rgb() gives it, so the plain
        // comparison with the highlight value holds.
        const QImage shot = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixel(x, y) == highlight;
        // The conversion to double comes before the division; in integers any share below the
        // whole would become 0. For example, 300 matching pixels of a 20 × 20 button give 0.75.
        return double(n) / (shot.width() * shot.height());
    };
    EXPECT_GT(shareOfHighlight(button(f, "bToolSelect")), 0.5);
    // Comparing a double for equality is sound here: no matching pixel means 0 divided by the
    // area, which is exactly 0.0.
    EXPECT_EQ(shareOfHighlight(button(f, "bToolLine")), 0.0);
    EXPECT_GT(shareOfHighlight(button(f, "bStyleRect")), 0.5);
    EXPECT_GT(shareOfHighlight(button(f, kFillTypeButtons[0])), 0.5);
    EXPECT_EQ(shareOfHighlight(button(f, kFillTypeButtons[3])), 0.0);
    // The change is made through the menu actions, so the buttons have to follow a command that
    // did not come from them. The old button of each group must lose the colour as the new one
    // gains it.
    act(f, "mToolLine")->trigger();
    act(f, kFillTypeCommands[3])->trigger();
    EXPECT_EQ(shareOfHighlight(button(f, "bToolSelect")), 0.0);
    EXPECT_GT(shareOfHighlight(button(f, "bToolLine")), 0.5);
    EXPECT_EQ(shareOfHighlight(button(f, kFillTypeButtons[0])), 0.0);
    EXPECT_GT(shareOfHighlight(button(f, kFillTypeButtons[3])), 0.5);
}

// The selection marks are checked by pixels: the canvas after the tool change must equal the one
// copied before anything was selected.
TEST_F(EditorTest, AToolChangeEndsTheSelection)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeImage(100, 100), 0);
    arrange(f, arranged);
    f.show();
    // copy() takes the pixels as they are now, apart from the canvas, which is drawn on again when
    // the item is selected.
    const QImage unmarked = f.canvasView().surface().copy();
    canvasMouse(f).select({110, 110});
    // Without this check a click that missed the image would let the rest pass, since there would
    // be no selection and no marks to take away.
    ASSERT_EQ(f.document().selectedIndex(), 0);
    act(f, "mToolText")->trigger();
    EXPECT_EQ(f.document().selectedIndex(), -1);
    EXPECT_EQ(f.canvasView().surface(), unmarked);
    // Selecting and deselecting are not edits, so the undo list must still be empty.
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
}

// The window sees the keys first, but not those typed into its text fields.
TEST_F(EditorTest, KeysChooseToolsExceptInTextFields)
{
    TMainForm& f = start();
    f.show();
    // At start the canvas has the focus, so a tool key acts before anything is clicked.
    ASSERT_EQ(f.focusWidget(), f.canvasView().paintBox());
    // The key goes to whichever widget holds the focus, not to the paint box by name, so this also
    // covers where the focus lies after the start.
    QTest::keyClick(f.focusWidget(), Qt::Key_L);
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkLine);
    // The rectangle is the style at start. The ellipse is chosen first so that the A key has
    // something to change; otherwise the next check would pass even if the key did nothing.
    act(f, "mToolStyleEllipse")->trigger();
    QTest::keyClick(f.canvasView().paintBox(), Qt::Key_A);
    EXPECT_TRUE(act(f, "mToolStyleRect")->isChecked());
    QTest::keyClick(f.canvasView().paintBox(), Qt::Key_R, Qt::ShiftModifier);
    EXPECT_TRUE(act(f, "mToolStyleRound")->isChecked());
    QTest::keyClick(f.canvasView().paintBox(), Qt::Key_4);
    // The digit keys count from 1 and the array from 0, so key 4 presses the button at index 3.
    EXPECT_TRUE(button(f, kFillTypeButtons[3])->isChecked());
    // P stands for the shape tool and gives tkRoundRect because Shift+R left the round style
    // pressed. Neighbouring entries differ in their tool, so each key has to act for its check to
    // pass.
    const std::pair<Qt::Key, ToolKind> tools[] = {{Qt::Key_T, tkText},      {Qt::Key_M, tkMultiText},
                                                  {Qt::Key_L, tkLine},      {Qt::Key_I, tkImage},
                                                  {Qt::Key_P, tkRoundRect}, {Qt::Key_S, tkSelect}};
    for (const auto& [key, tool] : tools) {
        QTest::keyClick(f.canvasView().paintBox(), key);
        EXPECT_EQ(f.canvasView().state().CurrentTool, tool) << key;
    }

    // The layer list has the focus: the keys still reach the window, and only it.
    f.layerPanel().view()->setFocus();
    // The loop above ended with the selection tool, so the text tool can only come from this key
    // press.
    QTest::keyClick(f.layerPanel().view(), Qt::Key_T);
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkText);

    // Emptied so that the typed name does not join the family already shown there.
    control<QComboBox>(f.textBar(), "FontNameBox")->lineEdit()->clear();
    for (QWidget* field : std::initializer_list<QWidget*>{control<QComboBox>(f.textBar(), "FontNameBox")->lineEdit(), control<NumberField>(f.toolPalette(), "Memo1"), control<NumberField>(f.textBar(), "Memo2")}) {
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Arial"));
        QTest::keyClick(field, Qt::Key_1);
        EXPECT_EQ(f.canvasView().state().CurrentTool, tkText);
        EXPECT_TRUE(button(f, kFillTypeButtons[3])->isChecked());
        EXPECT_TRUE(act(f, "mToolStyleRound")->isChecked());
    }
    EXPECT_TRUE(control<QComboBox>(f.textBar(), "FontNameBox")->currentText().startsWith(QStringLiteral("Arial")));
}

// The controls show the selected item of each kind; showing a value runs none of their
// commands, so nothing is recorded and the item stays as it was.
TEST_F(EditorTest, TheControlsShowTheSelectedItem)
{
    TMainForm& f = start();
    auto image = test::makeImage(20, 20);
    image->DrawStyle = dsEllipse;
    image->Scan = true;
    // The items are appended in the order image, line, shape, text, text list, which gives them
    // the indexes 0 to 4. The text is looked up by index 3 below, so a new item belongs at the
    // end.
    LabelDocument arranged;
    arranged.AppendItem(std::move(image), 0);
    auto line = test::makeLine({100, 30}, {200, 30});
    line->PenWidth = 7;
    line->PenColor = clBlue;
    line->PenStyle = psDashDot;
    arranged.AppendItem(std::move(line), 0);
    auto shape = test::makeShape(20, 100);
    shape->Width = 40;
    shape->Height = 30;
    shape->DrawType = dtRect;
    shape->DrawStyle = dsRound;
    shape->PenWidth = 3;
    shape->S_Color = clYellow;
    shape->E_Color = clNavy;
    PrepareShapeImage(*shape);
    arranged.AppendItem(std::move(shape), 0);
    auto text = test::makeText(100, 100, "Text");
    text->FontName = "Courier";
    text->FontSize = 24;
    // Some styles are set and others left out on purpose, so that the checks see both pressed and
    // raised buttons. The text list below takes the opposite pair, italic and underline, so
    // buttons left over from the text would show.
    text->TextStyle = {tsBold, tsStrikeOut, tsGrad};
    text->TextType = ttVertical;
    text->TextPich = -3;
    text->PenWidth = 4;
    text->S_Color = clGreen;
    text->E_Color = clFuchsia;
    arranged.AppendItem(std::move(text), 0);
    auto list = test::makeTextList(100, 250);
    list->Font.Name = "Courier";
    list->Font.SetSize(14);
    list->Font.Style = {fsItalic, fsUnderline};
    list->Font.Color = clTeal;
    list->Vertical = true;
    list->CharPich = 6;
    list->LinePich = 9;
    arranged.AppendItem(std::move(list), 0);
    arrange(f, arranged);
    f.show();
    // A description of the whole label before the first selection. It is compared at the end,
    // after every kind of item has been shown in the controls.
    const std::string before = test::describe(labelOf(f));
    const auto mouse = canvasMouse(f);

    mouse.select({30, 28});
    EXPECT_TRUE(act(f, "pImageChange")->isEnabled());
    EXPECT_TRUE(act(f, "pTurn")->isEnabled());
    EXPECT_FALSE(act(f, "pTextChange")->isEnabled());
    EXPECT_TRUE(act(f, "pLayerMove")->isEnabled());
    EXPECT_TRUE(act(f, "pOder")->isEnabled());
    EXPECT_TRUE(button(f, "bStyleEllipse")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(f.toolPalette(), "ScanCheck")->isChecked());
    EXPECT_TRUE(act(f, "mToolScan")->isChecked());

    mouse.select({150, 30});
    EXPECT_FALSE(act(f, "pImageChange")->isEnabled());
    EXPECT_FALSE(act(f, "pTurn")->isEnabled());
    EXPECT_EQ(control<TUpDown>(f.toolPalette(), "PenWidthBox")->position(), 7);
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "LeftColor")->color(), clBlue);
    // The index counts the pen style menu's entries from 0, so psDashDot is the fourth entry. The
    // caption is compared with that entry's own text.
    EXPECT_EQ(f.toolPalette().penStyleIndex(), 3);
    EXPECT_EQ(control<QLabel>(f.toolPalette(), "PenStyleBox")->text(), control<QMenu>(f, "PopupMenu3")->actions()[3]->text());

    mouse.select({30, 110});
    EXPECT_EQ(control<TUpDown>(f.toolPalette(), "PenWidthBox")->position(), 3);
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "LeftColor")->color(), clYellow);
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "RightColor")->color(), clNavy);
    EXPECT_TRUE(button(f, kFillTypeButtons[4])->isChecked());
    EXPECT_EQ(f.CurrentSettings().DrawType, dtRect);  // the fifth fill type
    EXPECT_TRUE(button(f, "bStyleRound")->isChecked());
    // The image selected earlier had ticked this box. The shape has no scan set, so the tick must
    // have been taken away again.
    EXPECT_FALSE(control<QCheckBox>(f.toolPalette(), "ScanCheck")->isChecked());

    // The size of a text depends on the fonts of the machine, so the click is worked out from the
    // item's measured place: the middle of its width, 10 pixels below its top.
    const auto& measured = labelOf(f).ItemAs<TTextItem>(3);
    mouse.select({measured.Left + measured.Width / 2, measured.Top + 10});
    ASSERT_EQ(f.document().selectedIndex(), 3);
    EXPECT_TRUE(act(f, "pTextChange")->isEnabled());
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontNameBox")->currentText(), QStringLiteral("Courier"));
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontSizeBox")->currentText(), QStringLiteral("24"));
    EXPECT_TRUE(control<QToolButton>(f.textBar(), "bBold")->isChecked());
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bItalic")->isChecked());
    EXPECT_TRUE(control<QToolButton>(f.textBar(), "bStrikeOut")->isChecked());
    EXPECT_TRUE(control<QToolButton>(f.textBar(), "bGradText")->isChecked());
    EXPECT_TRUE(control<QToolButton>(f.textBar(), "bGradText")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bScanText")->isChecked());
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->count(), 4);
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->currentIndex(), 1);
    EXPECT_EQ(control<TUpDown>(f.textBar(), "PichBox")->position(), 0);  // a negative pitch shows at the up-down's least
    EXPECT_EQ(control<TUpDown>(f.toolPalette(), "PenWidthBox")->position(), 4);
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "LeftColor")->color(), clGreen);
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "RightColor")->color(), clFuchsia);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !linePitchShown(f); }));

    mouse.select({120, 270});
    EXPECT_TRUE(act(f, "pTextChange")->isEnabled());
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontSizeBox")->currentText(), QStringLiteral("14"));
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bBold")->isChecked());
    EXPECT_TRUE(control<QToolButton>(f.textBar(), "bItalic")->isChecked());
    EXPECT_TRUE(control<QToolButton>(f.textBar(), "bUnderLine")->isChecked());
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bGradText")->isEnabled());
    // The text selected before had four entries, the list has two. Both are vertical, so the index
    // stays 1 although the entries are replaced.
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->count(), 2);
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->currentIndex(), 1);
    EXPECT_EQ(control<TUpDown>(f.textBar(), "PichBox")->position(), 6);
    EXPECT_EQ(control<TUpDown>(f.textBar(), "LinePichBox")->position(), 9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return linePitchShown(f); }));
    // A text list has no colour pair like the text; its font colour is shown in the left swatch.
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "LeftColor")->color(), clTeal);

    // A spot outside all five items, so the click clears the selection and the commands that need
    // an item must go grey.
    mouse.select({400, 400});
    EXPECT_EQ(f.document().selectedIndex(), -1);
    for (QAction* a : {act(f, "mEditCut"), act(f, "mEditCopy"), act(f, "mEditDelete"), act(f, "mEditCopyItem"), act(f, "pImageChange"), act(f, "pTextChange"),
                       act(f, "pLayerMove"), act(f, "pOder"), act(f, "pTurn")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(test::describe(labelOf(f)), before);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_FALSE(f.document().isModified());
}

// A line of a label file may hold a pen style the pen style menu has no entry for (clear,
// inside frame, or any other byte): selecting it leaves the menu's style as it was, and what
// is drawn next takes that style.
TEST_F(EditorTest, ALineOfAPenStyleWithoutAnEntryKeepsThePaletteStyle)
{
    TMainForm& f = start();
    LabelDocument arranged;
    // The style also sets the height of the line, so that the two lie apart: the clear one at y =
    // 101 and, with 200 / 4 = 50, the other at y = 150. The clicks below use these two heights.
    for (uint8_t style : {uint8_t{psClear}, uint8_t{200}}) {
        auto line = test::makeLine({100, 100 + style / 4}, {300, 100 + style / 4});
        // The cast puts a number into the item that no pen style name stands for, as a byte from a
        // file can be.
        line->PenStyle = static_cast<TPenStyle>(style);
        arranged.AppendItem(std::move(line), 0);
    }
    arrange(f, arranged);
    f.show();
    // The dotted style is chosen because it is not the solid one of the start; a palette that fell
    // back to its start value would be noticed.
    act(f, "PenStyleDot")->trigger();
    const auto mouse = canvasMouse(f);
    for (int y : {101, 150}) {
        mouse.select({200, y});
        // A line that could not be hit would leave the palette alone as well, so the selection is
        // confirmed before the palette is read.
        ASSERT_GE(f.document().selectedIndex(), 0) << y;
        EXPECT_EQ(f.toolPalette().penStyleIndex(), 2);
        EXPECT_EQ(control<QLabel>(f.toolPalette(), "PenStyleBox")->text(), QStringLiteral("点線：……………"));
    }
    act(f, "mToolLine")->trigger();
    // The new line is drawn at y = 300, well away from the two existing ones.
    mouse.release({100, 300});
    mouse.hover({300, 300});
    mouse.release({300, 300});
    // Stops the test if no line was added, since the next check reads the item at index 2.
    ASSERT_EQ(labelOf(f).ItemCount(), 3);
    EXPECT_EQ(labelOf(f).ItemAs<TLineItem>(2).PenStyle, psDot);
}
