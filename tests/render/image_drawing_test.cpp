/*
 * Paints image items onto small in-memory images and turns their pictures, then compares single
 * pixels, sizes and picture classes with what the source bitmap predicts. Most tests start from a
 * pattern whose pixels can be told apart, so a pixel that lands in the wrong place shows up as a
 * wrong colour. The drawing tests put the picture into an item and paint it over a known
 * background, which shows through wherever the item leaves a pixel out. The turning tests work on
 * the picture alone, without a canvas.
 */
#include "document/items.h"
#include "platform/jpeg_image.h"
#include "platform/metafile.h"
#include "raster/picture_transform.h"
#include "render/image_drawing.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::filledImage;
using test::pixelAt;

// A bitmap with a distinct colour per pixel, except that (1, 1) repeats the bottom-right one.
Bitmap patternBitmap(int w, int h, int bits = 24)
{
    Bitmap b(w, h, bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, rgb(10 + 20 * x, 10 + 20 * y, 100));
    // The repeated colour shows that transparency goes by colour and not by position: with the
    // bottom-right corner as the key, (1, 1) must vanish too. Both sides must be at least 2 for
    // that pixel to exist.
    b.setPixel(1, 1, b.pixel(w - 1, h - 1));
    return b;
}

TImageItem imageItem(const Bitmap& bitmap, int left, int top, int width, int height)
{
    TImageItem item;
    item.Picture.setBitmap(bitmap);
    item.Left = left;
    item.Top = top;
    item.Width = width;
    item.Height = height;
    return item;
}

QImage draw(TImageItem& item, int w, int h, Color background = clBlack)
{
    QImage image = filledImage(w, h, background);
    Canvas canvas(&image, 96);
    DrawImageItem(item, canvas);
    // Checked on every draw, since a clip left behind would cut off whatever is painted next on
    // the same canvas.
    EXPECT_FALSE(canvas.hasClip());
    return image;
}

TEST(ImageDrawing, TransparentCornerColourIsReadAtEveryDraw)
{
    TImageItem item = imageItem(patternBitmap(4, 3), 0, 0, 4, 3);
    item.Scan = true;
    item.ScanPos = spRightBottom;
    // In the 4 × 3 pattern this is rgb(70, 50, 100), which (1, 1) shares, so the black background
    // shows at both places.
    const Color corner = item.Picture.bitmap()->pixel(3, 2);
    QImage image = draw(item, 4, 3);
    EXPECT_EQ(pixelAt(image, 3, 2), clBlack);
    EXPECT_EQ(pixelAt(image, 1, 1), clBlack);
    EXPECT_EQ(pixelAt(image, 0, 0), item.Picture.bitmap()->pixel(0, 0));

    // The key is now white, which (1, 1) does not have, so that pixel must be painted in the old
    // corner colour. A key remembered from the first draw would still leave it out.
    item.Picture.bitmap()->setPixel(3, 2, clWhite);  // another corner colour
    image = draw(item, 4, 3);
    EXPECT_EQ(pixelAt(image, 3, 2), clBlack);
    EXPECT_EQ(pixelAt(image, 1, 1), corner);

    // Without Scan the corner is painted like the rest, and the earlier draws must not have left
    // the bitmap itself marked as transparent.
    item.Scan = false;
    image = draw(item, 4, 3);
    EXPECT_EQ(pixelAt(image, 3, 2), clWhite);
    EXPECT_FALSE(item.Picture.bitmap()->transparent());
}

TEST(ImageDrawing, CornersByScanPosition)
{
    const struct {
        TScanPos pos;
        QPoint corner;
    } cases[] = {{spLeftTop, {0, 0}}, {spLeftBottom, {0, 2}}, {spRightTop, {3, 0}}, {spRightBottom, {3, 2}}};
    for (const auto& c : cases) {
        TImageItem item = imageItem(patternBitmap(4, 3), 0, 0, 4, 3);
        item.Scan = true;
        item.ScanPos = c.pos;
        const QImage image = draw(item, 4, 3, clWhite);
        // No pattern pixel is white, as their blue is 100, so the white pixels counted are those
        // left out: the corner alone, or two for the bottom-right colour that (1, 1) repeats.
        EXPECT_EQ(test::countPixels(image, [](Color px) { return px == clWhite; }),
                  c.pos == spRightBottom ? 2 : 1);
        EXPECT_EQ(pixelAt(image, c.corner.x(), c.corner.y()), clWhite) << c.pos;
    }
}

TEST(ImageDrawing, PictureIsStretchedAndClippedToTheOutline)
{
    // One colour throughout, so stretching 2 × 2 to 200 × 100 cannot blend in another and a wrong
    // pixel can only come from the outline.
    Bitmap red(2, 2, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            red.setPixel(x, y, clRed);
    const struct {
        TDrawStyle style;
        Region outline;
    } cases[] = {
        {dsRect, Region::rectangle(10, 10, 210, 110)},
        {dsEllipse, Region::ellipse(10, 10, 210, 110)},
        {dsRound, Region::roundRect(10, 10, 210, 110, 50, 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        TImageItem item = imageItem(red, 10, 10, 200, 100);
        item.DrawStyle = c.style;
        const QImage image = draw(item, 220, 120);
        // Mismatches are counted so that a shifted outline gives one failure, not one for each of
        // the 26400 pixels.
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                wrong += pixelAt(image, x, y) != (c.outline.contains(x, y) ? clRed : clBlack);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageDrawing, RotationsKeepTheItemAndTurnThePicture)
{
    const Bitmap original = patternBitmap(3, 2);
    TImageItem item = imageItem(original, 0, 0, 300, 200);
    TransformPicture(item.Picture, BitmapTransform::RotateClockwise, PictureFormat::Bitmap);
    EXPECT_EQ(item.Picture.width(), 2);
    EXPECT_EQ(item.Picture.height(), 3);
    EXPECT_EQ(item.Picture.bitmap()->pixel(1, 0), original.pixel(0, 0));  // top row became the right column
    // With the turn above these make four quarter turns, which must restore the size and every
    // pixel.
    for (int i = 0; i < 3; ++i)
        TransformPicture(item.Picture, BitmapTransform::RotateClockwise, PictureFormat::Bitmap);
    ASSERT_NE(item.Picture.bitmap(), nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(item.Picture.bitmap()->pixel(x, y), original.pixel(x, y));

    const Picture before = item.Picture;
    // An unknown format code must leave the picture as it was, neither turned nor converted.
    TransformPicture(item.Picture, BitmapTransform::RotateClockwise, PictureFormat(9));  // not a format
    EXPECT_TRUE(item.Picture == before);
}

TEST(ImageDrawing, JpegPicturesIgnoreTransparencyAndStayJpegWhenTurned)
{
    TImageItem item;
    item.Picture.setGraphic(std::make_unique<JpegImage>(patternBitmap(16, 8)));
    item.Width = 16;
    item.Height = 8;
    item.Scan = true;
    const Picture before = item.Picture;
    // A pixel treated as transparent would let the white background through, so a count of zero
    // shows that Scan has no effect here.
    const QImage image = draw(item, 16, 8, clWhite);
    EXPECT_EQ(test::countPixels(image, [](Color px) { return px == clWhite; }), 0);
    EXPECT_TRUE(item.Picture == before);

    item.FormatCode = PictureFormat::Jpeg;
    // The format argument, not the class the picture has, decides the class of the result: this
    // one picture goes from JPEG to bitmap to icon. JPEG is lossy, so sizes and classes are
    // compared, not pixels.
    TransformPicture(item.Picture, BitmapTransform::RotateClockwise, item.FormatCode);
    EXPECT_EQ(item.Picture.className(), "TJPEGImage");
    EXPECT_EQ(item.Picture.width(), 8);
    EXPECT_EQ(item.Picture.height(), 16);
    // An image read from a label file is a bitmap's: its turned picture is a bitmap.
    TransformPicture(item.Picture, BitmapTransform::MirrorLeftRight, PictureFormat::Bitmap);
    EXPECT_EQ(item.Picture.className(), "TBitmap");
    TransformPicture(item.Picture, BitmapTransform::Rotate180, PictureFormat::Icon);
    EXPECT_EQ(item.Picture.className(), "TIcon");
    // Mirroring and a half turn keep the sides, so the width is still the 8 of the quarter turn.
    EXPECT_EQ(item.Picture.width(), 8);
}

TEST(ImageDrawing, TurnedMetafilesStayMetafilesOfTheirKind)
{
    const Bitmap original = patternBitmap(6, 4);
    for (const auto& [format, kind] : {std::pair{PictureFormat::EnhancedMetafile, Metafile::Kind::Enhanced},
                                      {PictureFormat::WindowsMetafile, Metafile::Kind::Windows}}) {
        Picture picture;
        picture.setGraphic(std::make_unique<Metafile>(Metafile::fromBitmap(original, kind)));
        TransformPicture(picture, BitmapTransform::RotateClockwise, format);
        ASSERT_EQ(picture.className(), "TMetafile");
        // The cast relies on the class name asserted just before it.
        EXPECT_EQ(static_cast<const Metafile*>(picture.graphic())->kind(), kind);
        const Bitmap turned = picture.toBitmap();
        // The sizes are asserted first so that the pixel reads below stay inside the bitmap.
        ASSERT_EQ(turned.width(), 4);
        ASSERT_EQ(turned.height(), 6);
        EXPECT_EQ(turned.pixel(3, 0), original.pixel(0, 0));  // the top row became the right column
        // A clockwise turn takes (x, y) to (height - 1 - y, x), so with height 4 the last pixel
        // (5, 3) goes to (0, 5).
        EXPECT_EQ(turned.pixel(0, 5), original.pixel(5, 3));
    }
}

}  // namespace
}  // namespace pendra
