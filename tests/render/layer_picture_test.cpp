// The half-size picture of one layer in the layer overview: the label's shape clipped out
// of the canvas colour, the outline, the layer's items only, the background's rings.
#include "document/label_document.h"
#include "document/shape_image.h"
#include "render/label_canvas.h"
#include "render/layer_picture.h"
#include "render_test_support.h"

#include <gtest/gtest.h>
#include <set>

namespace pendra {
namespace {

using test::filledShape;
using test::pixelAt;

constexpr Color kCanvas = 0x00C08040;
constexpr int kPpi = 96;

// The default CD: 484 wide with a 140 hole, white.
TEST(LayerPicture, CdIsHalfSizeWithTheRingOutOfTheCanvasColour)
{
    LabelDocument doc;
    const QImage p = LayerPicture(doc, 0, kCanvas, kPpi);
    ASSERT_EQ(p.size(), QSize(242, 242));
    // Outside the disc and inside the hole: the canvas colour; the ring: the background.
    for (const QPoint& pt : {QPoint(2, 2), QPoint(239, 239), QPoint(121, 121), QPoint(100, 121)})
        EXPECT_EQ(pixelAt(p, pt.x(), pt.y()), kCanvas) << pt.x() << "," << pt.y();
    EXPECT_EQ(pixelAt(p, 40, 121), clWhite);
    // The disc's edge and the hole (86, 86)-(156, 156), outlined in black.
    EXPECT_EQ(pixelAt(p, 0, 121), clBlack);
    EXPECT_EQ(pixelAt(p, 121, 0), clBlack);
    EXPECT_EQ(pixelAt(p, 86, 121), clBlack);
    EXPECT_EQ(pixelAt(p, 155, 121), clBlack);
    EXPECT_EQ(pixelAt(p, 121, 86), clBlack);
    EXPECT_EQ(test::inkBox(p, clWhite, QRect(80, 80, 82, 82)), QRect(QPoint(86, 86), QPoint(155, 155)));
}

TEST(LayerPicture, EachKindShowsItsOutlineAndItsShape)
{
    struct Case {
        LabelKind kind;
        Color corner;  // the picture's corner, outside an ellipse
    };
    for (const Case& c : {Case{lkRect, clBlack}, Case{lkEllipse, kCanvas}}) {
        SCOPED_TRACE(int(c.kind));
        LabelDocument doc;
        doc.Kind = c.kind;
        doc.LabelWidthPx = 201;
        doc.LabelHeightPx = 121;
        doc.BackColor1 = clYellow;
        const QImage p = LayerPicture(doc, 0, kCanvas, kPpi);
        ASSERT_EQ(p.size(), QSize(100, 60));
        EXPECT_EQ(pixelAt(p, 0, 0), c.corner);
        EXPECT_EQ(pixelAt(p, 50, 0), clBlack);   // the outline's top
        EXPECT_EQ(pixelAt(p, 0, 30), clBlack);   // and left
        EXPECT_EQ(pixelAt(p, 50, 30), clYellow);  // inside: the background
    }
    LabelDocument unknown;
    unknown.Kind = static_cast<LabelKind>(3);
    const QImage blank = LayerPicture(unknown, 0, kCanvas, kPpi);
    EXPECT_EQ(test::countPixels(blank, [](Color c) { return c != clWhite; }), 0);
}

// Only the layer's own items show, whatever their layer's visibility, each clipped to the
// label also after an item that clips itself to its own ellipse.
TEST(LayerPicture, OnlyTheLayersItemsInsideTheLabel)
{
    LabelDocument doc;
    doc.Layers = {Layer{"A", true}, Layer{"B", false}};
    doc.AppendItem(filledShape(100, 100, 40, 40, clRed, dsEllipse), 1);
    doc.AppendItem(filledShape(0, 0, 484, 484, clBlue), 1);  // covers the whole label
    doc.AppendItem(filledShape(200, 10, 80, 40, clGreen), 0);

    const QImage a = LayerPicture(doc, 0, kCanvas, kPpi);
    EXPECT_EQ(test::countPixels(a, [](Color c) { return c == clBlue; }), 0);
    EXPECT_EQ(pixelAt(a, 120, 15), clGreen);

    const QImage b = LayerPicture(doc, 1, kCanvas, kPpi);
    EXPECT_EQ(test::countPixels(b, [](Color c) { return c == clGreen; }), 0);
    EXPECT_EQ(pixelAt(b, 40, 121), clBlue);
    // The hole and the corners keep the canvas colour.
    EXPECT_EQ(pixelAt(b, 121, 121), kCanvas);
    EXPECT_EQ(pixelAt(b, 3, 3), kCanvas);
    EXPECT_EQ(pixelAt(b, 238, 3), kCanvas);
}

// A translucent shape shows half its colour over the background, wherever its
// checkerboard starts; its edge stays where the shape ends.
TEST(LayerPicture, TranslucentShapesShowTheirColour)
{
    for (const int left : {100, 101}) {
        SCOPED_TRACE(left);
        LabelDocument doc;
        doc.Kind = lkRect;
        doc.LabelWidthPx = 300;
        doc.LabelHeightPx = 200;
        auto shape = filledShape(left, 40, 80, 60, clBlue);
        shape->Scan = true;
        PrepareShapeImage(*shape);
        doc.AppendItem(std::move(shape), 0);
        const QImage p = LayerPicture(doc, 0, kCanvas, kPpi);
        const QColor middle = p.pixelColor(70, 35);
        EXPECT_NEAR(middle.red(), 128, 2);
        EXPECT_NEAR(middle.green(), 128, 2);
        EXPECT_EQ(middle.blue(), 255);
        EXPECT_EQ(pixelAt(p, 48, 35), clWhite);
        EXPECT_EQ(pixelAt(p, 92, 35), clWhite);
    }
}

// The colours along the middle row from the disc's left edge to the hole.
std::vector<Color> radius(const QImage& image, int from, int to)
{
    std::vector<Color> colours;
    for (int x = from; x < to; ++x)
        colours.push_back(pixelAt(image, x, image.height() / 2));
    return colours;
}

// An elliptical gradient on the CD of 484 and 140 has 71 rings (N = 70) in the overview,
// complete 70 label units inside the disc's edge, against 173 on the canvas (N = 172),
// which run to the hole.
TEST(LayerPicture, CdGradientIsCompleteHalfTheHoleInsideTheEdge)
{
    LabelDocument doc;
    doc.BackFill = bfEllipseGradient;
    doc.BackColor1 = clBlack;
    doc.BackColor2 = clWhite;
    const QImage p = LayerPicture(doc, 0, kCanvas, kPpi);
    const std::vector<Color> row = radius(p, 1, 86);  // half size: the ring is 1..85
    // Half size averages the first 70 rings in pairs: the plateau starts at 35.
    const std::set<Color> rising(row.begin(), row.begin() + 34);
    EXPECT_EQ(rising.size(), 34u);
    const std::set<Color> plateau(row.begin() + 36, row.end());
    EXPECT_EQ(plateau.size(), 1u);
    EXPECT_NE(*plateau.begin(), clWhite);

    EditorCanvasState state;
    state.ShowGrid = false;
    QImage box;
    RefreshCanvas(box, doc, state);
    const std::vector<Color> canvasRow = radius(box, 1, 172);
    EXPECT_EQ(std::set<Color>(canvasRow.begin(), canvasRow.end()).size(), 171u);
}

}  // namespace
}  // namespace pendra
