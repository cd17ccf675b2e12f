/*
 * Draws shapes and lines onto small in-memory images and checks the resulting pixels. Filled
 * shapes are built by filledShape, which also prepares their image, and go through DrawShapeItem;
 * lines need no preparation and go to DrawLineItem. Results are compared with a Region, with the
 * same figure drawn directly on a Canvas, or at single telling pixels. Besides the pixels, the
 * tests pin down what the drawing leaves behind on the canvas: no clip after a filled shape, and
 * the caller's brush after a line.
 */
#include "document/items.h"
#include "document/shape_image.h"
#include "render/shape_drawing.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::filledImage;
using test::pixelAt;

// Returns a flood-filled shape ready for drawing. The image is prepared from the fields as they
// stand here, so a test that changes Scan or DrawType afterwards calls PrepareShapeImage again.
TShapeItem filledShape(TDrawStyle style, int left, int top, int width, int height, Color color)
{
    TShapeItem shape;
    shape.Left = left;
    shape.Top = top;
    shape.Width = width;
    shape.Height = height;
    shape.DrawStyle = style;
    shape.DrawType = dtFlood;
    shape.S_Color = color;
    PrepareShapeImage(shape);
    return shape;
}

// Every pixel of the image is the fill colour inside the region and the background outside.
void expectFillExactly(const QImage& image, const Region& region, Color fill, Color background)
{
    // Counting first gives one failure with the number of wrong pixels in place of one failure for
    // each pixel.
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            wrong += pixelAt(image, x, y) != (region.contains(x, y) ? fill : background);
    EXPECT_EQ(wrong, 0);
}

TEST(ShapeDrawing, FilledShapesAreClippedToTheirOutlineWithoutAPenOutline)
{
    struct Case {
        TDrawStyle style;
        Region outline;
    };
    // 100 × 40 at (10, 20): the round rectangle's corner ellipse is 25 × 10.
    const Case cases[] = {
        {dsRect, Region::rectangle(10, 20, 110, 60)},
        {dsEllipse, Region::ellipse(10, 20, 110, 60)},
        {dsRound, Region::roundRect(10, 20, 110, 60, 25, 10)},
    };
    // The region of each case serves as the exact expectation, so a fill that is one pixel too
    // large or too small fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        TShapeItem shape = filledShape(c.style, 10, 20, 100, 40, clRed);
        shape.PenWidth = 9;  // a thick pen that must not show
        shape.PenStyle = psSolid;
        QImage image = filledImage(130, 80);
        {
            Canvas canvas(&image, 96);
            // A second pen, left on the canvas by the caller. Neither it nor the shape's own pen
            // may leave a trace around the fill.
            canvas.setPen(clBlue, 3);
            DrawShapeItem(shape, canvas);
            // The clip that cuts the fill to its outline must be taken off again, or it would cut
            // whatever is drawn next.
            EXPECT_FALSE(canvas.hasClip());
        }
        expectFillExactly(image, c.outline, clRed, clWhite);
    }
}

TEST(ShapeDrawing, OutlineRoundRectangleUsesAQuarterCornerAndTheShapesPen)
{
    TShapeItem shape;
    shape.Left = 10;
    shape.Top = 20;
    shape.Width = 100;
    shape.Height = 40;
    shape.DrawStyle = dsRound;
    shape.DrawType = dtLine;
    shape.S_Color = clGreen;
    shape.PenWidth = 1;
    QImage drawn = filledImage(130, 80);
    // Both pictures start from the same white background, so they can differ only in what the two
    // canvases draw.
    QImage expected = drawn;
    {
        Canvas canvas(&drawn, 96);
        canvas.setBrush(clYellow);  // must be replaced by a clear brush
        DrawShapeItem(shape, canvas);
    }
    {
        Canvas canvas(&expected, 96);
        canvas.setPen(clGreen, 1);
        canvas.setBrushStyle(BrushStyle::Clear);
        // The corner ellipse is a quarter of the shape in each direction: 100 / 4 = 25 and 40 / 4
        // = 10.
        canvas.roundRect(10, 20, 110, 60, 25, 10);
    }
    EXPECT_EQ(drawn, expected);
    // The centre of the shape, where the caller's yellow would show if the brush had stayed.
    EXPECT_EQ(pixelAt(drawn, 60, 40), clWhite);
}

// A filled shape does not restore the clip it finds but leaves none at all, so a caller that needs
// its clip has to select it again after the call.
TEST(ShapeDrawing, ClipOfTheCallerIsGoneAfterAClippedShape)
{
    TShapeItem shape = filledShape(dsEllipse, 0, 0, 20, 20, clRed);
    QImage image = filledImage(60, 60);
    Canvas canvas(&image, 96);
    const Region callers = Region::rectangle(0, 0, 30, 30);
    canvas.selectClipRegion(&callers);
    DrawShapeItem(shape, canvas);
    EXPECT_FALSE(canvas.hasClip());
    canvas.setBrush(clBlue);
    // Lies wholly outside the caller's 30 × 30 region, so the blue can appear only if that clip is
    // gone.
    canvas.fillRect(40, 40, 50, 50);
    EXPECT_EQ(canvas.pixel(45, 45), clBlue);
    // A later clipped shape is clipped to its own outline again.
    TShapeItem round = filledShape(dsRound, 30, 0, 28, 28, clGreen);
    // The shape begins at x = 30, just past the caller's old region. Its corner pixel (30, 0)
    // falls outside the rounding and stays white, while its centre (44, 14) is filled.
    DrawShapeItem(round, canvas);
    EXPECT_EQ(canvas.pixel(30, 0), clWhite);
    EXPECT_EQ(canvas.pixel(44, 14), clGreen);
}

TEST(ShapeDrawing, TranslucentShapeShowsWhatLiesBeneathOnEveryOtherPixel)
{
    TShapeItem shape = filledShape(dsRect, 2, 3, 4, 2, clRed);
    shape.Scan = true;
    // Scan was set after filledShape had prepared the image, so the image is made anew with the
    // pattern.
    PrepareShapeImage(shape);
    QImage image = filledImage(10, 10, clBlue);
    {
        Canvas canvas(&image, 96);
        DrawShapeItem(shape, canvas);
    }
    // The pattern counts from the shape's own corner and not from the image's: (2, 3) is red
    // although 2 + 3 is odd, and (3, 3) lets the blue through. Of the 8 pixels, 4 are red.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(image, 2 + x, 3 + y), (x + y) % 2 ? clBlue : clRed) << x << "," << y;
}

TEST(ShapeDrawing, ChangingTheFillToOutlineDrawsOnlyTheOutline)
{
    TShapeItem shape = filledShape(dsRect, 5, 5, 20, 10, clRed);
    shape.DrawType = dtLine;
    shape.PenWidth = 1;
    // The image from filledShape was made for a flood fill and has to be renewed after the change
    // of DrawType.
    PrepareShapeImage(shape);
    QImage image = filledImage(40, 30);
    {
        Canvas canvas(&image, 96);
        DrawShapeItem(shape, canvas);
    }
    EXPECT_EQ(pixelAt(image, 5, 5), clRed);
    // The last pixel of the outline: 5 + 20 - 1 across and 5 + 10 - 1 down.
    EXPECT_EQ(pixelAt(image, 24, 14), clRed);
    EXPECT_EQ(pixelAt(image, 15, 10), clWhite);
    EXPECT_EQ(pixelAt(image, 25, 15), clWhite);  // right and bottom edges excluded
}

TEST(ShapeDrawing, LinesUseTheirPenAndExcludeTheEndPoint)
{
    TLineItem line;
    line.PenColor = clRed;
    line.PenWidth = 1;
    line.StartPoint = QPoint(2, 5);
    line.EndPoint = QPoint(12, 5);
    TLineItem dot = line;
    // Start and end coincide. As the end point is left out, nothing remains to be drawn.
    dot.StartPoint = dot.EndPoint = QPoint(20, 20);
    QImage image = filledImage(30, 30);
    {
        Canvas canvas(&image, 96);
        canvas.setBrush(clYellow);
        DrawLineItem(line, canvas);
        DrawLineItem(dot, canvas);
        // Drawing a line leaves the caller's brush alone, unlike the outline shape above, which
        // replaces it.
        EXPECT_EQ(canvas.brushColor(), clYellow);
    }
    // The line covers x = 2 to 11, which is 10 pixels, and the dot adds none.
    EXPECT_EQ(test::countPixels(image, [](Color c) { return c == clRed; }), 10);
    EXPECT_EQ(pixelAt(image, 12, 5), clWhite);
    EXPECT_EQ(pixelAt(image, 20, 20), clWhite);
}

}  // namespace
}  // namespace pendra
