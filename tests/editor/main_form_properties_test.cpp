// The property commands of the tool palette, the text bar and the canvas's context menu,
// used with the mouse and the keys on a label with an item of every kind: what each
// changes of the selected item, its undo entry, and what Undo gives back.
#include "canvas_mouse.h"
#include "controls/color_palette.h"
#include "controls/ext_memo.h"
#include "controls/up_down.h"
#include "document/item_properties.h"
#include "document/property_ops.h"
#include "document/editing_support.h"
#include "editor/color_swatch.h"
#include "editor/number_field.h"
#include "editor/picture_files.h"
#include "editor/text_bar.h"
#include "editor/tool_palette.h"
#include "editor/text_box.h"
#include "editor/text_dialog.h"
#include "editor_fixture.h"
#include "platform/sjis.h"
#include "platform/jpeg_image.h"
#include "test_support.h"
#include "user_input.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::act;
using pendra::test::button;
using pendra::test::kFillTypeButtons;
using pendra::test::kZoomCommands;
using pendra::test::labelOf;
using pendra::test::outlineOf;
using pendra::test::control;

namespace {

// The items of the label, in list order.
enum Sample { kBitmap, kJpeg, kLine, kOutline, kFilled, kPlain, kGradHollow, kMulti, kSamples };
// Indexed by Sample in the failure messages, so the names must keep the order of the enum.
constexpr const char* kSampleNames[] = {"bitmap", "jpeg", "line", "outline shape", "filled shape",
                                        "text", "gradient hollow text", "multi-line text"};

// The tests share one pattern: open() builds the label, select() picks a sample with the mouse, a
// control is worked as a person would, and the item and recorded() are checked. The samples' own
// undo entries stay below those of the test, so one Undo too many would take back a placed sample.
class PropertyTest : public test::EditorTest {
protected:
    // The samples placed as the tools place items, one insertion each, and saved: what a
    // test records follows those entries. A JPEG's format lives in memory only, so the label
    // is not read from a file.
    TMainForm& open()
    {
        TMainForm& f = start();
        // Going through change() gives each item one undo entry, so the count is kSamples when
        // open() returns. The order of the place() calls must follow Sample, because a Sample
        // value is also used as the item's index.
        const auto place = [&f](std::unique_ptr<TLabelItem> item) { f.document().change(InsertNewItem, std::move(item)); };
        place(test::makeImage(20, 20));
        auto jpeg = test::makeImage(70, 20);
        // Wider than high, so that a quarter turn shows in the picture's size: 6 × 4 becomes 4 ×
        // 6.
        jpeg->Picture.setGraphic(std::make_unique<JpegImage>(*test::gradientPicture(6, 4).bitmap()));
        jpeg->FormatCode = PictureFormat::Jpeg;
        place(std::move(jpeg));
        place(test::makeLine({20, 80}, {120, 80}));
        auto outline = test::makeShape(150, 20, 40, 30);
        outline->DrawType = dtLine;
        // DrawType is set directly here, without the command that would rebuild the prepared
        // picture, so it has to be made for the new type by hand.
        PrepareShapeImage(*outline);
        place(std::move(outline));
        auto filled = test::makeShape(150, 80, 40, 30);
        filled->DrawType = dtFlood;
        PrepareShapeImage(*filled);
        place(std::move(filled));
        // The text at 140 becomes kPlain, the one at 200 gets both styles and becomes kGradHollow.
        for (int top : {140, 200}) {
            auto text = test::makeText(20, top, "Text");
            // A made-up face, so that whichever entry a test chooses in the font box is a change
            // of the name. The size 16 likewise differs from the 9 that chooseNext() picks.
            text->FontName = "NoSuchFont";
            text->FontSize = 16;
            if (top == 200)
                text->TextStyle = {tsGrad, tsScan};
            place(std::move(text));
        }
        auto list = test::makeTextList(150, 150);
        list->Font.Name = "NoSuchFont";
        list->Font.SetSize(16);
        place(std::move(list));  // each placing draws the label, which measures the texts
        // Saving marks this state as unmodified but leaves the undo entries in place. A test can
        // therefore see isModified() turn true with a change and false again when Undo comes back
        // to this point.
        f.document().save(path(QStringLiteral("samples.vrx")));
        f.show();
        return f;
    }
    // The undo entries recorded after the samples were placed.
    static int recorded(const TMainForm& f) { return labelOf(f).Undo.Count() - kSamples; }

    // The middle of a sample on the canvas at 100 %.
    static QPoint middle(const TMainForm& f, Sample s)
    {
        const TLabelItem& item = labelOf(f).Item(s);
        // Lines are handled first because they have end points instead of a rectangle, and
        // bounds() would throw for them. The sample from (20, 80) to (120, 80) gives (70, 80).
        if (auto* line = dynamic_cast<const TLineItem*>(&item))
            return (line->StartPoint + line->EndPoint) / 2;
        const QRect r = bounds(item);
        return r.center();
    }
    static QRect bounds(const TLabelItem& item)
    {
        // The item classes hold their rectangles in members of their own, so the class is found by
        // trying the casts in turn.
        if (auto* t = dynamic_cast<const TTextItem*>(&item))
            return {t->Left, t->Top, t->Width, t->Height};
        if (auto* t = dynamic_cast<const TTextListItem*>(&item))
            return {t->Left, t->Top, t->Width, t->Height};
        if (auto* s = dynamic_cast<const TShapeItem*>(&item))
            return {s->Left, s->Top, s->Width, s->Height};
        // What is left must be an image. The cast to a reference throws std::bad_cast for another
        // class, such as a line, instead of returning a wrong rectangle.
        const auto& i = dynamic_cast<const TImageItem&>(item);
        return {i.Left, i.Top, i.Width, i.Height};
    }
    void select(TMainForm& f, Sample s)
    {
        // Needs the selection tool and a zoom of 100 %, since middle() gives label coordinates. A
        // failed ASSERT leaves only this helper, and the calling test runs on.
        test::canvasMouse(f).select(middle(f, s));
        ASSERT_EQ(f.document().selectedIndex(), s) << kSampleNames[s];
    }
    // A press on a palette cell with `button`: cell 9 is red, 10 green, 12 blue.
    static void pressPalette(TMainForm& f, int cell, Qt::MouseButton button)
    {
        // The palette has 8 cells in a row, each 22 × 20 pixels, and the press goes to a cell's
        // middle. Cell 12 is column 4 of row 1: (4 * 22 + 11, 1 * 20 + 10) = (99, 30).
        const QPoint at(cell % 8 * 22 + 11, cell / 8 * 20 + 10);
        QTest::mousePress(control<TColorPalette>(f.toolPalette(), "ColorPalette1"), button, {}, at);
        QTest::mouseRelease(control<TColorPalette>(f.toolPalette(), "ColorPalette1"), button, {}, at);
    }
    static void enter(NumberField* field, const QString& text)
    {
        // Typing alone does not hand the number to the item: the Return key after it does.
        test::retype(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The next entry of a box's list, chosen with the Down key from its first.
    static void chooseNext(QComboBox* box)
    {
        // Setting the index from the program does not count as a choice, since QComboBox sends
        // activated() for the user's actions only. The Down key then chooses entry 1, whatever the
        // box showed before.
        box->setCurrentIndex(0);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }
};

// -1: the command does not apply to the sample; -2: not tried here (see below).
constexpr int N = -1;

// One row of the command table. The loop selects a sample, runs act, and lets kinds[s] decide what
// must follow: nothing at all for N, or exactly one undo record of the given kind. A row is
// skipped for a sample marked -2.
struct Command {
    const char* name;
    std::function<void(TMainForm&)> act;
    std::array<int, kSamples> kinds;  // the undo kind per sample, as listed in Sample
    // The property changed: of these names, the first that the item's class has.
    std::vector<const char*> properties;
};

// The order of the names matters. With {"FontSize", "Font.Height"}, a single-line text is compared
// by FontSize and a multi-line text by Font.Height. Null is fine for a sample the command does not
// apply to; for the others the loop asserts that a property was found.
const PropertyInfo* changedProperty(const TLabelItem& item, const std::vector<const char*>& names)
{
    for (const char* name : names)
        if (const PropertyInfo* p = FindItemProperty(item.Kind(), name))
            return p;
    return nullptr;
}

// A property's value as text to compare.
std::string valueOf(const TLabelItem& item, const PropertyInfo& p)
{
    switch (p.kind) {
    // Strings are held as Shift-JIS bytes, so they are compared in hex, which also stays readable
    // in a failure message.
    case PropertyKind::String: return test::hex(QByteArray::fromStdString(p.of<std::string>(item)));
    // A picture has no single number to compare, so the bytes it would write to a file stand for
    // it: a turn or a mirroring shows as different data.
    case PropertyKind::PictureData: {
        ByteWriter data;
        p.of<Picture>(item).writeData(data);
        return test::hex(data.bytes());
    }
    // Colours, numbers, switches and style sets all come out as an ordinal, so one conversion
    // serves them.
    default: return std::to_string(p.ordinal(item));
    }
}

// What the tool palette, the text bar and the checked commands show of the selected item.
std::string shownValues(const TMainForm& f)
{
    // Everything goes into one string, so a single comparison shows whether the controls look the
    // same after Redo as after the first change. The spaces keep neighbouring numbers apart: 1 and
    // 23 must not read the same as 12 and 3.
    const ToolPalette& palette = f.toolPalette();
    const TextBar& bar = f.textBar();
    std::string shown = std::to_string(palette.penWidth()) + ' ' + std::to_string(palette.leftColor()) + ' ' +
                        std::to_string(palette.rightColor()) + ' ' + std::to_string(palette.penStyleIndex()) + ' ' +
                        bar.fontName().toStdString() + ' ' + bar.fontSize().toStdString() + ' ' +
                        std::to_string(bar.textType()) + ' ' + std::to_string(bar.charPitch()) + ' ' +
                        std::to_string(bar.linePitch());
    // One digit per command, in a fixed order, so its place in the string tells which fill type is
    // checked.
    for (const char* name : test::kFillTypeCommands)
        shown += act(f, name)->isChecked() ? '1' : '0';
    for (const char* name : {"mToolStyleRect", "mToolStyleEllipse", "mToolStyleRound"})
        shown += act(f, name)->isChecked() ? '1' : '0';
    shown += act(f, "mToolScan")->isChecked() ? " scan" : "";
    return shown;
}

}  // namespace

// Runs 21 commands on 8 samples in one window, less the three JPEG turns marked -2: 165 rounds. A
// round with a change ends on an Undo that brings back the label as placed, so the next one starts
// from the same items, the same undo count and an unmodified document.
TEST_F(PropertyTest, EveryCommandOnEveryItemKind)
{
    TMainForm& f = open();
    // Clicks near the left edge, because a check box reacts on its mark and its text but not on
    // the empty space beside them, which the middle of a wide box could hit.
    auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    const Command commands[] = {
        {"shape style E", [&](TMainForm& f) { click(button(f, "bStyleEllipse")); }, {4, 4, N, 46, 46, N, N, N}, {"DrawStyle"}},
        // Undo gives back the fill type alone: the end colour it takes is the shapes' own.
        {"fill type 4",
         [&](TMainForm& f) {
             // Taking this colour leaves the shape's end colour as it is. With another one, the
             // label after Undo would still differ from the original description, as Undo restores
             // only the type.
             control<ColorSwatch>(f.toolPalette(), "RightColor")->setColor(clBlue);
             click(button(f, kFillTypeButtons[3]));
         },
         {N, N, N, 47, 47, N, N, N},
         {"DrawType"}},
        {"transparency", [&](TMainForm& f) { click(control<QCheckBox>(f.toolPalette(), "ScanCheck")); }, {5, N, N, N, 48, N, N, N}, {"Scan"}},
        {"palette left", [](TMainForm& f) { pressPalette(f, 12, Qt::LeftButton); }, {N, N, 38, 44, 44, 12, 12, 26},
         {"PenColor", "S_Color", "Font.Color"}},
        {"palette right", [](TMainForm& f) { pressPalette(f, 10, Qt::RightButton); }, {N, N, N, 45, 45, N, 13, N},
         {"E_Color"}},
        {"pen style dash", [](TMainForm& f) { control<QMenu>(f, "PopupMenu3")->actions()[1]->trigger(); }, {N, N, 39, 50, N, N, N, N},
         {"PenStyle"}},
        {"pen width Enter", [](TMainForm& f) { enter(control<NumberField>(f.toolPalette(), "Memo1"), QStringLiteral("7")); }, {N, N, 37, 49, N, N, 18, N},
         {"PenWidth"}},
        {"pen width up", [&](TMainForm& f) { click(control<TUpDown>(f.toolPalette(), "PenWidthBox")->upButton()); }, {N, N, 37, 49, N, N, 18, N},
         {"PenWidth"}},
        {"pitch Enter", [](TMainForm& f) { enter(control<NumberField>(f.textBar(), "Memo2"), QStringLiteral("4")); }, {N, N, N, N, N, 17, 17, 30},
         {"TextPich", "CharPich"}},
        {"pitch up", [&](TMainForm& f) { click(control<TUpDown>(f.textBar(), "PichBox")->upButton()); }, {N, N, N, N, N, 17, 17, 30},
         {"TextPich", "CharPich"}},
        {"line pitch Enter", [](TMainForm& f) { enter(control<NumberField>(f.textBar(), "Memo3"), QStringLiteral("5")); }, {N, N, N, N, N, N, N, 31},
         {"LinePich"}},
        {"line pitch up", [&](TMainForm& f) { click(control<TUpDown>(f.textBar(), "LinePichBox")->upButton()); }, {N, N, N, N, N, N, N, 31},
         {"LinePich"}},
        {"font name", [](TMainForm& f) { chooseNext(control<QComboBox>(f.textBar(), "FontNameBox")); }, {N, N, N, N, N, 14, 14, 27},
         {"FontName", "Font.Name"}},
        {"font size", [](TMainForm& f) { chooseNext(control<QComboBox>(f.textBar(), "FontSizeBox")); }, {N, N, N, N, N, 15, 15, 28},
         {"FontSize", "Font.Height"}},
        {"bold", [&](TMainForm& f) { click(control<QToolButton>(f.textBar(), "bBold")); }, {N, N, N, N, N, 16, 16, 29}, {"TextStyle", "Font.Style"}},
        {"gradient", [&](TMainForm& f) { click(control<QToolButton>(f.textBar(), "bGradText")); }, {N, N, N, N, N, 16, 16, N}, {"TextStyle"}},
        {"hollow", [&](TMainForm& f) { click(control<QToolButton>(f.textBar(), "bScanText")); }, {N, N, N, N, N, 16, 16, N}, {"TextStyle"}},
        {"text type", [](TMainForm& f) { chooseNext(control<QComboBox>(f.textBar(), "TextTypeBox")); }, {N, N, N, N, N, 11, 11, 25},
         {"TextType", "Vertical"}},
        // A JPEG turned back is encoded again: its own test below.
        {"turn right", [](TMainForm& f) { act(f, "pTurnRight")->trigger(); }, {6, -2, N, N, N, N, N, N}, {"Picture.Data"}},
        {"turn 180", [](TMainForm& f) { act(f, "pTurnHorz")->trigger(); }, {6, -2, N, N, N, N, N, N}, {"Picture.Data"}},
        {"mirror", [](TMainForm& f) { act(f, "pTurnVert")->trigger(); }, {6, -2, N, N, N, N, N, N}, {"Picture.Data"}},
    };
    for (const Command& c : commands) {
        for (int s = 0; s < kSamples; ++s) {
            if (c.kinds[s] == -2)
                continue;
            SCOPED_TRACE(std::string(c.name) + " on the " + kSampleNames[s]);
            select(f, Sample(s));
            // Describes the whole label and not just the selected item, so a command that also
            // touched a neighbour would be noticed.
            const std::string original = test::describe(labelOf(f));
            // Property and value are read before the command runs; the pointer describes the
            // item's class and can be used again afterwards to read the new value.
            const PropertyInfo* property = changedProperty(labelOf(f).Item(s), c.properties);
            const std::string value = property ? valueOf(labelOf(f).Item(s), *property) : std::string();
            c.act(f);
            // These rounds must leave before the Undo below: with nothing recorded, it would take
            // back the placing of the last sample.
            if (c.kinds[s] == N) {
                EXPECT_EQ(test::describe(labelOf(f)), original);
                EXPECT_EQ(recorded(f), 0);
                EXPECT_FALSE(f.document().isModified());
                continue;
            }
            ASSERT_NE(property, nullptr);
            EXPECT_NE(valueOf(labelOf(f).Item(s), *property), value) << property->name;
            // Exactly one entry, even where a command takes several events, such as the press and
            // release on an up-down button.
            ASSERT_EQ(recorded(f), 1);
            // Records count from 0, so the eight placings are records 0 to 7 and the first entry
            // of the test is record kSamples, 8.
            EXPECT_EQ(labelOf(f).Undo.Record(kSamples).Kind, c.kinds[s]);
            EXPECT_EQ(labelOf(f).Undo.Record(kSamples).Index, s);
            const QString name = UndoName(static_cast<UndoKind>(c.kinds[s]));
            EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"%1\"").arg(name));
            EXPECT_TRUE(f.document().isModified());
            // Redo makes the change again and, as Undo, leaves nothing selected (the commands
            // on the selection disabled); selected again, the item shows in the controls as
            // the change left it.
            const std::string changed = test::describe(labelOf(f));
            // Read while the item is still selected, because Undo clears the selection.
            const std::string shown = shownValues(f);
            act(f, "mEditUndo")->trigger();
            EXPECT_EQ(test::describe(labelOf(f)), original);
            EXPECT_FALSE(f.document().isModified());
            // Undo has just cleared the selection. Selecting the item again is what gives the
            // check after Redo its meaning: without it, the index would be -1 whether or not Redo
            // cleared anything.
            select(f, Sample(s));
            act(f, "mEditRedo")->trigger();
            EXPECT_EQ(test::describe(labelOf(f)), changed);
            EXPECT_EQ(f.document().selectedIndex(), -1);
            EXPECT_FALSE(act(f, "mEditDelete")->isEnabled());
            // Selecting loads the item's values into the controls, which must now match what they
            // showed right after the command.
            select(f, Sample(s));
            EXPECT_EQ(shownValues(f), shown);
            EXPECT_TRUE(f.document().isModified());
            EXPECT_TRUE(act(f, "mFileSave")->isEnabled());
            // Brings the undo count back to kSamples for the next round; the entry left for Redo
            // gives way to the next change.
            act(f, "mEditUndo")->trigger();
            EXPECT_EQ(test::describe(labelOf(f)), original);
        }
    }
}

// Commands change only the current setting while another tool is active or nothing is
// selected.
TEST_F(PropertyTest, WithoutSelectionOnlyTheSettingChanges)
{
    TMainForm& f = open();
    const std::string original = test::describe(labelOf(f));
    // The first pass has the selection tool with nothing selected, the second the line tool. Both
    // do the same steps, so the settings below hold after either, except for bold, which toggles.
    for (bool otherTool : {false, true}) {
        if (otherTool)
            act(f, "mToolLine")->trigger();
        pressPalette(f, 9, Qt::LeftButton);
        pressPalette(f, 10, Qt::RightButton);
        button(f, kFillTypeButtons[2])->click();
        enter(control<NumberField>(f.toolPalette(), "Memo1"), QStringLiteral("9"));
        control<QToolButton>(f.textBar(), "bBold")->click();
    }
    EXPECT_EQ(test::describe(labelOf(f)), original);
    EXPECT_EQ(recorded(f), 0);
    // The presses did have an effect, though not on the label: colours, fill type and width are
    // kept as the settings for what is drawn next. Button 2 counts from 0 and is the third fill
    // type, dtHorz.
    const ToolSettings s = f.CurrentSettings();
    EXPECT_EQ(s.LeftColor, rgb(255, 0, 0));
    EXPECT_EQ(s.RightColor, rgb(0, 255, 0));
    EXPECT_EQ(s.DrawType, dtHorz);
    EXPECT_EQ(s.PenWidth, 9);
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bBold")->isChecked());  // pressed twice
}

TEST_F(PropertyTest, RightButtonChangesATextsEndColourOnlyWithAGradient)
{
    TMainForm& f = open();
    select(f, kPlain);
    pressPalette(f, 10, Qt::RightButton);
    // A plain text makes no use of an end colour, so the press reaches the swatch but not the
    // item, and no undo entry is made.
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "RightColor")->color(), rgb(0, 255, 0));
    EXPECT_EQ(recorded(f), 0);
    select(f, kGradHollow);
    pressPalette(f, 10, Qt::MiddleButton);  // any button but the left counts as the right
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kGradHollow).E_Color, rgb(0, 255, 0));
    // The right side changes alone: start colour and left swatch keep their black until the left
    // button is used.
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kGradHollow).S_Color, clBlack);
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "LeftColor")->color(), clBlack);
    pressPalette(f, 9, Qt::LeftButton);
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kGradHollow).S_Color, rgb(255, 0, 0));
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "LeftColor")->color(), rgb(255, 0, 0));
}

TEST_F(PropertyTest, FillTypesSetTheEndColourOfGradientsAndUndoRestoresTheTypeAlone)
{
    TMainForm& f = open();
    select(f, kFilled);
    // Sets up a swatch that differs from the shape. Undo takes the shape back to blue but leaves
    // the swatch green, and selecting the shape again does not change the swatch, so a later green
    // end colour can only have come from the swatch.
    pressPalette(f, 10, Qt::RightButton);  // the shape's end colour and the right swatch
    act(f, "mEditUndo")->trigger();
    select(f, kFilled);
    ASSERT_EQ(control<ColorSwatch>(f.toolPalette(), "RightColor")->color(), rgb(0, 255, 0));
    const TShapeItem& shape = labelOf(f).ItemAs<TShapeItem>(kFilled);
    ASSERT_EQ(shape.E_Color, clBlue);
    button(f, kFillTypeButtons[1])->click();  // one colour: the end colour stays
    EXPECT_EQ(shape.E_Color, clBlue);
    // The gradient types take the swatch's colour as their end colour. The four clicks make one
    // undo entry each, with index 5, the elliptical gradient, last.
    for (int index : {2, 3, 4, 5}) {
        button(f, kFillTypeButtons[static_cast<std::size_t>(index)])->click();
        EXPECT_EQ(shape.DrawType, DrawTypeOfFillIndex(index));
        EXPECT_EQ(shape.E_Color, rgb(0, 255, 0)) << index;
    }
    // The prepared picture is rebuilt: red at the edge of the elliptical gradient, towards
    // green in the middle.
    EXPECT_EQ(shape.Image.pixel(0, 0), shape.S_Color);
    // The middle of the 40 × 30 shape. Red is the low byte of a Color and green the one above it,
    // so pure green, 0x00FF00, gives 255 against 0. Comparing the two avoids relying on the exact
    // shade.
    const Color centre = shape.Image.pixel(20, 15);
    EXPECT_GT((centre >> 8) & 0xFF, centre & 0xFF);
    // Takes back the last click alone, from index 5 to index 4, which is dtRect. The end colour
    // was not part of the entry and stays green.
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(shape.DrawType, dtRect);
    EXPECT_EQ(shape.E_Color, rgb(0, 255, 0));
    // The outline takes the pen width.
    select(f, kFilled);
    enter(control<NumberField>(f.toolPalette(), "Memo1"), QStringLiteral("6"));  // no change: a filled shape has no pen
    EXPECT_EQ(shape.PenWidth, 0);
    // Turning the shape into an outline gives it the pen width from the settings, where the 6
    // typed above was kept although the filled shape did not take it.
    button(f, kFillTypeButtons[0])->click();
    EXPECT_EQ(shape.DrawType, dtLine);
    EXPECT_EQ(shape.PenWidth, 6);
}

TEST_F(PropertyTest, NumberFieldsTakeTheValueAsTypedAndTheUpDownsWrap)
{
    TMainForm& f = open();
    select(f, kLine);
    enter(control<NumberField>(f.toolPalette(), "Memo1"), QStringLiteral("150"));
    // The up-down stops at its upper limit of 100, while the line takes the typed 150: the field
    // hands on its own number, not the up-down's position.
    EXPECT_EQ(control<TUpDown>(f.toolPalette(), "PenWidthBox")->position(), 100);
    EXPECT_EQ(labelOf(f).ItemAs<TLineItem>(kLine).PenWidth, 150);
    // Not a whole number: 1.
    enter(control<NumberField>(f.toolPalette(), "Memo1"), QStringLiteral("abc"));
    EXPECT_EQ(labelOf(f).ItemAs<TLineItem>(kLine).PenWidth, 1);
    EXPECT_EQ(recorded(f), 2);
    // An empty field does nothing.
    enter(control<NumberField>(f.toolPalette(), "Memo1"), QString());
    EXPECT_EQ(recorded(f), 2);

    select(f, kPlain);
    // A pitch that is no whole number fails with the conversion message and changes nothing.
    enter(control<NumberField>(f.textBar(), "Memo2"), QStringLiteral("1x"));
    // Comparing the whole list also shows that the pen width field raised no error for "abc"
    // above: the two fields treat text that is no number differently.
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'1x' は有効な整数値ではありません")});
    EXPECT_EQ(control<TUpDown>(f.textBar(), "PichBox")->position(), 0);
    EXPECT_EQ(recorded(f), 2);
    enter(control<NumberField>(f.textBar(), "Memo2"), QStringLiteral("100"));
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kPlain).TextPich, 100);
    // From 100 the up-down goes round to 0, and the text takes it on the release.
    QTest::mouseClick(control<TUpDown>(f.textBar(), "PichBox")->upButton(), Qt::LeftButton);
    EXPECT_EQ(control<NumberField>(f.textBar(), "Memo2")->text(), QStringLiteral("0"));
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kPlain).TextPich, 0);
    // The other way round: down from 0 leads to 100, so the pitch runs through 0 to 100 as a ring.
    QTest::mouseClick(control<TUpDown>(f.textBar(), "PichBox")->downButton(), Qt::LeftButton);
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kPlain).TextPich, 100);
    // The keys step the up-down without changing the text.
    control<NumberField>(f.textBar(), "Memo2")->setFocus();
    // The position goes from 100 to 99, but the text still has 100, as a key step does not hand
    // the value over the way a mouse release does.
    QTest::keyClick(control<NumberField>(f.textBar(), "Memo2"), Qt::Key_Down);
    EXPECT_EQ(control<TUpDown>(f.textBar(), "PichBox")->position(), 99);
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kPlain).TextPich, 100);
    // The pen width up-down goes round from 1 to 100.
    select(f, kLine);
    // Setting the position by program puts the up-down at its lower limit, which is 1 for the pen
    // width and not 0 as for the pitch. One step down then wraps to 100.
    control<TUpDown>(f.toolPalette(), "PenWidthBox")->setPosition(1);
    QTest::mouseClick(control<TUpDown>(f.toolPalette(), "PenWidthBox")->downButton(), Qt::LeftButton);
    EXPECT_EQ(labelOf(f).ItemAs<TLineItem>(kLine).PenWidth, 100);
}

TEST_F(PropertyTest, TransparencyOfAJpegChangesOnlyTheSetting)
{
    TMainForm& f = open();
    select(f, kJpeg);
    // The setting goes on while the JPEG's own Scan stays off, and nothing is recorded.
    control<QCheckBox>(f.toolPalette(), "ScanCheck")->click();
    EXPECT_TRUE(act(f, "mToolScan")->isChecked());
    EXPECT_FALSE(labelOf(f).ItemAs<TImageItem>(kJpeg).Scan);
    EXPECT_EQ(recorded(f), 0);
    // Either control toggles the one setting, and both show it.
    select(f, kBitmap);
    // The JPEG left the setting on. Selecting the bitmap brought it back to the item's own value,
    // off; otherwise this toggle would switch it off instead of on.
    act(f, "mToolScan")->trigger();
    EXPECT_TRUE(control<QCheckBox>(f.toolPalette(), "ScanCheck")->isChecked());
    EXPECT_TRUE(labelOf(f).ItemAs<TImageItem>(kBitmap).Scan);
    control<QCheckBox>(f.toolPalette(), "ScanCheck")->click();
    EXPECT_FALSE(act(f, "mToolScan")->isChecked());
    EXPECT_FALSE(labelOf(f).ItemAs<TImageItem>(kBitmap).Scan);
}

TEST_F(PropertyTest, AnArcArrangementMakesTheMoveOutlineAnArc)
{
    TMainForm& f = open();
    select(f, kPlain);
    ASSERT_EQ(outlineOf(f), okRect);
    control<QComboBox>(f.textBar(), "TextTypeBox")->setFocus();
    // Two steps down the list: entry 1 is vertical writing, entry 2 the upper arc. Each step is a
    // choice of its own and changes the text.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(control<QComboBox>(f.textBar(), "TextTypeBox"), Qt::Key_Down);
    ASSERT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->currentText(), QStringLiteral("弧状配置(上)"));
    const auto& text = labelOf(f).ItemAs<TTextItem>(kPlain);
    EXPECT_EQ(text.TextType, ttArcUp);
    EXPECT_EQ(outlineOf(f), okArcUp);
    EXPECT_EQ(recorded(f), 2);  // "縦書き" was chosen on the way
    // The arc has been measured: a press on its band picks it up for a move.
    EXPECT_GT(text.ArcCache.OuterRadius, text.ArcCache.InnerRadius);
    QTest::keyClick(control<QComboBox>(f.textBar(), "TextTypeBox"), Qt::Key_Down);
    // The outline follows the arrangement at once, without the text being selected again.
    EXPECT_EQ(outlineOf(f), okArcDown);
}

TEST_F(PropertyTest, StyleButtonsOfAMultiLineTextChangeTheirOwnStyle)
{
    TMainForm& f = open();
    select(f, kMulti);
    const auto& list = labelOf(f).ItemAs<TTextListItem>(kMulti);
    control<QToolButton>(f.textBar(), "bBold")->click();
    ASSERT_EQ(list.Font.Style, TFontStyles{fsBold});
    // The bold button shows up: its state plays no part in the italic button's command.
    control<QToolButton>(f.textBar(), "bBold")->setChecked(false);
    control<QToolButton>(f.textBar(), "bItalic")->click();
    EXPECT_EQ(list.Font.Style, (TFontStyles{fsBold, fsItalic}));
    control<QToolButton>(f.textBar(), "bItalic")->click();
    EXPECT_EQ(list.Font.Style, TFontStyles{fsBold});
    // Gradient and hollow exist for single-line texts only, which matches the N for this sample in
    // the command table.
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bGradText")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f.textBar(), "bScanText")->isEnabled());
    EXPECT_EQ(UndoName(labelOf(f).Undo.Record(kSamples).Kind), QStringLiteral("複数行テキストのフォントスタイル変更"));
}

TEST_F(PropertyTest, ShapeStyleFollowsIntoTheShapeToolAndPenStylesNameThemselves)
{
    TMainForm& f = open();
    act(f, "mToolShape")->trigger();
    ASSERT_EQ(f.canvasView().state().CurrentTool, tkRect);
    QTest::keyClick(f.canvasView().paintBox(), Qt::Key_E);  // the canvas has the focus
    // With a shape tool active, a new shape style switches the tool as well, whether it comes from
    // the key or from a button.
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkEllipse);
    EXPECT_TRUE(button(f, "bStyleEllipse")->isChecked());
    EXPECT_TRUE(act(f, "mToolStyleEllipse")->isChecked());
    button(f, "bStyleRound")->click();
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkRoundRect);
    act(f, "mToolLine")->trigger();
    // With the line tool active, the style button must not switch to a shape tool: the tool stays
    // tkLine.
    button(f, "bStyleRect")->click();
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkLine);

    act(f, "mToolSelect")->trigger();
    select(f, kOutline);
    // The menu's entries stand in the order of the pen styles, counted from 0: entry 4 is
    // dash-dot-dot, and the palette shows its name and reports the same index.
    control<QMenu>(f, "PopupMenu3")->actions()[4]->trigger();
    EXPECT_EQ(control<QLabel>(f.toolPalette(), "PenStyleBox")->text(), QStringLiteral("二点鎖線━・・━"));
    EXPECT_EQ(f.toolPalette().penStyleIndex(), 4);
    EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(kOutline).PenStyle, psDashDotDot);
}

TEST_F(PropertyTest, FontBoxesChangeTheTextOnlyWhenAnEntryIsChosen)
{
    TMainForm& f = open();
    select(f, kPlain);
    // Typed, even as the text of an entry, then Enter and leaving the box: only the setting.
    for (const char* typed : {"30", "24"}) {
        control<QComboBox>(f.textBar(), "FontSizeBox")->setFocus();
        control<QComboBox>(f.textBar(), "FontSizeBox")->lineEdit()->selectAll();
        QTest::keyClicks(control<QComboBox>(f.textBar(), "FontSizeBox"), QString::fromLatin1(typed));
        QTest::keyClick(control<QComboBox>(f.textBar(), "FontSizeBox"), Qt::Key_Return);
        // Moves the focus out of the box, which ends the editing: this too must leave the text
        // item alone.
        f.layerPanel().view()->setFocus();
        EXPECT_EQ(f.CurrentSettings().FontSize, QString::fromLatin1(typed));
    }
    EXPECT_EQ(recorded(f), 0);
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontSizeBox")->count(), 16);  // nothing typed joins the list
    chooseNext(control<QComboBox>(f.textBar(), "FontSizeBox"));
    // Entry 1 of the size list is 9, now chosen with a key and therefore applied to the text.
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(kPlain).FontSize, 9);
    // A multi-line text holds its size as the pixel height at the window's resolution.
    select(f, kMulti);
    chooseNext(control<QComboBox>(f.textBar(), "FontSizeBox"));
    // 9 points at 96 pixels per inch are 9 * 96 / 72 = 12 pixels. The minus sign marks the height
    // as that of the characters, as in Windows font heights.
    EXPECT_EQ(labelOf(f).ItemAs<TTextListItem>(kMulti).Font.Height, -12);
    // The box shows the chosen face.
    chooseNext(control<QComboBox>(f.textBar(), "FontNameBox"));
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontNameBox")->font().family(), control<QComboBox>(f.textBar(), "FontNameBox")->itemText(1));
    // The item holds the face name in Shift-JIS, so it is converted before it is compared with the
    // entry.
    EXPECT_EQ(sjisToUnicode(labelOf(f).ItemAs<TTextListItem>(kMulti).Font.Name), control<QComboBox>(f.textBar(), "FontNameBox")->itemText(1));
    // Chosen in the open list.
    control<QComboBox>(f.textBar(), "FontSizeBox")->showPopup();
    QAbstractItemView* list = control<QComboBox>(f.textBar(), "FontSizeBox")->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    // Setting the row only moves the highlight; the Return key makes it a choice. Row 15 is the
    // last of the 16 entries, 72 points.
    list->setCurrentIndex(list->model()->index(15, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(labelOf(f).ItemAs<TTextListItem>(kMulti).Font.Size(f.canvasView().state().PixelsPerInch), 72);
}

TEST_F(PropertyTest, TurnedPicturesKeepTheirFormatAndUndoGivesThemBack)
{
    TMainForm& f = open();
    auto emf = test::makeImage(20, 260);
    emf->Picture.loadFromFile(test::fixturePath(QStringLiteral("metafiles/shapes.emf")));
    emf->FormatCode = PictureFormat::EnhancedMetafile;
    // Placed after the samples, so its index is kSamples. It also adds an undo entry of its own,
    // which recorded() would count, so this test checks the Undo caption instead.
    f.document().change(InsertNewItem, std::move(emf));
    struct Case { int index; const char* className; } cases[] = {{kJpeg, "TJPEGImage"}, {kSamples, "TMetafile"}};
    for (const auto& c : cases) {
        const auto& image = labelOf(f).ItemAs<TImageItem>(c.index);
        const QSize before(image.Picture.width(), image.Picture.height());
        // A copy taken before the turn, since `image` refers to the live item and changes with it.
        const Picture picture = image.Picture;
        test::canvasMouse(f).select({image.Left + 5, image.Top + 5});
        ASSERT_EQ(f.document().selectedIndex(), c.index);
        act(f, "pTurnLeft")->trigger();
        EXPECT_EQ(image.Picture.className(), c.className);
        EXPECT_EQ(QSize(image.Picture.width(), image.Picture.height()), before.transposed());
        // The turn swaps the picture's sides but not the item's: the frame on the label stays 30 ×
        // 20.
        EXPECT_EQ(QSize(image.Width, image.Height), QSize(30, 20));
        EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"画像の回転または反転\""));
        act(f, "mEditUndo")->trigger();
        EXPECT_EQ(image.Picture.className(), c.className);
        EXPECT_EQ(QSize(image.Picture.width(), image.Picture.height()), before);
        // Not compressed or converted again: the very picture comes back.
        EXPECT_TRUE(image.Picture == picture) << c.className;
    }
}

TEST_F(PropertyTest, ImageChangeLoadsAnotherPictureIntoTheSamePlace)
{
    TMainForm& f = open();
    const QString bmp = path(QStringLiteral("new.bmp"));
    write(bmp, test::solidPicture(5, 7, qRgb(1, 2, 3)).bitmap()->writeFile());
    const QString bad = path(QStringLiteral("bad.jpg"));
    write(bad, "no picture");
    select(f, kJpeg);
    const auto& image = labelOf(f).ItemAs<TImageItem>(kJpeg);
    const Picture before = image.Picture;
    // Cancelled, then a file that does not read: the picture stays and nothing is recorded.
    dialogs.fileNames = {QString(), bad};
    act(f, "pImageChange")->trigger();
    act(f, "pImageChange")->trigger();
    // One message for two attempts: cancelling is silent, and only the unreadable file is
    // reported.
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(image.Picture == before);
    EXPECT_EQ(recorded(f), 0);
    dialogs.fileNames = {bmp};
    act(f, "pImageChange")->trigger();
    EXPECT_EQ(dialogs.filters.last(), PictureOpenFilter());
    EXPECT_EQ(image.Picture.className(), "TBitmap");
    EXPECT_EQ(image.Picture.width(), 5);
    // The 5 × 7 picture is fitted into the old frame; its own size plays no part.
    EXPECT_EQ(QRect(image.Left, image.Top, image.Width, image.Height), QRect(70, 20, 30, 20));
    // The format code belongs to the item and keeps its value, even though the picture is now a
    // bitmap.
    EXPECT_EQ(image.FormatCode, PictureFormat::Jpeg);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"画像変更\""));
    act(f, "mEditUndo")->trigger();
    EXPECT_TRUE(image.Picture == before);
}

TEST_F(PropertyTest, TextChangeOpensTheBoxOnTheTextAndEnterTakesIt)
{
    TMainForm& f = open();
    act(f, kZoomCommands[4])->trigger();  // 200 %
    const auto& text = labelOf(f).ItemAs<TTextItem>(kPlain);
    // The canvas is at 200 %, so label coordinates are doubled for the mouse. middle() is for 100
    // % and cannot be used here.
    test::canvasMouse(f).select({(text.Left + text.Width / 2) * 2, (text.Top + text.Height / 2) * 2});
    ASSERT_EQ(f.document().selectedIndex(), kPlain);
    ASSERT_TRUE(act(f, "pTextChange")->isEnabled());
    act(f, "pTextChange")->trigger();
    ASSERT_TRUE(f.canvasView().textBox()->isVisible());
    // The text's top-left corner, (20, 140) on the label, at twice the scale.
    EXPECT_EQ(f.canvasView().textBox()->pos(), QPoint(40, 280));
    EXPECT_EQ(f.canvasView().textBox()->currentText(), QStringLiteral("Text"));
    // Escape leaves the text as it was.
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Escape);
    EXPECT_FALSE(f.canvasView().textBox()->isVisible());
    EXPECT_EQ(recorded(f), 0);
    act(f, "pTextChange")->trigger();
    f.canvasView().textBox()->lineEdit()->selectAll();
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Delete);
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);  // empty: the box stays open
    EXPECT_TRUE(f.canvasView().textBox()->isVisible());
    test::commitText(f.canvasView().textBox(), QStringLiteral("新しい文"));
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    EXPECT_FALSE(f.canvasView().textBox()->isVisible());
    EXPECT_EQ(sjisToUnicode(text.Text), QStringLiteral("新しい文"));
    EXPECT_EQ(labelOf(f).ItemCount(), kSamples);  // changed, not added
    // The accepted text goes to the head of the box's list, ready to be used again.
    EXPECT_EQ(f.canvasView().textBox()->findText(QStringLiteral("新しい文")), 0);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"テキスト変更\""));
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(text.Text, "Text");
}

TEST_F(PropertyTest, MultiLineTextChangeEditsTheLinesInTheTextDialog)
{
    TMainForm& f = open();
    select(f, kMulti);  // the boxes show the text's font
    const auto& list = labelOf(f).ItemAs<TTextListItem>(kMulti);
    control<QComboBox>(f.textBar(), "TextTypeBox")->setCurrentIndex(1);  // vertical for new texts; a change is written across
    // Runs while the dialog is open, in place of a person, so it is queued before the command. The
    // number it returns is the dialog's result.
    dialogs.dialogActions.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<TTextDlg&>(d);
        test::showActive(dlg);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("複数行テキスト入力ダイアログ"));
        EXPECT_EQ(dlg.Memo1->lines(), (QStringList{QStringLiteral("one"), QString(), QStringLiteral("three")}));
        EXPECT_FALSE(dlg.Memo1->vertical());
        // The size comes from the text's own font, which selecting it put into the text bar.
        EXPECT_EQ(dlg.Memo1->textFont().pointSize(), 16);
        // Selects the old lines so that the first text typed replaces them instead of being added.
        dlg.Memo1->SelectAll();
        test::commitText(dlg.Memo1, QStringLiteral("一行目"));
        // In this box Return starts a new line and does not close the dialog, so the result has
        // two lines.
        QTest::keyClick(dlg.Memo1, Qt::Key_Return);
        test::commitText(dlg.Memo1, QStringLiteral("二行目"));
        return int(QDialog::Accepted);
    });
    act(f, "pTextChange")->trigger();
    ASSERT_EQ(list.Lines.size(), 2u);
    EXPECT_EQ(sjisToUnicode(list.Lines[1]), QStringLiteral("二行目"));
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"複数行テキストの文変更\""));
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(list.Lines, (std::vector<std::string>{"one", "", "three"}));

    // Emptied, cancelled, or with a font size that is no whole number: nothing changes.
    select(f, kMulti);
    // The first queued dialog accepts an empty text, the second cancels. Neither may change the
    // lines or leave an undo entry.
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TTextDlg&>(d);
        dlg.Memo1->setText(QString());
        return int(QDialog::Accepted);
    });
    dialogs.dialogActions.push_back([](QDialog&) { return int(QDialog::Rejected); });
    act(f, "pTextChange")->trigger();
    act(f, "pTextChange")->trigger();
    // The size is converted before the text can be edited, so this third attempt ends with the
    // message and needs no queued dialog.
    control<QComboBox>(f.textBar(), "FontSizeBox")->setEditText(QStringLiteral("大"));
    act(f, "pTextChange")->trigger();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'大' は有効な整数値ではありません")});
    EXPECT_EQ(recorded(f), 0);
    // Both queued dialogs were really opened, so the unchanged label is not due to a command that
    // did nothing.
    EXPECT_TRUE(dialogs.dialogActions.empty());
}
