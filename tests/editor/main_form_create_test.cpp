// Creating items with the tools through real mouse and key events: what each tool makes
// from the current settings of the tool palette and the text bar, its undo entry, and the
// cases where nothing is made.
#include "canvas_mouse.h"
#include "controls/up_down.h"
#include "editor/color_swatch.h"
#include "editor/paint_box.h"
#include "editor_fixture.h"
#include "test_support.h"
#include "user_input.h"
#include "editor/text_box.h"
#include "editor/text_dialog.h"
#include "controls/ext_memo.h"
#include "controls/storable_text.h"
#include "platform/sjis.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::canvasMouse;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::kFillTypeButtons;
using pendra::test::labelOf;
using pendra::test::zoom;
using pendra::test::control;

// The settings a fresh window gives new items, and the buttons' indexes as item values:
// the fill type buttons 5 and 6 are the rectangular and the elliptical gradient.
TEST_F(EditorTest, CurrentSettingsStartAsTheControlsShowThemAndMapTheButtons)
{
    TMainForm& f = start();
    const ToolSettings s = f.CurrentSettings();
    EXPECT_EQ(s.LeftColor, clBlack);
    EXPECT_EQ(s.RightColor, clWhite);
    EXPECT_EQ(s.PenWidth, 1);
    EXPECT_EQ(s.PenStyle, psSolid);
    EXPECT_EQ(s.DrawType, dtLine);
    EXPECT_EQ(s.ShapeStyle, dsRect);
    EXPECT_FALSE(s.Scan);
    EXPECT_EQ(s.FontName, f.font().family());
    EXPECT_EQ(s.FontSize, QString::number(f.font().pointSize()));
    EXPECT_TRUE(s.TextStyle.empty());
    EXPECT_EQ(s.TextType, 0);
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->currentText(), QStringLiteral("横書き"));
    EXPECT_EQ(s.CharPitch, 0);
    EXPECT_EQ(s.LinePitch, 0);

    const TDrawType fills[] = {dtLine, dtFlood, dtHorz, dtVert, dtRect, dtEllipse};
    for (int i = 0; i < 6; ++i) {
        button(f, kFillTypeButtons[static_cast<std::size_t>(i)])->click();
        EXPECT_EQ(f.CurrentSettings().DrawType, fills[i]) << i;
    }
    act(f, "PenStyleDashDotDot")->trigger();
    button(f, "bStyleRound")->click();
    act(f, "mToolScan")->trigger();
    control<QToolButton>(f.textBar(), "bItalic")->click();
    control<QToolButton>(f.textBar(), "bScanText")->click();
    control<ColorSwatch>(f.toolPalette(), "LeftColor")->setColor(clRed);
    control<QComboBox>(f.textBar(), "FontSizeBox")->setEditText(QStringLiteral("14"));
    const ToolSettings changed = f.CurrentSettings();
    EXPECT_EQ(changed.PenStyle, psDashDotDot);
    EXPECT_EQ(changed.ShapeStyle, dsRound);
    EXPECT_TRUE(changed.Scan);
    EXPECT_EQ(changed.TextStyle, (TTextStyles{tsItalic, tsScan}));
    EXPECT_EQ(changed.FontStyle(), TFontStyles{fsItalic});
    EXPECT_EQ(changed.LeftColor, clRed);
    EXPECT_EQ(changed.FontPoints(), 14);
}

namespace {

// A picture of one colour whose top-left pixel, the transparent colour, is white.
void writeBitmap(const QString& path, int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    ASSERT_TRUE(image.save(path, "BMP"));
}

}  // namespace

// The picture open dialog with its filters; the picture at the release point at its own
// size, in the shape style and transparency of the palette, with the format code of its
// file; one undo entry that Undo takes back.
TEST_F(EditorTest, ImageToolPlacesThePictureAtTheRelease)
{
    TMainForm& f = start();
    f.show();
    zoom(f, 200);
    act(f, "mToolImage")->trigger();
    button(f, "bStyleEllipse")->click();
    act(f, "mToolScan")->trigger();
    const QString bitmap = path(QStringLiteral("red.bmp"));
    writeBitmap(bitmap, 40, 30, qRgb(255, 0, 0));
    dialogs.fileNames.push_back(bitmap);
    canvasMouse(f).select({100, 61});
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    // Every picture first, then the system's own entries, then the formats converted.
    EXPECT_EQ(dialogs.filters.value(0),
              QStringLiteral("すべての画像 (*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf;*.png;*.gif;*.webp;*.tif;*.tiff;*.svg)|"
                             "*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf;*.png;*.gif;*.webp;*.tif;*.tiff;*.svg|"
                             "すべてのﾌｧｲﾙ (*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf)|*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf|"
                             "JPEG Image File (*.jpeg)|*.jpeg|JPEG Image File (*.jpg)|*.jpg|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|"
                             "ｱｲｺﾝ (*.ico)|*.ico|ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)|*.emf|ﾒﾀﾌｧｲﾙ (*.wmf)|*.wmf|"
                             "PNG 画像 (*.png)|*.png|GIF 画像 (*.gif)|*.gif|WebP 画像 (*.webp)|*.webp|"
                             "TIFF 画像 (*.tif;*.tiff)|*.tif;*.tiff|SVG 画像 (*.svg)|*.svg"));
    const auto& image = labelOf(f).ItemAs<TImageItem>(0);
    EXPECT_EQ(QRect(image.Left, image.Top, image.Width, image.Height), QRect(50, 30, 40, 30));
    EXPECT_EQ(image.DrawStyle, dsEllipse);
    EXPECT_TRUE(image.Scan);
    EXPECT_EQ(image.FormatCode, PictureFormat::Bitmap);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"画像の新規挿入\""));
    EXPECT_EQ(labelOf(f).Undo.Count(), 1);
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkImage);
    EXPECT_EQ(f.document().selectedIndex(), -1);
    EXPECT_EQ(f.canvasView().surface().pixel(140, 90), qRgb(255, 0, 0));  // the middle, at 200 %
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).ItemCount(), 0);

    // Each kind of picture gives its format code, whatever its name says (a camera's
    // "PHOTO.JPG", a JPEG named ".bmp"); the right button puts the picture on the grid
    // (5 mm: 19 label units at 96 pixels per inch, 38 at 200 %).
    zoom(f, 100);
    struct Case {
        QString fixture, name;
        PictureFormat formatCode;
    } cases[] = {{QStringLiteral("document/small.ico"), QStringLiteral("a.ico"), PictureFormat::Icon},
                 {QStringLiteral("document/small.jpg"), QStringLiteral("b.jpeg"), PictureFormat::Jpeg},
                 {QStringLiteral("metafiles/shapes.emf"), QStringLiteral("c.emf"), PictureFormat::EnhancedMetafile},
                 {QStringLiteral("metafiles/shapes.wmf"), QStringLiteral("d.wmf"), PictureFormat::WindowsMetafile},
                 {QStringLiteral("document/small.jpg"), QStringLiteral("PHOTO.JPG"), PictureFormat::Jpeg},
                 {QStringLiteral("document/small.jpg"), QStringLiteral("photo.bmp"), PictureFormat::Jpeg}};
    for (const Case& c : cases) {
        ASSERT_TRUE(QFile::copy(test::fixturePath(c.fixture), path(c.name)));
        dialogs.fileNames.push_back(path(c.name));
        canvasMouse(f).release({21, 17}, {}, Qt::RightButton);
        const auto& item = labelOf(f).ItemAs<TImageItem>(labelOf(f).ItemCount() - 1);
        EXPECT_EQ(item.FormatCode, c.formatCode) << c.name.toStdString();
        EXPECT_EQ(QPoint(item.Left, item.Top), QPoint(19, 19)) << c.name.toStdString();
        EXPECT_EQ(QSize(item.Width, item.Height), QSize(item.Picture.width(), item.Picture.height()));
        EXPECT_GT(item.Width, 0);
    }
    EXPECT_EQ(labelOf(f).Undo.Count(), 6);
}

// A cancelled dialog and a picture that cannot be read add nothing; the second shows the
// reader's error.
TEST_F(EditorTest, ImageToolAddsNothingForACancelOrABrokenPicture)
{
    TMainForm& f = start();
    f.show();
    act(f, "mToolImage")->trigger();
    dialogs.fileNames.push_back(QString());
    canvasMouse(f).select({50, 50});
    const QString broken = path(QStringLiteral("broken.jpg"));
    write(broken, QByteArray("\xFF\xD8\xFF\xE0 this is no picture", 24));
    dialogs.fileNames.push_back(broken);
    canvasMouse(f).select({50, 50});
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_FALSE(f.document().isModified());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_FALSE(dialogs.errors[0].isEmpty());
}

namespace {

// Types into the in-place text box as a user does: keys and committed Japanese text reach
// the box, which has the focus for its field.
void typeIntoTextBox(TMainForm& f, const QString& latin, const QString& japanese = {})
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f.canvasView().textBox(); }));
    QTest::keyClicks(f.canvasView().textBox(), latin);
    if (!japanese.isEmpty())
        test::commitText(f.canvasView().textBox(), japanese);
}

}  // namespace

// A release opens the box empty at the point; Enter makes a text of the text bar's
// settings there, centred for an arc on the middle of the label, and remembers the
// wording once in the box's list; the focus goes to the layer list.
TEST_F(EditorTest, TextToolMakesATextFromTheBoxAndTheTextBar)
{
    TMainForm& f = start();
    test::showActive(f);
    zoom(f, 200);
    act(f, "mToolText")->trigger();
    control<QComboBox>(f.textBar(), "FontNameBox")->setEditText(QStringLiteral("IPAPGothic"));
    control<QComboBox>(f.textBar(), "FontSizeBox")->setEditText(QStringLiteral("20"));
    control<QToolButton>(f.textBar(), "bBold")->click();
    control<QToolButton>(f.textBar(), "bGradText")->click();
    control<ColorSwatch>(f.toolPalette(), "LeftColor")->setColor(clNavy);
    control<ColorSwatch>(f.toolPalette(), "RightColor")->setColor(clYellow);
    control<TUpDown>(f.toolPalette(), "PenWidthBox")->setPosition(3);
    control<TUpDown>(f.textBar(), "PichBox")->setPosition(4);
    control<QComboBox>(f.textBar(), "TextTypeBox")->setCurrentIndex(2);  // 弧状配置(上)
    const auto mouse = canvasMouse(f);
    mouse.select({300, 101});
    ASSERT_TRUE(f.canvasView().textBox()->isVisible());
    EXPECT_EQ(f.canvasView().textBox()->pos(), QPoint(300, 101));
    EXPECT_TRUE(f.canvasView().textBox()->currentText().isEmpty());
    // Letters typed into the box are text, not tool keys.
    typeIntoTextBox(f, QStringLiteral("Ti"), QStringLiteral("ラベル"));
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkText);
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);

    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_FALSE(f.canvasView().textBox()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.layerPanel().view()->hasFocus(); }));
    const auto& text = labelOf(f).ItemAs<TTextItem>(0);
    EXPECT_EQ(sjisToUnicode(text.Text), QStringLiteral("Tiラベル"));
    EXPECT_EQ(QPoint(text.Left, text.Top), QPoint(150, 50));
    EXPECT_EQ(text.TextType, ttArcUp);
    EXPECT_EQ(QPoint(text.ZeroX, text.ZeroY), QPoint(labelOf(f).LabelWidthPx / 2, labelOf(f).LabelHeightPx / 2));
    EXPECT_EQ(text.FontName, "IPAPGothic");
    EXPECT_EQ(text.FontSize, 20);
    EXPECT_EQ(text.TextStyle, (TTextStyles{tsBold, tsGrad}));
    EXPECT_EQ(text.S_Color, clNavy);
    EXPECT_EQ(text.E_Color, clYellow);
    EXPECT_EQ(text.PenWidth, 3);
    EXPECT_EQ(text.TextPich, 4);
    EXPECT_EQ(text.Angle, 0);
    EXPECT_GT(text.ArcCache.OuterRadius, 0);  // measured by the repaint
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"テキストの新規挿入\""));
    EXPECT_TRUE(f.document().isModified());

    // The same wording again is listed once; another is added.
    for (const QString& again : {QStringLiteral("Tiラベル"), QStringLiteral("tiラベル")}) {
        mouse.select({40, 40});
        typeIntoTextBox(f, {}, again);
        QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    }
    EXPECT_EQ(labelOf(f).ItemCount(), 3);
    EXPECT_EQ(f.canvasView().textBox()->count(), 2);
    EXPECT_EQ(f.canvasView().textBox()->itemText(1), QStringLiteral("tiラベル"));
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).ItemCount(), 2);
}

// Enter in the empty box keeps it open; a second release moves it and empties it; Escape
// closes it, makes nothing and gives the focus to the font name box.
TEST_F(EditorTest, TextBoxEnterWhenEmptyReleaseAgainAndEscape)
{
    TMainForm& f = start();
    test::showActive(f);
    act(f, "mToolText")->trigger();
    const auto mouse = canvasMouse(f);
    mouse.select({30, 40});
    typeIntoTextBox(f, {});
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    EXPECT_TRUE(f.canvasView().textBox()->isVisible());
    typeIntoTextBox(f, QStringLiteral("abc"));
    mouse.select({90, 70});
    EXPECT_EQ(f.canvasView().textBox()->pos(), QPoint(90, 70));
    EXPECT_TRUE(f.canvasView().textBox()->currentText().isEmpty());
    typeIntoTextBox(f, QStringLiteral("abc"));
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Escape);
    EXPECT_FALSE(f.canvasView().textBox()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return control<QComboBox>(f.textBar(), "FontNameBox")->hasFocus(); }));
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_EQ(f.canvasView().textBox()->count(), 0);
}

// The box holds at most 255 bytes of CP932: 127 two-byte characters and one letter.
TEST_F(EditorTest, TextBoxHoldsAShortString)
{
    TMainForm& f = start();
    test::showActive(f);
    act(f, "mToolText")->trigger();
    canvasMouse(f).select({30, 40});
    const QString wide(127, QChar(0x3042));  // あ
    typeIntoTextBox(f, {}, wide);
    typeIntoTextBox(f, QStringLiteral("ab"));
    EXPECT_EQ(f.canvasView().textBox()->currentText(), wide + QStringLiteral("a"));
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(0).Text.size(), 255u);
}

// A font size that is no whole number names itself in the error box: nothing is made and
// the box stays open with its text.
TEST_F(EditorTest, TextWithAFontSizeThatIsNoWholeNumberIsNotMade)
{
    TMainForm& f = start();
    test::showActive(f);
    act(f, "mToolText")->trigger();
    control<QComboBox>(f.textBar(), "FontSizeBox")->setEditText(QStringLiteral("10.5"));
    canvasMouse(f).select({30, 40});
    typeIntoTextBox(f, QStringLiteral("abc"));
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'10.5' は有効な整数値ではありません")});
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_TRUE(f.canvasView().textBox()->isVisible());
    EXPECT_EQ(f.canvasView().textBox()->currentText(), QStringLiteral("abc"));
}

namespace {

// Two clicks of a rubber band tool with the pointer moved from the first to the second.
void twoClicks(const test::CanvasMouse& mouse, QPoint from, QPoint to, Qt::KeyboardModifiers m = {},
               Qt::MouseButton button = Qt::LeftButton)
{
    mouse.hover(from, m);
    mouse.release(from, m, button);
    mouse.hover((from + to) / 2, m);
    mouse.hover(to, m);
    mouse.release(to, m, button);
}

void canvasMouseTwoClicks(TMainForm& f, QPoint from, QPoint to) { twoClicks(canvasMouse(f), from, to); }

constexpr QRgb kRed = 0xFFFF0000;

}  // namespace

// The rubber band follows the pointer between the clicks, drawn in red over the label
// and taken away again; a line keeps the direction it was drawn in, takes the pen of the
// palette and is one undo entry; click and click at one point makes nothing.
TEST_F(EditorTest, LineToolDrawsBetweenTwoClicks)
{
    TMainForm& f = start();
    f.show();
    zoom(f, 200);
    act(f, "mToolLine")->trigger();
    control<TUpDown>(f.toolPalette(), "PenWidthBox")->setPosition(4);
    control<ColorSwatch>(f.toolPalette(), "LeftColor")->setColor(clGreen);
    act(f, "PenStyleDot")->trigger();
    const QImage before = f.canvasView().surface().copy();
    const auto mouse = canvasMouse(f);
    mouse.release({400, 300});
    ASSERT_TRUE(f.currentTool().tracking());
    mouse.hover({300, 400});
    EXPECT_EQ(f.canvasView().surface().pixel(350, 350), kRed);
    mouse.hover({200, 380});
    EXPECT_EQ(f.canvasView().surface().pixel(300, 340), kRed);  // the band, now from 400, 300 to 200, 380
    EXPECT_NE(f.canvasView().surface().pixel(350, 350), kRed);  // the first band was taken away
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    mouse.release({200, 380});
    EXPECT_FALSE(f.currentTool().tracking());
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    const auto& line = labelOf(f).ItemAs<TLineItem>(0);
    EXPECT_EQ(line.StartPoint, QPoint(200, 150));
    EXPECT_EQ(line.EndPoint, QPoint(100, 190));
    EXPECT_EQ(line.PenWidth, 4);
    EXPECT_EQ(line.PenColor, clGreen);
    EXPECT_EQ(line.PenStyle, psDot);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"直線の新規挿入\""));
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkLine);
    EXPECT_EQ(f.document().selectedIndex(), -1);
    EXPECT_EQ(f.canvasView().surface().pixel(300, 340), toQColor(clGreen).rgb());
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_EQ(f.canvasView().surface(), before);

    twoClicks(mouse, {120, 120}, {120, 120});
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_EQ(f.canvasView().surface(), before);
}

// Escape abandons the rubber band: the label shows as before and the next click starts a
// new one.
TEST_F(EditorTest, EscapeAbandonsTheRubberBand)
{
    TMainForm& f = start();
    f.show();
    act(f, "mToolShape")->trigger();
    const QImage before = f.canvasView().surface().copy();
    const auto mouse = canvasMouse(f);
    mouse.release({100, 100});
    mouse.hover({180, 150});
    EXPECT_NE(f.canvasView().surface(), before);
    QTest::keyClick(f.canvasView().paintBox(), Qt::Key_Escape);  // the canvas has the focus
    EXPECT_FALSE(f.currentTool().tracking());
    EXPECT_EQ(f.canvasView().surface(), before);
    twoClicks(mouse, {200, 200}, {260, 230});
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(0);
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(200, 200, 60, 30));
}

// Shift takes the rubber band's corner to the grid as it moves; the right button puts
// both clicks on the grid, unless Shift is held at the second, which then keeps the
// band's last corner.
TEST_F(EditorTest, RubberBandOnTheGridWithShiftAndTheRightButton)
{
    TMainForm& f = start();
    f.show();
    act(f, "mToolLine")->trigger();
    const auto mouse = canvasMouse(f);
    const auto lastLine = [&] { return labelOf(f).ItemAs<TLineItem>(labelOf(f).ItemCount() - 1); };
    const QPoint a(101, 103), b(163, 131), c(211, 150);
    ASSERT_NE(f.canvasView().snapToGrid(b), b);
    twoClicks(mouse, a, b, Qt::ShiftModifier);
    EXPECT_EQ(lastLine().StartPoint, a);  // a left click is not snapped
    EXPECT_EQ(lastLine().EndPoint, f.canvasView().snapToGrid(b));

    twoClicks(mouse, a, b, {}, Qt::RightButton);
    EXPECT_EQ(lastLine().StartPoint, f.canvasView().snapToGrid(a));
    EXPECT_EQ(lastLine().EndPoint, f.canvasView().snapToGrid(b));

    // The second click of the right button away from where the band was last moved.
    mouse.release(a, {}, Qt::RightButton);
    mouse.hover(b);
    mouse.release(c, {}, Qt::RightButton);
    EXPECT_EQ(lastLine().EndPoint, f.canvasView().snapToGrid(c));
    mouse.release(a, {}, Qt::RightButton);
    mouse.hover(b);
    mouse.release(c, Qt::ShiftModifier, Qt::RightButton);
    EXPECT_EQ(lastLine().EndPoint, b);
    EXPECT_EQ(labelOf(f).ItemCount(), 4);
}

// Ctrl makes a line horizontal or vertical and a shape a square or circle, on the side of
// the pointer.
TEST_F(EditorTest, CtrlMakesLinesLevelAndShapesSquare)
{
    TMainForm& f = start();
    f.show();
    const auto mouse = canvasMouse(f);
    const QPoint start(200, 200);
    struct Case {
        QAction* tool;
        QPoint pointer, end;
    } cases[] = {
        {act(f, "mToolLine"), {260, 220}, {260, 200}}, {act(f, "mToolLine"), {190, 140}, {200, 140}},
        {act(f, "mToolShape"), {260, 220}, {260, 260}}, {act(f, "mToolShape"), {260, 180}, {260, 140}},
        {act(f, "mToolShape"), {220, 290}, {290, 290}}, {act(f, "mToolShape"), {180, 290}, {110, 290}},
    };
    for (const Case& c : cases) {
        c.tool->trigger();
        twoClicks(mouse, start, c.pointer, Qt::ControlModifier);
        const int last = labelOf(f).ItemCount() - 1;
        if (const auto* line = dynamic_cast<const TLineItem*>(&labelOf(f).Item(last))) {
            EXPECT_EQ(line->EndPoint, c.end);
        } else {
            const auto& shape = labelOf(f).ItemAs<TShapeItem>(last);
            EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height),
                      QRect(std::min(start.x(), c.end.x()), std::min(start.y(), c.end.y()),
                            std::abs(c.end.x() - start.x()), std::abs(c.end.y() - start.y())))
                << c.pointer.x() << ',' << c.pointer.y();
        }
    }
}

// A shape of the palette's fill, colours, pen and style, its fill prepared; the rubber
// band is the shape's own outline; only the height differing gives a zero-wide shape.
TEST_F(EditorTest, ShapeToolDrawsThePalettesShape)
{
    TMainForm& f = start();
    f.show();
    zoom(f, 50);
    button(f, "bStyleEllipse")->click();
    act(f, "mToolShape")->trigger();
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkEllipse);
    button(f, kFillTypeButtons[4])->click();
    control<ColorSwatch>(f.toolPalette(), "LeftColor")->setColor(clRed);
    control<ColorSwatch>(f.toolPalette(), "RightColor")->setColor(clBlue);
    control<TUpDown>(f.toolPalette(), "PenWidthBox")->setPosition(2);
    act(f, "mToolScan")->trigger();
    const auto mouse = canvasMouse(f);
    mouse.release({150, 60});
    mouse.hover({50, 160});
    EXPECT_EQ(f.canvasView().surface().pixel(100, 60), kRed);   // the ellipse touches the top edge
    EXPECT_NE(f.canvasView().surface().pixel(51, 61), kRed);    // but not the corners
    mouse.release({50, 160});
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(0);
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(100, 120, 200, 200));
    EXPECT_EQ(shape.DrawType, dtRect);
    EXPECT_EQ(shape.DrawStyle, dsEllipse);
    EXPECT_EQ(shape.S_Color, clRed);
    EXPECT_EQ(shape.E_Color, clBlue);
    EXPECT_EQ(shape.PenWidth, 2);
    EXPECT_EQ(shape.PenStyle, psSolid);
    EXPECT_TRUE(shape.Scan);
    EXPECT_EQ(QSize(shape.Image.width(), shape.Image.height()), QSize(200, 200));
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"図形の新規挿入\""));

    twoClicks(mouse, {20, 20}, {20, 50});
    ASSERT_EQ(labelOf(f).ItemCount(), 2);
    const auto& flat = labelOf(f).ItemAs<TShapeItem>(1);
    EXPECT_EQ(QRect(flat.Left, flat.Top, flat.Width, flat.Height), QRect(40, 40, 0, 60));
    twoClicks(mouse, {20, 20}, {20, 20});
    EXPECT_EQ(labelOf(f).ItemCount(), 2);
}

// The rubber band's rectangle opens the multi-line text dialog in the text bar's font,
// writing vertically for "縦書き"; what is typed there becomes a multi-line text of the
// text bar's settings in the rectangle.
TEST_F(EditorTest, MultiLineTextToolMakesTheTextTypedInItsDialog)
{
    TMainForm& f = start();
    f.show();
    act(f, "mToolMulti")->trigger();
    control<QComboBox>(f.textBar(), "TextTypeBox")->setCurrentIndex(1);
    control<QComboBox>(f.textBar(), "FontNameBox")->setEditText(QStringLiteral("IPAMincho"));
    control<QComboBox>(f.textBar(), "FontSizeBox")->setEditText(QStringLiteral("18"));
    control<QToolButton>(f.textBar(), "bBold")->click();
    control<QToolButton>(f.textBar(), "bUnderLine")->click();
    control<ColorSwatch>(f.toolPalette(), "LeftColor")->setColor(clMaroon);
    control<TUpDown>(f.textBar(), "PichBox")->setPosition(2);
    control<TUpDown>(f.textBar(), "LinePichBox")->setPosition(6);
    bool typed = false;
    dialogs.dialogActions.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<TTextDlg&>(d);
        test::showActive(dlg);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("複数行テキスト入力ダイアログ"));
        EXPECT_FALSE(dlg.Label1->isVisible());
        EXPECT_FALSE(dlg.Edit1->isVisible());
        EXPECT_EQ(dlg.OKBtn->y(), 175);
        EXPECT_EQ(dlg.CancelBtn->y(), 175);
        EXPECT_EQ(dlg.height(), 200);
        EXPECT_TRUE(dlg.Memo1->isVisible());
        EXPECT_TRUE(dlg.Memo1->hasFocus());
        EXPECT_TRUE(dlg.Memo1->vertical());
        EXPECT_FALSE(dlg.Memo1->wordWrap());
        EXPECT_EQ(dlg.Memo1->scrollBars(), ssBoth);
        EXPECT_EQ(dlg.Memo1->textFont().family(), QStringLiteral("IPAMincho"));
        EXPECT_EQ(dlg.Memo1->textFont().pointSize(), 18);
        EXPECT_EQ(dlg.Memo1->imeColors()->watchingTransfered()->background(), clGray);
        EXPECT_EQ(dlg.Memo1->wordWrapOption()->punctuationMode(), wbfLevel2);
        // Enter breaks the line instead of confirming the dialog.
        test::commitText(dlg.Memo1, QStringLiteral("縦書きの"));
        QTest::keyClick(dlg.Memo1, Qt::Key_Return);
        QTest::keyClicks(dlg.Memo1, QStringLiteral("abc"));
        EXPECT_TRUE(dlg.isVisible());
        typed = true;
        dlg.OKBtn->click();
        return dlg.result();
    });
    canvasMouseTwoClicks(f, {300, 200}, {100, 100});
    EXPECT_TRUE(typed);
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    const auto& text = labelOf(f).ItemAs<TTextListItem>(0);
    EXPECT_EQ(QRect(text.Left, text.Top, text.Width, text.Height), QRect(100, 100, 200, 100));
    EXPECT_EQ(text.Lines, (std::vector<std::string>{unicodeToSjis(QStringLiteral("縦書きの")), "abc"}));
    EXPECT_TRUE(text.Vertical);
    EXPECT_EQ(text.Font.Name, "IPAMincho");
    EXPECT_EQ(text.Font.Size(f.canvasView().state().PixelsPerInch), 18);
    EXPECT_EQ(text.Font.Style, (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(text.Font.Color, clMaroon);
    EXPECT_EQ(text.CharPich, 2);
    EXPECT_EQ(text.LinePich, 6);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"複数行テキストの新規挿入\""));
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
}

// A rectangle without width or height opens no dialog; a cancelled dialog or an empty
// text makes nothing, and a font size that is no whole number is named before any dialog.
TEST_F(EditorTest, MultiLineTextNeedsARectangleAndAText)
{
    TMainForm& f = start();
    f.show();
    act(f, "mToolMulti")->trigger();
    const QImage before = f.canvasView().surface().copy();
    canvasMouseTwoClicks(f, {100, 100}, {100, 160});
    canvasMouseTwoClicks(f, {100, 100}, {160, 100});
    for (const bool confirm : {false, true})
        dialogs.dialogActions.push_back([confirm](QDialog& d) {
            auto& dlg = dynamic_cast<TTextDlg&>(d);
            if (!confirm)
                test::commitText(dlg.Memo1, QStringLiteral("取り消す"));
            return confirm ? QDialog::Accepted : QDialog::Rejected;
        });
    canvasMouseTwoClicks(f, {100, 100}, {160, 130});
    canvasMouseTwoClicks(f, {100, 100}, {160, 130});
    EXPECT_TRUE(dialogs.dialogActions.empty());
    control<QComboBox>(f.textBar(), "FontSizeBox")->setEditText(QStringLiteral("大"));
    canvasMouseTwoClicks(f, {100, 100}, {160, 130});
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'大' は有効な整数値ではありません")});
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_EQ(f.canvasView().surface(), before);
}

// Characters that Shift-JIS lacks are named to the user and the entry stays open, in the
// multi-line text dialog, the in-place text box and the layer name dialog: nothing is
// stored with "?" in their place.
TEST_F(EditorTest, CharactersTheFilesCannotStoreKeepTheEntryOpen)
{
    TMainForm& f = start();
    test::showActive(f);
    act(f, "mToolMulti")->trigger();
    dialogs.dialogActions.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<TTextDlg&>(d);
        test::showActive(dlg);
        test::commitText(dlg.Memo1, QStringLiteral(u"𠮷野家😀"));
        dlg.OKBtn->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dialogs.notices, QStringList{notStorableMessage(QStringLiteral(u"𠮷😀"))});
        QTest::keyClick(dlg.Memo1, Qt::Key_A, Qt::ControlModifier);
        test::commitText(dlg.Memo1, QStringLiteral(u"吉野家"));
        dlg.OKBtn->click();
        return dlg.result();
    });
    canvasMouseTwoClicks(f, {100, 100}, {200, 160});
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(labelOf(f).ItemAs<TTextListItem>(0).Lines, std::vector<std::string>{unicodeToSjis(QStringLiteral(u"吉野家"))});

    dialogs.notices.clear();
    test::showActive(f);
    act(f, "mToolText")->trigger();
    canvasMouse(f).select({180, 200});
    typeIntoTextBox(f, QStringLiteral("A"), QStringLiteral(u"𠮷"));
    QTest::keyClicks(f.canvasView().textBox(), QStringLiteral("B"));
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral(u"「𠮷」(U+20BB7)はシフトJISにない文字のため保存できません。"
                                                          u"\r\n別の文字に置き換えてください。")});
    EXPECT_TRUE(f.canvasView().textBox()->isVisible());
    EXPECT_EQ(f.canvasView().textBox()->currentText(), QStringLiteral(u"A𠮷B"));
    EXPECT_EQ(labelOf(f).ItemCount(), 1);
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Left);
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Backspace);
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    ASSERT_EQ(labelOf(f).ItemCount(), 2);
    EXPECT_EQ(labelOf(f).ItemAs<TTextItem>(1).Text, "AB");

    dialogs.notices.clear();
    const std::size_t layers = labelOf(f).Layers.size();
    dialogs.dialogActions.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<TTextDlg&>(d);
        test::showActive(dlg);
        QTest::keyClick(dlg.Edit1, Qt::Key_Delete);
        test::commitText(dlg.Edit1, QStringLiteral(u"😀"));
        QTest::keyClick(dlg.Edit1, Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        QTest::keyClick(dlg.Edit1, Qt::Key_Escape);
        return dlg.result();
    });
    act(f, "mLayerAdd")->trigger();
    EXPECT_EQ(dialogs.notices, QStringList{notStorableMessage(QStringLiteral(u"😀"))});
    EXPECT_EQ(labelOf(f).Layers.size(), layers);
}

namespace {

// One item of each kind made with the tools, as a user would: a picture, a text, a
// vertical multi-line text, a line drawn right to left and a filled shape.
void makeOneOfEach(TMainForm& f, test::FakeDialogs& dialogs, const QString& picture)
{
    const auto mouse = canvasMouse(f);
    dialogs.fileNames.push_back(picture);
    act(f, "mToolImage")->trigger();
    mouse.select({150, 120});
    act(f, "mToolText")->trigger();
    mouse.select({180, 200});
    typeIntoTextBox(f, QStringLiteral("CD "), QStringLiteral("ラベル"));
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    act(f, "mToolMulti")->trigger();
    control<QComboBox>(f.textBar(), "TextTypeBox")->setCurrentIndex(1);
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TTextDlg&>(d);
        test::commitText(dlg.Memo1, QStringLiteral("縦に"));
        QTest::keyClick(dlg.Memo1, Qt::Key_Return);
        test::commitText(dlg.Memo1, QStringLiteral("二行"));
        return int(QDialog::Accepted);
    });
    twoClicks(mouse, {320, 150}, {380, 260});
    act(f, "mToolLine")->trigger();
    control<ColorSwatch>(f.toolPalette(), "LeftColor")->setColor(clBlue);
    twoClicks(mouse, {300, 330}, {120, 300});
    act(f, "mToolShape")->trigger();
    button(f, kFillTypeButtons[2])->click();
    control<ColorSwatch>(f.toolPalette(), "RightColor")->setColor(clYellow);
    twoClicks(mouse, {200, 360}, {280, 420});
}

}  // namespace

// With the option on, each new item is selected under the select tool, its marks shown.
TEST_F(EditorTest, ReturnToSelectSelectsEachNewItem)
{
    EditorSettings settings;
    settings.ReturnToSelect = true;
    writeSettingsFile(files.Settings, settings);
    TMainForm& f = start();
    test::showActive(f);
    const QString picture = path(QStringLiteral("red.bmp"));
    writeBitmap(picture, 40, 30, qRgb(255, 0, 0));
    const auto selectedAfter = [&](int count) {
        EXPECT_EQ(labelOf(f).ItemCount(), count);
        EXPECT_EQ(f.canvasView().state().CurrentTool, tkSelect);
        EXPECT_TRUE(act(f, "mToolSelect")->isChecked());
        EXPECT_EQ(f.document().selectedIndex(), count - 1);
        EXPECT_TRUE(f.canvasView().state().MarksShown);
    };
    const auto mouse = canvasMouse(f);
    dialogs.fileNames.push_back(picture);
    act(f, "mToolImage")->trigger();
    mouse.select({150, 120});
    selectedAfter(1);
    act(f, "mToolText")->trigger();
    mouse.select({180, 200});
    typeIntoTextBox(f, QStringLiteral("abc"));
    QTest::keyClick(f.canvasView().textBox(), Qt::Key_Return);
    selectedAfter(2);
    act(f, "mToolLine")->trigger();
    twoClicks(mouse, {300, 330}, {120, 300});
    selectedAfter(3);
    // The new item is dragged at once, from where its second click left the pointer.
    mouse.drag({210, 315}, {230, 335});
    EXPECT_EQ(labelOf(f).ItemAs<TLineItem>(2).StartPoint, QPoint(320, 350));
    act(f, "mToolShape")->trigger();
    twoClicks(mouse, {200, 360}, {280, 420});
    selectedAfter(4);
    dialogs.dialogActions.push_back([](QDialog& d) {
        test::commitText(dynamic_cast<TTextDlg&>(d).Memo1, QStringLiteral("二行"));
        return int(QDialog::Accepted);
    });
    act(f, "mToolMulti")->trigger();
    twoClicks(mouse, {320, 150}, {380, 260});
    selectedAfter(5);
}

// A label made only with the tools, saved, reads back with every item as made.
TEST_F(EditorTest, ALabelMadeWithTheToolsReadsBackAsMade)
{
    TMainForm& f = start();
    test::showActive(f);
    const QString picture = path(QStringLiteral("red.bmp"));
    writeBitmap(picture, 40, 30, qRgb(255, 0, 0));
    makeOneOfEach(f, dialogs, picture);
    ASSERT_EQ(labelOf(f).ItemCount(), 5);
    EXPECT_EQ(labelOf(f).Undo.Count(), 5);
    const QString label = path(QStringLiteral("made.vrx"));
    dialogs.fileNames = {label};
    act(f, "mFileSaveAs")->trigger();
    ASSERT_EQ(f.document().fileName(), label);

    QProcess tool;
    tool.start(test::toolPath(), {QStringLiteral("info"), label});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonArray items = QJsonDocument::fromJson(tool.readAllStandardOutput()).object()[QStringLiteral("Items")].toArray();
    ASSERT_EQ(items.size(), 5);
    const auto& image = labelOf(f).ItemAs<TImageItem>(0);
    const auto& text = labelOf(f).ItemAs<TTextItem>(1);
    const auto& list = labelOf(f).ItemAs<TTextListItem>(2);
    const auto& line = labelOf(f).ItemAs<TLineItem>(3);
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(4);
    const QJsonObject expected[] = {
        {{"ItemKind", ikImage},
         {"Left", image.Left},
         {"Top", image.Top},
         {"Width", 40},
         {"Height", 30},
         {"Picture", QJsonObject{{"Class", "TBitmap"}, {"Width", 40}, {"Height", 30}, {"BitsPerPixel", image.Picture.graphic()->bitsPerPixel()}}}},
        {{"ItemKind", ikText},
         {"Text", "CD ラベル"},
         {"Left", 180},
         {"Top", 200},
         {"FontName", sjisToUnicode(text.FontName)},
         {"FontSize", text.FontSize},
         {"ZeroX", 242},
         {"ZeroY", 242}},
        {{"ItemKind", ikTextList},
         {"Lines", QJsonArray{"縦に", "二行"}},
         {"Left", 320},
         {"Top", 150},
         {"Width", 60},
         {"Height", 110},
         {"Vertical", true},
         {"CharPich", list.CharPich}},
        {{"ItemKind", ikLine},
         {"StartPoint", QJsonArray{300, 330}},
         {"EndPoint", QJsonArray{120, 300}},
         {"PenColor", int(line.PenColor)},
         {"PenWidth", 1}},
        {{"ItemKind", ikShape},
         {"Left", 200},
         {"Top", 360},
         {"Width", 80},
         {"Height", 60},
         {"DrawType", int(dtHorz)},
         {"S_Color", int(shape.S_Color)},
         {"E_Color", int(clYellow)}},
    };
    for (int i = 0; i < 5; ++i) {
        const QJsonObject read = items[i].toObject();
        for (auto it = expected[i].begin(); it != expected[i].end(); ++it)
            EXPECT_EQ(read[it.key()], it.value()) << "item " << i << ' ' << it.key().toStdString() << ": "
                                                  << QJsonDocument(read).toJson().toStdString();
    }
}
