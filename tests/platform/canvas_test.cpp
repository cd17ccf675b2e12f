// Canvas figures, pens, brushes and pen modes on image canvases.
#include <gtest/gtest.h>

#include <QPicture>

#include "canvas_support.h"
#include "platform/canvas.h"

namespace pendra {
namespace {

using namespace test;

// A table of figures with corners (3, 4) and (13, 14) or the like. The far corner is exclusive, so
// x runs from 3 to 12 and y from 4 to 13, a box of 10 by 10.
TEST(Canvas, FillsExcludeRightAndBottomEdge)
{
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        QRect box;
        // Exact number of non-white pixels, or a negative value to check the bounding box alone,
        // as the curved figures do. The one-pixel outline gives 100 - 8 * 8 = 36.
        int count;
    };
    const Case cases[] = {
        {"fillRect", [](Canvas& c) { c.setBrush(clBlack); c.fillRect(3, 4, 13, 14); }, {3, 4, 10, 10}, 100},
        {"rectangle", [](Canvas& c) { c.setBrush(clBlack); c.rectangle(3, 4, 13, 14); }, {3, 4, 10, 10}, 100},
        {"reversed corners", [](Canvas& c) { c.setBrush(clBlack); c.rectangle(13, 14, 3, 4); }, {3, 4, 10, 10}, 100},
        {"outline only", [](Canvas& c) { c.setBrush(clBlack, BrushStyle::Clear); c.rectangle(3, 4, 13, 14); }, {3, 4, 10, 10}, 36},
        {"ellipse", [](Canvas& c) { c.setBrush(clBlack); c.ellipse(2, 2, 22, 12); }, {2, 2, 20, 10}, -1},
        {"round rect", [](Canvas& c) { c.setBrush(clBlack); c.roundRect(2, 2, 22, 12, 8, 4); }, {2, 2, 20, 10}, -1},
        {"inside frame wide pen", [](Canvas& c) {
             // This pen grows inward from the box, so the box stays 10 by 10. Three pixels on
             // either side leave a hole of 10 - 6 = 4 pixels square, hence 100 - 16.
             c.setBrush(clBlack, BrushStyle::Clear);
             c.setPen(clBlack, 3, PenStyle::InsideFrame);
             c.rectangle(3, 4, 13, 14);
         }, {3, 4, 10, 10}, 100 - 16},
    };
    for (const auto& k : cases) {
        QImage image = drawn(30, 20, k.draw);
        EXPECT_EQ(inkBox(image), k.box) << k.name;
        if (k.count >= 0) {
            EXPECT_EQ(countNonWhite(image), k.count) << k.name;
        }
    }
}

TEST(Canvas, LineExcludesItsEndPointAndMovesThePosition)
{
    QImage image = drawn(20, 20, [](Canvas& c) {
        c.moveTo(2, 5);
        c.lineTo(12, 5);
        // The end point is not painted, yet it becomes the position from which the next lineTo
        // starts.
        EXPECT_EQ(c.penPosition(), QPoint(12, 5));
        c.lineTo(12, 15);
    });
    EXPECT_FALSE(isWhite(image, 2, 5));
    EXPECT_FALSE(isWhite(image, 11, 5));
    EXPECT_FALSE(isWhite(image, 12, 5));  // start of the second line
    EXPECT_FALSE(isWhite(image, 12, 14));
    EXPECT_TRUE(isWhite(image, 12, 15));
    // Ten pixels for each line: x 2 to 11 in row 5, then y 5 to 14 in column 12. The corner
    // belongs to the second line alone, so nothing is counted twice.
    EXPECT_EQ(countNonWhite(image), 20);

    // Every direction: the start pixel drawn, the end pixel not.
    struct Case {
        QPoint from, to;
        // One pixel for each step along the longer axis: (1, 2) to (13, 7) spans 12 by 5 and gives
        // 12. Equal end points give 0.
        int count;
    };
    for (Case k : {Case{{0, 0}, {10, 10}, 10}, Case{{10, 10}, {0, 0}, 10}, Case{{5, 15}, {5, 5}, 10},
                   Case{{15, 3}, {2, 3}, 13}, Case{{1, 2}, {13, 7}, 12}, Case{{4, 4}, {4, 4}, 0}}) {
        QImage line = drawn(20, 20, [&](Canvas& c) { c.line(k.from.x(), k.from.y(), k.to.x(), k.to.y()); });
        EXPECT_EQ(countNonWhite(line), k.count) << k.from.x() << "," << k.from.y();
        // With equal end points the start pixel is also the excluded end pixel, so the two checks
        // below would contradict each other.
        if (k.count > 0) {
            EXPECT_FALSE(isWhite(line, k.from.x(), k.from.y())) << k.from.x() << "," << k.from.y();
            EXPECT_TRUE(isWhite(line, k.to.x(), k.to.y())) << k.from.x() << "," << k.from.y();
        }
    }
}

// Draws each line twice, through lineTo and through polyline, and compares whole images. The
// polyline result is the reference, so no pixel positions are written out here.
TEST(Canvas, LinesAlongARowOrAColumnHaveTheStrokedPixels)
{
    // Drawn as filled rectangles where they can be: the same pixels as the stroked outline of
    // a polyline, in every direction, at the image's edges, clipped, moved and scaled, and
    // where the pen or its mode is not a thin solid copy.
    struct Case {
        const char* name;
        std::function<void(Canvas&)> setUp;
    };
    // The "clipped" case holds this by reference, so it has to live until the loops end. Its box
    // covers x 3 to 16 and y 2 to 14, so the line along row 5 from x 2 starts outside the clip.
    const Region ellipse = Region::ellipse(3, 2, 17, 15);
    const Case cases[] = {
        {"plain", [](Canvas&) {}},
        {"clipped", [&](Canvas& c) { c.selectClipRegion(&ellipse); }},
        {"moved", [](Canvas& c) { c.painter().translate(3, -2); }},
        {"moved by a fraction", [](Canvas& c) { c.painter().translate(0.5, 0.25); }},
        {"scaled", [](Canvas& c) { c.painter().scale(2, 1.5); }},
        {"dashed", [](Canvas& c) { c.setPen(clBlack, 1, PenStyle::Dot); }},
        {"wide", [](Canvas& c) { c.setPen(clBlack, 2); }},
        {"not-xor", [](Canvas& c) { c.setPen(clBlack, 1, PenStyle::Solid, PenMode::NotXor); }},
    };
    // Both directions on each axis, lines one pixel long, and lines that leave the 20 by 20 image.
    // The last one fills the bottom row, with its excluded end at x 20, just outside the image.
    const std::pair<QPoint, QPoint> lines[] = {{{2, 5}, {12, 5}},  {{12, 6}, {2, 6}},  {{4, 1}, {4, 16}},
                                               {{6, 16}, {6, 1}},  {{7, 7}, {8, 7}},   {{9, 9}, {9, 8}},
                                               {{-5, 0}, {25, 0}}, {{19, 30}, {19, -3}}, {{0, 19}, {20, 19}}};
    for (const Case& k : cases)
        for (const auto& [from, to] : lines) {
            // Every call starts from a fresh white image, so in the not-xor case both variants
            // combine with the same background.
            auto draw = [&](bool asPolyline) {
                return drawn(20, 20, [&](Canvas& c) {
                    c.setPen(rgb(200, 30, 60), 1);
                    k.setUp(c);
                    // The dashed, wide and not-xor set-ups pass clBlack, so the colour is put back
                    // after them and all cases draw in the same one.
                    c.setPenColor(rgb(200, 30, 60));
                    if (asPolyline) {
                        c.polyline({from, to});
                    } else {
                        c.moveTo(from.x(), from.y());
                        c.lineTo(to.x(), to.y());
                    }
                });
            };
            EXPECT_EQ(draw(false), draw(true)) << k.name << " " << from.x() << "," << from.y() << " to " << to.x()
                                               << "," << to.y();
        }
}

TEST(Canvas, PenStyles)
{
    // The line covers x 5 to 114, which is 110 pixels for a solid pen of width 1.
    auto line = [](int width, PenStyle style) {
        return drawn(120, 10, [&](Canvas& c) {
            c.setPen(clBlack, width, style);
            c.line(5, 5, 115, 5);
        });
    };
    // Dashes leave gaps only at width 1; a wider dashed pen draws solid.
    for (PenStyle style : {PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot}) {
        // The bounds show that there are both dashes and gaps among the 110 pixels, without fixing
        // the dash pattern.
        int thin = countNonWhite(line(1, style), QRect(5, 5, 110, 1));
        EXPECT_GT(thin, 10) << int(style);
        EXPECT_LT(thin, 100) << int(style);
        QImage wide = line(3, style);
        // Rows 4 to 6 without a gap: 110 * 3 = 330. The area ends where the line does, so pixels a
        // wide pen adds beyond the end points are left out.
        EXPECT_EQ(countNonWhite(wide, QRect(5, 4, 110, 3)), 330) << int(style);
    }
    EXPECT_EQ(countNonWhite(line(1, PenStyle::Solid)), 110);
    EXPECT_EQ(countNonWhite(line(1, PenStyle::Clear)), 0);
    EXPECT_EQ(countNonWhite(line(4, PenStyle::Clear)), 0);
}

TEST(Canvas, WidePenIsCentredOnTheOutline)
{
    QImage image = drawn(30, 30, [](Canvas& c) {
        c.setBrush(clWhite, BrushStyle::Clear);
        c.setPen(clBlack, 3);
        c.rectangle(5, 5, 25, 25);
    });
    // The outline pixels are 5 and 24; a 3-pixel pen covers one pixel either side.
    EXPECT_EQ(inkBox(image), QRect(QPoint(4, 4), QPoint(25, 25)));
    // The left side covers columns 4 to 6, so 7 is the first column inside.
    EXPECT_TRUE(isWhite(image, 7, 15));
    EXPECT_FALSE(isWhite(image, 6, 15));
}

TEST(Canvas, RecordedOutlinesReplayScaledOntoTheScaledPixels)
{
    // A thin outline drawn at a scale covers exactly the scaled pixels it covers unscaled.
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        // The unscaled pixels. The wide line's box runs from x 1 to 9, one pixel beyond both given
        // points, so unlike a thin line it does cover its end point at x 8.
        QRect box;
    };
    const Case cases[] = {
        {"rectangle", [](Canvas& c) { c.setBrush(clWhite, BrushStyle::Clear); c.rectangle(2, 3, 8, 7); }, {2, 3, 6, 4}},
        {"line", [](Canvas& c) { c.line(2, 3, 8, 3); }, {2, 3, 6, 1}},
        {"wide line", [](Canvas& c) { c.setPen(clBlack, 3); c.line(2, 5, 8, 5); }, {1, 4, 9, 3}},
    };
    for (const auto& k : cases) {
        QPicture picture;
        {
            // The enclosing block destroys the canvas, so the recording is over before the picture
            // is replayed.
            Canvas c(&picture, 96);
            c.setPixel(0, 0, clWhite);  // keeps the recording's origin at (0, 0)
            k.draw(c);
        }
        for (int scale : {1, 2, 3}) {
            QImage image = test::whiteImage(12 * scale, 12 * scale);
            QPainter p(&image);
            p.scale(scale, scale);
            p.drawPicture(0, 0, picture);
            p.end();
            // Position and size both grow with the scale: at 3 the rectangle's box (2, 3) sized 6
            // by 4 becomes (6, 9) sized 18 by 12. An outline that kept its width or shifted by a
            // pixel would miss this box.
            QRect expected(k.box.topLeft() * scale, k.box.size() * scale);
            EXPECT_EQ(inkBox(image), expected) << k.name << " at " << scale;
        }
    }
}

TEST(Canvas, FilledFigureIsBrushThenPen)
{
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        // For the rectangle, (11, 11) is the last outline pixel and (12, 12) the excluded corner.
        // The polygon's slanted side runs along x + y = 29, so (6, 6) lies inside and (20, 20)
        // outside.
        QPoint outline, inside, outside;
    };
    const Case cases[] = {
        {"rectangle", [](Canvas& c) { c.rectangle(2, 2, 12, 12); }, {11, 11}, {6, 6}, {12, 12}},
        {"polygon", [](Canvas& c) { c.polygon({{2, 2}, {27, 2}, {2, 27}}); }, {2, 2}, {6, 6}, {20, 20}},
    };
    for (const auto& k : cases) {
        QImage image = drawn(30, 30, [&](Canvas& c) {
            c.setPen(clRed);
            c.setBrush(clBlue);
            k.draw(c);
        });
        EXPECT_EQ(image.pixel(k.outline) & 0xFFFFFF, 0xFF0000u) << k.name;
        EXPECT_EQ(image.pixel(k.inside) & 0xFFFFFF, 0x0000FFu) << k.name;
        EXPECT_TRUE(isWhite(image, k.outside.x(), k.outside.y())) << k.name;
    }
}

TEST(Canvas, NotXorTwiceRestoresEveryPixel)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                  QImage::Format_RGB888, QImage::Format_RGB16}) {
        QImage image(40, 30, format);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
        // Copied after the pattern is stored, so it holds the colours as the format keeps them,
        // including those rounded to 16 bits.
        const QImage before = image.copy();
        QImage once;
        {
            Canvas c(&image, 96);
            // Without raster operations the pen modes fall back to copy and nothing could be
            // restored, so the test stops here.
            ASSERT_TRUE(c.hasRasterOps());
            c.setPen(clBlack, 1, PenStyle::Solid, PenMode::NotXor);
            // The fill has to follow the pen mode too: a plain copy would wipe out the pattern
            // beneath it.
            c.setBrush(rgb(10, 200, 30));
            // Both passes must draw the same figures with the same pens. Not-xor with the same
            // colour twice cancels out, even where figures overlap, so style and width are set
            // back before the next pass.
            for (int pass = 0; pass < 2; ++pass) {
                c.ellipse(2, 2, 30, 20);
                c.setPenStyle(PenStyle::Dot);
                c.rectangle(5, 5, 38, 28);
                c.setPenStyle(PenStyle::Solid);
                c.setPenWidth(3);
                c.polyline({{1, 1}, {35, 25}, {5, 25}});
                c.setPenWidth(1);
                if (pass == 0)
                    once = image.copy();
            }
        }
        // Shows that the first pass did change pixels; otherwise a canvas that drew nothing would
        // pass the comparison below.
        EXPECT_NE(once, before) << format;
        EXPECT_EQ(image, before) << format;
    }
}

TEST(Canvas, NotXorBlackPenInvertsAndNotCopyDrawsTheInverse)
{
    QImage image = drawn(10, 10, [](Canvas& c) {
        c.setBrush(rgb(0x12, 0x34, 0x56));
        c.fillRect(0, 0, 10, 10);
        // Not-xor stores the inverse of destination xor pen. Black is 0, which leaves just the
        // destination inverted. Not-copy, used next, ignores the destination and stores the
        // inverted pen colour.
        c.setPen(clBlack, 1, PenStyle::Solid, PenMode::NotXor);
        c.line(0, 2, 10, 2);
        c.setPen(clRed, 1, PenStyle::Solid, PenMode::NotCopy);
        c.line(0, 5, 10, 5);
    });
    EXPECT_EQ(image.pixel(4, 2) & 0xFFFFFF, 0xEDCBA9u);  // 0x123456 inverted
    EXPECT_EQ(image.pixel(4, 5) & 0xFFFFFF, 0x00FFFFu);  // red inverted
    EXPECT_EQ(image.pixel(4, 7) & 0xFFFFFF, 0x123456u);
}

TEST(Canvas, PenModesFallBackToCopyWithoutRasterOps)
{
    QPicture picture;
    {
        Canvas c(&picture, 96);
        // A recording has no pixels to combine with, so this canvas reports no raster operations,
        // unlike one on an image.
        EXPECT_FALSE(c.hasRasterOps());
        c.setPen(clRed, 1, PenStyle::Solid, PenMode::NotXor);
        c.line(0, 2, 10, 2);
    }
    QImage image = test::whiteImage(10, 10);
    QPainter p(&image);
    picture.play(&p);
    p.end();
    EXPECT_EQ(image.pixel(4, 2) & 0xFFFFFF, 0xFF0000u);
}

TEST(Canvas, ArcsRunCounterClockwiseFromStartRayToEndRay)
{
    // Box (0,0)-(40,40): start ray to the right, end ray up: the upper right quarter.
    auto quarters = [](const QImage& image) {
        // Counts in the order upper right, upper left, lower left, lower right. The squares are 19
        // pixels wide and skip rows and columns 19 and 20, which keeps the middle lines of the box
        // out of the counts.
        return std::array<int, 4>{countNonWhite(image, QRect(21, 0, 19, 19)), countNonWhite(image, QRect(0, 0, 19, 19)),
                                  countNonWhite(image, QRect(0, 21, 19, 19)), countNonWhite(image, QRect(21, 21, 19, 19))};
    };
    // After the box come a point on the start ray, (40, 20), and a point on the end ray, (20, 0),
    // both seen from the centre (20, 20).
    QImage arc = drawn(40, 40, [](Canvas& c) { c.arc(0, 0, 40, 40, 40, 20, 20, 0); });
    auto q = quarters(arc);
    EXPECT_GT(q[0], 10);
    EXPECT_EQ(q[1] + q[2] + q[3], 0);

    // The same rays the other way round take the other three quarters.
    QImage pie = drawn(40, 40, [](Canvas& c) {
        c.setBrush(clBlack);
        c.pie(0, 0, 40, 40, 20, 0, 40, 20);
    });
    q = quarters(pie);
    EXPECT_LT(q[0], 40);  // only the pie's straight edges
    // A quarter of a disc of radius 20 is about 314 pixels; without the skipped middle row and
    // column some 275 remain.
    EXPECT_GT(q[1], 250);
    EXPECT_GT(q[2], 250);
    EXPECT_GT(q[3], 250);

    // A chord closes with a straight line: the triangle at the centre stays empty.
    QImage chord = drawn(40, 40, [](Canvas& c) {
        c.setBrush(clBlack);
        c.chord(0, 0, 40, 40, 40, 20, 20, 0);
    });
    // The chord runs from (40, 20) to (20, 0), along y = x - 20. (22, 18) lies below it on the
    // centre's side, while (33, 7) lies between the chord and the arc.
    EXPECT_TRUE(isWhite(chord, 22, 18));
    EXPECT_FALSE(isWhite(chord, 33, 7));
}

TEST(Canvas, PathCollectsFiguresUntilStroked)
{
    QImage image = drawn(30, 30, [](Canvas& c) {
        c.beginPath();
        EXPECT_TRUE(c.inPath());
        c.rectangle(5, 5, 25, 25);
        c.endPath();
        // Closing the path must not paint yet. The cast holds because drawn() puts its canvas on a
        // QImage.
        EXPECT_EQ(test::countNonWhite(*static_cast<QImage*>(c.device())), 0);
        // Set after the figure was collected, as it is strokePath that draws the outline.
        c.setPen(clBlack, 1);
        c.strokePath();
    });
    EXPECT_EQ(inkBox(image), QRect(5, 5, 20, 20));
    // Stroking leaves the inside of the path unfilled.
    EXPECT_TRUE(isWhite(image, 15, 15));
}

}  // namespace
}  // namespace pendra
