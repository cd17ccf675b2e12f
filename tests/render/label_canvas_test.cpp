/*
 * Paints small label documents into an image and checks single pixels, bounding boxes of ink and
 * pixel counts. A test sets up a LabelDocument and an EditorCanvasState and paints them with
 * RefreshCanvas, mostly through paint(). The state works both ways: zoom, grid, tool and colours
 * go in, while TrackRect and MarksShown come back and tell which selection marks the image now
 * holds. ToggleSelectionMarks then draws on that same image, so image, document and state must
 * stay together between calls. PaintCanvas alone repaints at another zoom without recording the
 * document's changes.
 */
#include "document/label_document.h"
#include "document/shape_image.h"
#include "render/label_canvas.h"
#include "render_test_support.h"

#include <gtest/gtest.h>
#include <cmath>

namespace pendra {
namespace {

using test::pixelAt;

// Turns the default CD into a plain white rectangle of w by h label pixels. Fields not set here,
// such as the layers, keep their defaults.
void makeRectLabel(LabelDocument& doc, int w, int h)
{
    doc.Kind = lkRect;
    doc.LabelWidthPx = w;
    doc.LabelHeightPx = h;
    doc.BackFill = bfSolid;
    doc.BackColor1 = clWhite;
}

// The image starts out null, so its size and all its pixels come from RefreshCanvas. The state is
// taken by reference because tests read TrackRect and MarksShown from it after painting.
QImage paint(LabelDocument& doc, EditorCanvasState& state)
{
    QImage box;
    RefreshCanvas(box, doc, state);
    return box;
}

TEST(LabelCanvas, CdOutlineShowsTheHoleAtTheZoom)
{
    struct Case {
        int zoom;
        int width;
        int holeFrom, holeTo;  // hole outline, right and bottom excluded
    };
    // The hole's outline starts at (484 - 140) / 2 = 172 and ends before 172 + 140 = 312; at 50 %
    // all the numbers halve.
    for (const Case& c : {Case{100, 484, 172, 312}, Case{50, 242, 86, 156}}) {
        SCOPED_TRACE(c.zoom);
        LabelDocument doc;  // CD 484 with a 140 hole, white
        EditorCanvasState state;
        state.ShowGrid = false;
        state.ZoomPercent = c.zoom;
        const QImage box = paint(doc, state);
        ASSERT_EQ(box.width(), c.width);
        ASSERT_EQ(box.height(), c.width);
        // Half the hole plus 8 pixels, so that the search square reaches past the hole on each
        // side and an outline drawn too large is noticed. At 100 % this is 242 - 172 + 8 = 78, a
        // square from 164 to 319, well away from the disc's edge.
        const int inner = (c.holeFrom + c.holeTo) / 2 - c.holeFrom + 8;
        const QRect around(c.width / 2 - inner, c.width / 2 - inner, 2 * inner, 2 * inner);
        // The hole is the ellipse (a, b)-(a + c, b + c), its right and bottom edges excluded.
        EXPECT_EQ(test::inkBox(box, clWhite, around),
                  QRect(QPoint(c.holeFrom, c.holeFrom), QPoint(c.holeTo - 1, c.holeTo - 1)));
        EXPECT_EQ(pixelAt(box, 0, c.width / 2), clBlack);  // the disc's edge, inverted white
        EXPECT_EQ(pixelAt(box, 0, 0), clWhite);
    }
}

// A rectangular label's outline is drawn black; an elliptical one's inverts what lies
// under it; an unknown kind gets neither outline nor grid, nor its background.
TEST(LabelCanvas, OutlineOfEachLabelKindOnDarkAndLightBackgrounds)
{
    struct Case {
        LabelKind kind;
        Color back;
        Color corner, topMiddle, inside;
    };
    const Color workspace = EditorCanvasState().WorkspaceColor;
    // The rectangle on black is the telling case for its outline: an inverting pen would leave
    // white there, as it does for the ellipse on black.
    const Case cases[] = {
        {lkRect, clWhite, clBlack, clBlack, clWhite},
        {lkRect, clBlack, clBlack, clBlack, clBlack},
        {lkEllipse, clWhite, clWhite, clBlack, clWhite},
        {lkEllipse, clBlack, clBlack, clWhite, clBlack},
        {static_cast<LabelKind>(3), clBlack, workspace, workspace, workspace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " on " << c.back);
        LabelDocument doc;
        makeRectLabel(doc, 100, 60);
        doc.Kind = c.kind;
        doc.BackColor1 = c.back;
        EditorCanvasState state;
        state.ShowGrid = false;
        const QImage box = paint(doc, state);
        ASSERT_EQ(box.size(), QSize(100, 60));
        EXPECT_EQ(pixelAt(box, 0, 0), c.corner);
        // The last pixel of the last row: the right and bottom edges of the outline lie inside the
        // label's size, not one pixel beyond it.
        EXPECT_EQ(pixelAt(box, 99, 59), c.corner);
        EXPECT_EQ(pixelAt(box, 50, 0), c.topMiddle);
        EXPECT_EQ(pixelAt(box, 51, 30), c.inside);
        // The second paint of the same document counts red pixels, a colour that none of the
        // backgrounds or outlines here has.
        state.ShowGrid = true;
        state.GridColor = clRed;
        const int gridDots = test::countPixels(paint(doc, state), [](Color px) { return px == clRed; });
        if (c.kind <= lkEllipse)
            EXPECT_GT(gridDots, 0);
        else
            EXPECT_EQ(gridDots, 0);
    }
}

// The gradient has a ring for each pixel between the disc's edge and the hole, (484 - 140) / 2 =
// 172. At the centre 255 * 171 / 172 is 253.5, which is cut to 253, so the end colour is
// approached but not reached.
TEST(LabelCanvas, CdEllipticalBackgroundRunsFromTheEdgeToTheHole)
{
    LabelDocument doc;
    doc.BackFill = bfEllipseGradient;
    doc.BackColor1 = clBlack;
    doc.BackColor2 = clWhite;
    EditorCanvasState state;
    state.ShowGrid = false;
    const QImage box = paint(doc, state);
    // 173 rings (N = 172): the last one, the hole itself, has t = 171 / 172.
    EXPECT_EQ(pixelAt(box, 242, 242), rgb(253, 253, 253));
    EXPECT_EQ(pixelAt(box, 2, 2), clBlack);  // the corners outside the disc are filled too
}

TEST(LabelCanvas, GridLinesAreTheFirstPixelOfEachMultipleOfTheSpacing)
{
    // 5 mm at 96 pixels per inch are 18.9 pixels, and each multiple is rounded up: 18.9 gives 19,
    // 37.8 gives 38, 56.7 gives 57. The sixth line is at 95; the next multiple, 113.4, is outside
    // the 100 pixels.
    const std::vector<int> columns = GridLines(100, 5, 96);
    EXPECT_EQ(std::vector<int>(columns.begin(), columns.begin() + 4), (std::vector<int>{0, 19, 38, 57}));
    EXPECT_EQ(columns.size(), 6u);  // 0 ... 25 mm in 100 pixels

    LabelDocument doc;
    makeRectLabel(doc, 100, 60);
    EditorCanvasState state;
    state.ZoomPercent = 200;
    state.GridColor = clRed;
    const QImage box = paint(doc, state);
    std::vector<int> dots;
    // Row 38 is grid row 19 at 200 %. The grid is made of dots where its lines cross, one pixel
    // wide at this zoom too, so only the grid columns are red in this row.
    for (int x = 0; x < box.width(); ++x)
        if (pixelAt(box, x, 38) == clRed)
            dots.push_back(x);
    // These are the label's grid lines doubled, 95 giving 190. A grid worked out anew for 192
    // pixels per inch would put the last dot at 189.
    EXPECT_EQ(dots, (std::vector<int>{0, 38, 76, 114, 152, 190}));

    state.ShowGrid = false;
    EXPECT_EQ(test::countPixels(paint(doc, state), [](Color c) { return c == clRed; }), 0);
}

std::unique_ptr<TShapeItem> shape(int left, int top, int width, int height)
{
    return test::filledShape(left, top, width, height, clYellow);
}

// For an arc text (ZeroX, ZeroY) is the centre of the circles, and Left and Top, 60 pixels
// straight above it, are the other end of the marks' line. Width and Height are not set here:
// painting measures them.
std::unique_ptr<TTextItem> text(TTextTypes type)
{
    auto t = std::make_unique<TTextItem>();
    t->Text = "Label";
    t->TextType = type;
    t->FontName = "IPAGothic";
    t->FontSize = 14;
    t->Left = 100;
    t->Top = 40;
    t->ZeroX = t->ZeroY = 100;
    return t;
}

// The marks are drawn by inverting colours, so drawing them a second time must bring back each
// pixel, and a third time must show them again.
TEST(LabelCanvas, SelectionMarksOfEveryKindToggleAwayExactly)
{
    struct Case {
        const char* name;
        // A function and not an item, because the document takes ownership of what it is given.
        std::function<std::unique_ptr<TLabelItem>()> make;
        TrackRectangle track;  // at 200 %
    };
    // The line runs from the lower right to the upper left, to show that its track rectangle keeps
    // the start and end points in that order and is not sorted.
    auto line = [] {
        auto l = std::make_unique<TLineItem>();
        l->PenWidth = 1;
        l->StartPoint = QPoint(30, 40);
        l->EndPoint = QPoint(10, 20);
        return l;
    };
    auto image = [] {
        auto i = std::make_unique<TImageItem>();
        i->Left = 5;
        i->Top = 6;
        i->Width = 50;
        i->Height = 31;
        return i;
    };
    auto list = [] {
        auto l = std::make_unique<TTextListItem>();
        l->Lines = {"abc"};
        l->Left = 20;
        l->Top = 30;
        l->Width = 40;
        l->Height = 20;
        return l;
    };
    // Tracks hold left, top, right and bottom times two. The shape spans 10 to 10 + 31 = 41 across
    // and 20 to 60 down, hence 20, 40, 82, 120. For arc texts the track is the line from (100, 40)
    // to the centre (100, 100).
    const Case cases[] = {
        {"shape", [] { return shape(10, 20, 31, 40); }, {20, 40, 82, 120}},
        {"line", line, {60, 80, 20, 40}},
        {"image", image, {10, 12, 110, 74}},
        {"text list", list, {40, 60, 120, 100}},
        {"arc up", [] { return text(ttArcUp); }, {200, 80, 200, 200}},
        {"arc down", [] { return text(ttArcDn); }, {200, 80, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelDocument doc;
        makeRectLabel(doc, 200, 150);
        doc.AppendItem(c.make(), 0);
        EditorCanvasState state;
        state.ZoomPercent = 200;
        // Painted before anything is selected, as the picture that must come back once the marks
        // are removed.
        const QImage plain = paint(doc, state);
        doc.SelectedIndex = 0;
        QImage box = paint(doc, state);
        EXPECT_TRUE(state.MarksShown);
        EXPECT_EQ(state.TrackRect, c.track);
        EXPECT_NE(box, plain);
        {
            // The block ends the Canvas, and with it the painting on box, before the image is
            // compared.
            Canvas canvas(&box, 96);
            ToggleSelectionMarks(canvas, doc, state);
        }
        EXPECT_FALSE(state.MarksShown);
        EXPECT_EQ(box, plain);
        {
            Canvas canvas(&box, 96);
            ToggleSelectionMarks(canvas, doc, state);
        }
        // MarksShown is true when this paint starts, yet the new image must have the marks: a full
        // paint draws them and does not toggle them off.
        EXPECT_EQ(box, paint(doc, state));
    }
}

TEST(LabelCanvas, HorizontalTextMarksFollowTheMeasuredSize)
{
    LabelDocument doc;
    makeRectLabel(doc, 200, 150);
    doc.AppendItem(text(ttHorizone), 0);
    doc.SelectedIndex = 0;
    EditorCanvasState state;
    const QImage box = paint(doc, state);
    // Read after painting, which has stored the measured size in the item. At 100 % the track is
    // in label pixels without scaling.
    const auto& t = doc.ItemAs<TTextItem>(0);
    ASSERT_GT(t.Width, 0);
    EXPECT_EQ(state.TrackRect, (TrackRectangle{100, 40, 100 + t.Width, 40 + t.Height}));
    // The frame inverts white under a red not-xor pen: red ^ white, inverted, is red.
    EXPECT_EQ(pixelAt(box, 100, 40 + t.Height / 2), clRed);
}

TEST(LabelCanvas, ArcTextMarksJoinTheCentreAndTheFirstCharacter)
{
    for (const TTextTypes type : {ttArcUp, ttArcDn}) {
        SCOPED_TRACE(type);
        LabelDocument doc;
        makeRectLabel(doc, 200, 200);
        doc.AppendItem(text(type), 0);
        doc.SelectedIndex = 0;
        EditorCanvasState state;
        const QImage box = paint(doc, state);
        // The line from (100, 100) up to (100, 40), away from the handle and the arcs.
        EXPECT_EQ(pixelAt(box, 100, 70), clRed);
        // Both arcs pass through the middle of the span the text covers, and not through
        // the opposite side of their circles.
        const auto& arc = doc.ItemAs<TTextItem>(0).ArcCache;
        // The cached angles are in degrees; their mean, turned into radians, is the middle of the
        // text's span.
        const double middle = (arc.StartAngle + arc.EndAngle) / 2.0 * M_PI / 180;
        // Counts mark-coloured pixels around a point at distance r from the centre (100, 100).
        // Angle 0 points left and 90 degrees points up, as both terms are subtracted. The 3 by 3
        // square allows for the circle being rounded to a neighbouring pixel.
        const auto marked = [&](double angle, int r) {
            const int x = 100 - static_cast<int>(std::cos(angle) * r), y = 100 - static_cast<int>(std::sin(angle) * r);
            return test::countPixels(box, [](Color c) { return c != clWhite && c != clBlack; },
                                     QRect(x - 1, y - 1, 3, 3));
        };
        for (const int r : {arc.OuterRadius, arc.InnerRadius}) {
            EXPECT_GT(marked(middle, r), 0) << r;
            EXPECT_EQ(marked(middle + M_PI, r), 0) << r;
        }
    }
}

TEST(LabelCanvas, NoMarksWithAnotherTool)
{
    LabelDocument doc;
    makeRectLabel(doc, 100, 100);
    doc.AppendItem(shape(10, 10, 40, 40), 0);
    EditorCanvasState state;
    // The reference is painted with nothing selected; after that the item is selected but the tool
    // is changed, and the picture must stay the same.
    const QImage plain = paint(doc, state);
    doc.SelectedIndex = 0;
    state.CurrentTool = tkText;
    EXPECT_EQ(paint(doc, state), plain);
    EXPECT_FALSE(state.MarksShown);
}

TEST(LabelCanvas, HiddenLayersAreNotDrawn)
{
    LabelDocument doc;
    makeRectLabel(doc, 100, 100);
    // A new document already has layer 0, so this one gets index 1, the layer the shape is put on.
    doc.Layers.push_back(Layer{"top", true});
    doc.AppendItem(shape(10, 10, 40, 40), 1);
    EditorCanvasState state;
    EXPECT_EQ(pixelAt(paint(doc, state), 20, 20), clYellow);
    doc.Layers[1].Visible = false;
    EXPECT_EQ(pixelAt(paint(doc, state), 20, 20), clWhite);
    doc.Layers[1].Visible = true;
    EXPECT_EQ(pixelAt(paint(doc, state), 20, 20), clYellow);
}

TEST(LabelCanvas, RepaintsFollowChangesOfBackgroundItemsAndZoom)
{
    LabelDocument doc;
    makeRectLabel(doc, 100, 100);
    doc.AppendItem(shape(10, 10, 40, 40), 0);
    EditorCanvasState state;
    QImage box = paint(doc, state);
    doc.BackColor1 = clAqua;
    EXPECT_EQ(pixelAt(paint(doc, state), 70, 70), clAqua);
    // The shape now covers 50 to 90 across, so (20, 20) shows the background and (60, 20) the
    // shape. Moving it needs no new PrepareShapeImage.
    doc.ItemAs<TShapeItem>(0).Left = 50;
    box = paint(doc, state);
    EXPECT_EQ(pixelAt(box, 20, 20), clAqua);
    EXPECT_EQ(pixelAt(box, 60, 20), clYellow);
    state.ZoomPercent = 50;  // a paint alone, without recording again
    PaintCanvas(box, doc, state);
    // PaintCanvas fits the existing image to the zoom. The shape at (50, 10) with size 40 by 40
    // now covers 25 to 45 across and 5 to 25 down.
    EXPECT_EQ(box.size(), QSize(50, 50));
    EXPECT_EQ(pixelAt(box, 30, 10), clYellow);
    EXPECT_EQ(pixelAt(box, 10, 10), clAqua);
    doc.BackFill = bfNone;  // the paint box's own colour shows, and follows the options
    // The missing background has to be recorded, but the colour is changed only afterwards:
    // PaintCanvas takes it from the state at each paint.
    RefreshCanvas(box, doc, state);
    state.WorkspaceColor = clLime;
    PaintCanvas(box, doc, state);
    EXPECT_EQ(pixelAt(box, 10, 10), clLime);
}

TEST(LabelCanvas, ZoomReplaysTheDrawingInsteadOfDoublingPixels)
{
    LabelDocument doc;
    makeRectLabel(doc, 200, 80);
    auto t = text(ttHorizone);
    t->Left = 10;
    t->Top = 10;
    t->FontSize = 20;
    t->Text = test::sjis("ラベルWave");
    doc.AppendItem(std::move(t), 0);
    EditorCanvasState state;
    state.ShowGrid = false;
    state.ZoomPercent = 100;
    const QImage normal = paint(doc, state);
    state.ZoomPercent = 200;
    const QImage zoomed = paint(doc, state);
    ASSERT_EQ(zoomed.size(), normal.size() * 2);
    // A doubled picture has every 2 × 2 block of one colour; a replay draws glyph edges
    // at single-pixel steps.
    int mixedBlocks = 0;
    // Steps by two from even coordinates, so that each block matches one pixel of the normal size.
    // The ranges stay within the 400 by 160 image and clear of the outline.
    for (int y = 20; y + 1 < 140; y += 2)
        for (int x = 20; x + 1 < 380; x += 2) {
            const Color c = pixelAt(zoomed, x, y);
            mixedBlocks += c != pixelAt(zoomed, x + 1, y) || c != pixelAt(zoomed, x, y + 1) ||
                           c != pixelAt(zoomed, x + 1, y + 1);
        }
    EXPECT_GT(mixedBlocks, 50);
    // Qt scales without smoothing by default, so each pixel becomes a 2 by 2 block of its own
    // colour.
    const QImage doubled = normal.scaled(normal.size() * 2);
    EXPECT_NE(zoomed, doubled);
    // Yet it is the same text: the ink covers about the same area.
    const auto ink = [](Color c) { return c == clBlack; };
    // Leaves out two pixels on each side, where the doubled outline lies, as it is black like the
    // text.
    const int zoomedInk = test::countPixels(zoomed, ink, QRect(2, 2, 396, 156));
    const int doubledInk = test::countPixels(doubled, ink, QRect(2, 2, 396, 156));
    EXPECT_NEAR(zoomedInk, doubledInk, doubledInk * 0.25);
}

// Lines, outlines, underlines, strike-outs and bold strokes replayed at every zoom keep
// the pen's colour, never a half-tone, and no pen is thinner than a pixel: a thin line
// stays unbroken, a dash keeps its length.
TEST(LabelCanvas, ThinStrokesKeepThePenColourAtEveryZoom)
{
    LabelDocument doc;
    makeRectLabel(doc, 300, 200);
    auto line = [&](int y, TPenStyle style) {
        auto l = std::make_unique<TLineItem>();
        l->StartPoint = QPoint(20, y);
        l->EndPoint = QPoint(260, y);
        l->PenWidth = 1;
        l->PenColor = clBlack;
        l->PenStyle = style;
        doc.AppendItem(std::move(l), 0);
    };
    line(20, psSolid);
    line(40, psDash);
    auto outline = std::make_unique<TShapeItem>();
    outline->Left = 20;
    outline->Top = 60;
    outline->Width = 100;
    outline->Height = 60;
    outline->PenWidth = 1;
    outline->S_Color = clBlack;
    doc.AppendItem(std::move(outline), 0);
    // The first element names std::pair, and the others take their type from it. Each style gets
    // its own row, so that the strokes don't overlap.
    for (const auto& [top, style] : {std::pair{60, tsUnderLine}, {100, tsStrikeOut}, {140, tsBold}}) {
        auto t = text(ttHorizone);
        t->Text = "Hello";
        t->FontSize = 20;
        t->S_Color = clBlack;
        t->Left = 140;
        t->Top = top;
        t->TextStyle.include(style);
        doc.AppendItem(std::move(t), 0);
    }
    for (const int zoom : {50, 75, 100, 150, 200}) {
        SCOPED_TRACE(zoom);
        EditorCanvasState state;
        state.ShowGrid = false;
        state.ZoomPercent = zoom;
        const QImage box = paint(doc, state);
        // Label to image pixels, rounded down: at 75 % the line from 20 to 260 runs from 15 to
        // 195.
        auto z = [&](int v) { return v * zoom / 100; };
        EXPECT_EQ(test::countPixels(box, [](Color c) { return c != clWhite && c != clBlack; }), 0);
        // Every column of the solid line has ink.
        int gaps = 0;
        // inkBox gives a null rectangle when it finds no ink, which counts as one gap. The three
        // rows allow for the line landing a pixel higher or lower.
        for (int x = z(20); x < z(260); ++x)
            gaps += test::inkBox(box, clWhite, QRect(x, z(20) - 1, 1, 3)).isNull();
        EXPECT_EQ(gaps, 0);
        // Dashes of 18 label pixels with gaps of 6.
        const int row = test::inkBox(box, clWhite, QRect(z(20), z(40) - 1, 1, 3)).top();
        // Lengths of the black runs. A white pixel closes a run only if it has begun, so a gap of
        // many pixels adds a single new entry.
        std::vector<int> dashes{0};
        for (int x = z(20); x < z(260); ++x) {
            if (pixelAt(box, x, row) == clBlack)
                ++dashes.back();
            else if (dashes.back() > 0)
                dashes.push_back(0);
        }
        // A dash and its gap take 24 label pixels, so 240 pixels hold ten. The last entry may be
        // cut off or empty and is not measured below; at 75 % a dash is 13.5 pixels, so 12 to 15
        // pass.
        ASSERT_GE(dashes.size(), 9u);
        for (std::size_t i = 0; i + 1 < dashes.size(); ++i)
            EXPECT_NEAR(dashes[i], 18 * zoom / 100.0, 1.5) << i;
    }
}

}  // namespace
}  // namespace pendra
