// Clip regions: shapes, combinations, removal, device-pixel placement and replay of a
// recorded clip at a scale.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>

#include "canvas_support.h"
#include "pdf_pages.h"
#include "platform/canvas.h"

namespace pendra {
namespace {

using namespace test;

// Paints the given area black, so on a white image the non-white pixels show exactly what the clip
// let through.
void fillAll(Canvas& c, int w, int h)
{
    c.setBrush(clBlack);
    c.fillRect(0, 0, w, h);
}

TEST(Region, ShapesExcludeRightAndBottomEdge)
{
    Region rect = Region::rectangle(2, 3, 12, 8);
    // The arguments are edges, not sizes: 12 - 2 = 10 wide and 8 - 3 = 5 high, with column 12 and
    // row 8 left out.
    EXPECT_EQ(rect.qregion().boundingRect(), QRect(2, 3, 10, 5));
    Region ellipse = Region::ellipse(0, 0, 40, 20);
    EXPECT_EQ(ellipse.qregion().boundingRect(), QRect(0, 0, 40, 20));
    EXPECT_TRUE(ellipse.contains(20, 10));
    EXPECT_FALSE(ellipse.contains(1, 1));
    EXPECT_FALSE(ellipse.contains(40, 10));

    // A rounded rectangle 100 x 40 with a 25 x 10 corner ellipse.
    Region round = Region::roundRect(0, 0, 100, 40, 25, 10);
    EXPECT_EQ(round.qregion().boundingRect(), QRect(0, 0, 100, 40));
    // The 25 x 10 ellipse is shared out among the corners, so a curve spans 12.5 pixels across and
    // 5 down. Column 13 of the top row and row 5 of the left column are therefore the first ones
    // past it, while (3, 3) already lies inside the curve.
    EXPECT_FALSE(round.contains(1, 1));
    EXPECT_TRUE(round.contains(13, 0));
    EXPECT_TRUE(round.contains(0, 5));
    EXPECT_FALSE(round.contains(0, 1));
    EXPECT_TRUE(round.contains(3, 3));
    EXPECT_FALSE(round.contains(99, 39));
}

// A region of a box taller than any device is made only where it meets the device.
TEST(Region, OnlyThePartWithinTheDeviceIsMade)
{
    const QRect device(0, 0, 300, 200);
    const int far = 1 << 29;  // as far as the renderers place anything
    const Region ellipse = Region::ellipse(10, -far, 60, far, device);
    // The ellipse is centred on y = 0 and 2^30 high, so over the 200 device rows its sides are
    // practically straight and the full width of 50 remains.
    EXPECT_EQ(ellipse.qregion().boundingRect(), QRect(10, 0, 50, 200));
    // One rectangle for each device row; the whole box would have 2^30 rows to work through.
    EXPECT_EQ(ellipse.qregion().rectCount(), 200);
    const Region round = Region::roundRect(-100, 10, 400, far, 125, far / 2, device);
    // The corner curves end 62.5 pixels in from the sides, at x = -37.5 and 337.5. Both lie
    // outside the device, so what is left is a plain rectangle from row 10 down.
    EXPECT_EQ(round.qregion().boundingRect(), QRect(0, 10, 300, 190));
    EXPECT_EQ(Region::ellipse(400, 0, 500, 100, device).qregion(), QRegion());
    // Within the device it is the region of the whole box.
    EXPECT_EQ(Region::roundRect(10, 20, 110, 60, 25, 10, device).qregion(), Region::roundRect(10, 20, 110, 60, 25, 10).qregion());
}

TEST(Region, Combinations)
{
    // The two overlap in columns 5 to 9. The probes at x = 2, 7 and 12 lie in a only, in both and
    // in b only, which is enough to tell the five operations apart.
    Region a = Region::rectangle(0, 0, 10, 10), b = Region::rectangle(5, 0, 15, 10);
    struct Case {
        ClipCombine op;
        bool at2, at7, at12;
    };
    // Copy ignores the region it is called on and yields b; Diff is a without b, so the order of
    // the operands matters.
    for (Case k : {Case{ClipCombine::Copy, false, true, true}, Case{ClipCombine::And, false, true, false},
                   Case{ClipCombine::Xor, true, false, true}, Case{ClipCombine::Or, true, true, true},
                   Case{ClipCombine::Diff, true, false, false}}) {
        Region r = a.combined(b, k.op);
        EXPECT_EQ(r.contains(2, 5), k.at2) << int(k.op);
        EXPECT_EQ(r.contains(7, 5), k.at7) << int(k.op);
        EXPECT_EQ(r.contains(12, 5), k.at12) << int(k.op);
    }
}

TEST(CanvasClip, EllipseXorInnerEllipseClipsToARing)
{
    QImage image = drawn(60, 60, [](Canvas& c) {
        Region ring = Region::ellipse(0, 0, 60, 60).combined(Region::ellipse(20, 20, 40, 40), ClipCombine::Xor);
        c.selectClipRegion(&ring);
        EXPECT_TRUE(c.hasClip());
        fillAll(c, 60, 60);
    });
    EXPECT_TRUE(isWhite(image, 30, 30));   // the hole
    EXPECT_TRUE(isWhite(image, 1, 1));     // outside the disc
    EXPECT_FALSE(isWhite(image, 5, 30));   // on the ring
    EXPECT_FALSE(isWhite(image, 30, 15));
    // The ring's area is about 2513 pixels; the tolerance allows for the stepped edges of both
    // circles.
    EXPECT_NEAR(countNonWhite(image), 3.14159 * (30 * 30 - 10 * 10), 80);
}

// A ring thousands of rows tall is thousands of rectangles: the raster engine would
// reserve a span for each of them on every row, gigabytes at a print resolution, so it is
// clipped by the path of its rectangles. Exactly the region's pixels are painted, also on
// a sheet whose view is moved by the printer's offsets.
TEST(CanvasClip, ATallRingPaintsExactlyItsPixels)
{
    const int side = 3000;
    const Region ring =
        Region::ellipse(0, 0, side, side).combined(Region::ellipse(900, 900, 2100, 2100), ClipCombine::Xor);
    ASSERT_GT(int64_t{ring.qregion().rectCount()} * side, int64_t{1} << 20);  // spans the engine would reserve
    for (const QPoint offset : {QPoint(0, 0), QPoint(7, 5)}) {
        SCOPED_TRACE(offset.x());
        const QImage image = drawn(side, side, [&](Canvas& c) {
            c.painter().setWindow(QRect(-offset, QSize(side, side)));
            c.selectClipRegion(&ring);
            fillAll(c, side, side);
        });
        // What the engine's own region clip paints (a few hundred megabytes of spans here).
        QImage expected = whiteImage(side, side);
        QPainter painter(&expected);
        painter.setClipRegion(ring.qregion().translated(offset));
        painter.fillRect(expected.rect(), Qt::black);
        painter.end();
        EXPECT_TRUE(image == expected);
        EXPECT_GT(countNonWhite(image), side * side / 2);
    }
}

TEST(CanvasClip, CombiningOntoTheCanvasAndRemovingEveryClip)
{
    // With no clip selected the whole device is the region combined with.
    QImage image = drawn(40, 20, [](Canvas& c) {
        // The two Diff calls leave columns 10 to 29. The Or then brings back columns 5 to 14 in
        // the top ten rows, so (7, 5) is painted while (2, 15) and (32, 5) stay white.
        c.combineClipRegion(Region::rectangle(0, 0, 10, 20), ClipCombine::Diff);
        c.combineClipRegion(Region::rectangle(30, 0, 40, 20), ClipCombine::Diff);
        c.combineClipRegion(Region::rectangle(5, 0, 15, 10), ClipCombine::Or);
        fillAll(c, 40, 20);
        // Null drops the combined clip as a whole, not just the last step.
        c.selectClipRegion(nullptr);
        EXPECT_FALSE(c.hasClip());
        // Without a clip the region is empty too, though nothing is cut off. Only hasClip() tells
        // this from a selected empty region, which hides everything, as the second image shows.
        EXPECT_TRUE(c.clipRegion().qregion().isEmpty());
        c.setBrush(clRed);
        c.fillRect(35, 15, 40, 20);
    });
    EXPECT_TRUE(isWhite(image, 2, 15));
    EXPECT_FALSE(isWhite(image, 7, 5));
    EXPECT_FALSE(isWhite(image, 20, 15));
    EXPECT_TRUE(isWhite(image, 32, 5));
    EXPECT_EQ(image.pixel(37, 17) & 0xFFFFFF, 0xFF0000u);  // drawn after the clip was removed

    // An empty region clips everything away.
    QImage none = drawn(10, 10, [](Canvas& c) {
        // A region Xor itself is empty.
        Region r = Region::rectangle(0, 0, 10, 10).combined(Region::rectangle(0, 0, 10, 10), ClipCombine::Xor);
        c.selectClipRegion(&r);
        fillAll(c, 10, 10);
    });
    EXPECT_EQ(countNonWhite(none), 0);
}

TEST(CanvasClip, RegionIsInDevicePixelsWhateverTheTransform)
{
    QImage image = drawn(60, 60, [](Canvas& c) {
        c.painter().scale(2, 2);
        Region r = Region::rectangle(0, 0, 10, 10);
        c.selectClipRegion(&r);
        c.combineClipRegion(Region::rectangle(0, 0, 6, 6), ClipCombine::Diff);
        // At scale 2 this covers all 60 x 60 pixels, yet the regions keep their unscaled size: 10
        // x 10 less the 6 x 6 corner leaves 64 pixels.
        fillAll(c, 30, 30);
    });
    EXPECT_EQ(inkBox(image), QRect(0, 0, 10, 10));
    EXPECT_EQ(countNonWhite(image), 100 - 36);
}

TEST(CanvasClip, RecordedClipReplaysAtTheScale)
{
    QPicture picture;
    {
        // The canvas lives in its own scope so that recording has ended before the picture is
        // played.
        Canvas c(&picture, 96);
        c.setBrush(clBlack);
        c.fillRect(0, 0, 2, 2);  // the recording's origin stays at (0, 0)
        Region r = Region::rectangle(10, 10, 20, 15);
        c.selectClipRegion(&r);
        c.fillRect(0, 0, 40, 40);
        c.selectClipRegion(nullptr);
        // Lies outside the clip rectangle, so it shows on replay only if the removal of the clip
        // was recorded as well.
        c.fillRect(38, 38, 40, 40);
    }
    for (int scale : {1, 2, 3}) {
        QImage image = test::whiteImage(40 * scale, 40 * scale);
        {
            QPainter p(&image);
            p.scale(scale, scale);
            p.drawPicture(0, 0, picture);
        }
        EXPECT_EQ(countNonWhite(image, QRect(0, 0, 8 * scale, 8 * scale)), 4 * scale * scale) << scale;
        // The area from 8 to 37 leaves out both corner marks and holds just the clipped 10 x 5
        // fill: 50 pixels, or 450 at scale 3. A clip replayed in unscaled pixels would give
        // another count.
        EXPECT_EQ(countNonWhite(image, QRect(8 * scale, 8 * scale, 30 * scale, 30 * scale)), 50 * scale * scale)
            << scale;
        // The box is relative to the copied part, which starts at 8, so the clip's corner at 10
        // appears at 2.
        EXPECT_EQ(inkBox(image.copy(8 * scale, 8 * scale, 20 * scale, 20 * scale)),
                  QRect(2 * scale, 2 * scale, 10 * scale, 5 * scale))
            << scale;
        EXPECT_FALSE(isWhite(image, 39 * scale, 39 * scale)) << scale;
    }
}

// Two ellipses that do not meet leave nothing to draw in: no figure, text or picture
// shows, on an image and in a PDF file alike, and removing the clip draws again.
TEST(CanvasClip, AnEmptyClipDrawsNothingOnEveryDevice)
{
    if (const QString why = pdfRenderingMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const auto draw = [](Canvas& c) {
        const Region none = Region::ellipse(0, 0, 40, 40, c.deviceArea())
                                .combined(Region::ellipse(50, 50, 90, 90, c.deviceArea()), ClipCombine::And);
        c.selectClipRegion(&none);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        c.stretchImage(0, 0, 100, 100, picture);
        c.setBrush(clBlack);
        c.fillRect(0, 0, 100, 100);
        c.ellipse(10, 10, 90, 90);
        c.setFontPixelHeight("IPAGothic", -30, false, false, false, false);
        c.textOut(10, 10, std::string_view("ABC"));
        c.selectClipRegion(nullptr);
        c.fillRect(100, 100, 110, 110);
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(120 / 96.0 * 72, 120 / 96.0 * 72), QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        Canvas canvas(&pdf, 96);
        draw(canvas);
    }
    for (const QImage& page : {drawn(120, 120, draw), renderedPdfPage(path, 96)}) {
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(countNonWhite(page, QRect(0, 0, 100, 100)), 0);
        EXPECT_FALSE(isWhite(page, 105, 105));
    }
}

}  // namespace
}  // namespace pendra
