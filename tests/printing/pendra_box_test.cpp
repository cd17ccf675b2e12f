// The label preview box: its fresh values, loading label files, clearing, sizing and
// moving, and copying.
#include "label_files.h"
#include "platform/error.h"
#include "printing/pendra_box.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::LabelParams;

// The colour of a blank bitmap. qRgb gives full alpha, and QImage::pixel reports full alpha for an
// image without an alpha channel, so the two can be compared as whole values.
QRgb white() { return qRgb(255, 255, 255); }

// Compares each pixel exactly, so a blended edge pixel does not count. A result equal to width
// times height therefore proves that the whole image has the one colour.
int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Turns the outcome of a load into text: an empty string when nothing was thrown, otherwise the
// message meant for the user. Only PendraError is caught, so any other exception still fails the
// calling test.
QString loadError(TPendraBox& box, const QString& path)
{
    try {
        box.LoadLabel(path);
    } catch (const PendraError& e) {
        return e.userMessage();
    }
    return {};
}

// GoogleTest builds a new fixture for each test, so each gets its own temporary folder, which
// QTemporaryDir removes with its contents afterwards. Tests can reuse file names without meeting
// each other's files.
class PendraBoxTest : public ::testing::Test {
protected:
    QString write(const QString& name, const LabelDocument& d) { return test::writeLabel(dir, name, d); }
    QTemporaryDir dir;
};

TEST(PendraBox, StartsAsASmallEmptyRectangle)
{
    TPendraBox box;
    // The fresh millimetre sizes agree with the pixel sizes truncated, not the other way round:
    // 105 px at 96 per inch is 27.78 mm, giving 27, and 140 px is 37.04 mm, giving 37. Converting
    // 27 mm forward would give 102 px, not 105.
    EXPECT_EQ(box.TrueWidth(), 27);
    EXPECT_EQ(box.TrueHeight(), 27);
    EXPECT_EQ(box.TrueSize(), 37);
    EXPECT_EQ(box.PixelsPerInch, 96);
    EXPECT_EQ(box.ZoomSize(), 100);
    EXPECT_EQ(box.Width(), 105);
    EXPECT_EQ(box.Height(), 105);
    EXPECT_EQ(box.Label().InnerDiameterPx, 140);
    EXPECT_EQ(box.bitmap().size(), QSize(105, 105));
    EXPECT_EQ(box.Label().Kind, lkRect);
    EXPECT_EQ(box.Label().BackFill, bfNone);
    EXPECT_EQ(box.Label().ItemCount(), 0);
    EXPECT_EQ(box.Color, clBtnFace);
    EXPECT_TRUE(box.FileName.isEmpty());
    EXPECT_EQ(box.TrueLeft, 0);
    EXPECT_EQ(box.TrueTop, 0);
    EXPECT_FALSE(box.PntFlg);
    EXPECT_FALSE(box.Printable());
}

TEST(PendraBox, ZoomOfZeroOrLessIsStoredAsOne)
{
    TPendraBox box;
    for (const auto& [given, stored] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {150, 150}}) {
        box.SetZoomSize(given);
        EXPECT_EQ(box.ZoomSize(), stored) << given;
    }
}

TEST_F(PendraBoxTest, LoadsKindSizesItemsAndBackground)
{
    auto d = test::makeLabel({lkCD, 120, 120, 37, bfSolid, clRed});
    test::addLine(*d, {10, 200}, {300, 200}, clBlue, 3);
    test::addShape(*d, {200, 40, 60, 50}, clGreen);
    const QString path = write(QStringLiteral("cd.vrx"), *d);

    TPendraBox box;
    box.TrueLeft = 7;
    // The pixel position that belongs to 7 mm at 96 per inch (26.46). Both are set before the
    // load, so the checks below show that loading replaces the label but not the place of the box.
    box.Left = 26;
    box.LoadLabel(path);
    EXPECT_EQ(box.Label().Kind, lkCD);
    EXPECT_EQ(box.TrueWidth(), 120);
    EXPECT_EQ(box.TrueSize(), 37);
    // Millimetres become pixels by rounding: 120 × 96 / 25.4 is 453.54, so 454. The inner size of
    // 37 mm is 139.84 and becomes 140.
    EXPECT_EQ(box.Width(), 454);
    EXPECT_EQ(box.bitmap().size(), QSize(454, 454));
    EXPECT_EQ(box.Label().InnerDiameterPx, 140);
    ASSERT_EQ(box.Label().ItemCount(), 2);
    EXPECT_EQ(box.Label().Header(1).Kind, ikShape);
    EXPECT_TRUE(box.PntFlg);
    EXPECT_TRUE(box.Printable());
    EXPECT_TRUE(box.FileName.isEmpty()) << "loading does not name the box";
    EXPECT_EQ(box.TrueLeft, 7);
    EXPECT_EQ(box.Left, 26);
    // The background over the whole bitmap, the items on it.
    const QImage& b = box.bitmap();
    // The point lies in the corner, outside the disc of a CD label, so red here means that the
    // background is not clipped to the label's shape.
    EXPECT_EQ(b.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(b.pixel(100, 200), qRgb(0, 0, 255));
    EXPECT_EQ(b.pixel(230, 60), qRgb(0, 128, 0));
}

TEST_F(PendraBoxTest, ItemsAreDrawnWhateverTheirLayer)
{
    auto d = test::makeLabel({});
    d->Layers.push_back(Layer{"hidden", false});
    // The line goes on the layer just added with its flag false. Its black pixel must still
    // appear, because the preview does not leave out items by layer.
    test::addLine(*d, {0, 10}, {100, 10}, clBlack, 1, 1);
    TPendraBox box;
    box.LoadLabel(write(QStringLiteral("layers.vrx"), *d));
    EXPECT_EQ(box.bitmap().pixel(50, 10), qRgb(0, 0, 0));
}

TEST_F(PendraBoxTest, AFileWithoutItemsLoadsItsBackgroundButIsNotPrintable)
{
    TPendraBox box;
    box.LoadLabel(write(QStringLiteral("empty.vrx"), *test::makeLabel({lkRect, 40, 30, 15, bfSolid, clYellow})));
    EXPECT_EQ(box.Label().ItemCount(), 0);
    EXPECT_EQ(box.bitmap().size(), QSize(151, 113));
    // 40 mm is 151.18 px and 30 mm is 113.39 px. Every one of the 151 × 113 pixels must be yellow,
    // so no outline or unfilled margin may be left in the bitmap.
    EXPECT_EQ(pixelsOf(box.bitmap(), qRgb(255, 255, 0)), 151 * 113);
    EXPECT_TRUE(box.PntFlg);
    // A successful load sets PntFlg even when the file holds no items, whereas Printable also
    // needs an item. The two must not be used in place of each other.
    EXPECT_FALSE(box.Printable());
}

TEST_F(PendraBoxTest, OnlyTheLabelExtensionAsWrittenIsRead)
{
    auto d = test::makeLabel({});
    test::addLine(*d, {0, 0}, {10, 10});
    TPendraBox box;
    // All three names get the same content, which would load under .vrx, so the name alone causes
    // the refusal. The comparison is case-sensitive, and a name with no extension is refused too.
    for (const QString& name : {QStringLiteral("capital.VRX"), QStringLiteral("old.vrf"), QStringLiteral("none")}) {
        EXPECT_EQ(loadError(box, write(name, *d)), QStringLiteral("このファイルには対応していません")) << name.toStdString();
        EXPECT_FALSE(box.PntFlg);
        EXPECT_EQ(box.Label().ItemCount(), 0);
        EXPECT_EQ(box.Width(), 105);
    }
}

TEST_F(PendraBoxTest, AFileThatFailsLeavesTheBoxAsItWas)
{
    auto first = test::makeLabel({lkEllipse, 30, 20, 15, bfSolid, clAqua});
    test::addLine(*first, {0, 5}, {50, 5});
    TPendraBox box;
    box.LoadLabel(write(QStringLiteral("first.vrx"), *first));
    // A deep copy, so the later comparison is against pixels that no drawing into the box can
    // reach.
    const QImage before = box.bitmap().copy();

    auto second = test::makeLabel({lkRect, 50, 50});
    test::addLine(*second, {0, 0}, {10, 10});
    test::addLine(*second, {0, 0}, {20, 10});
    // The cut falls after the header and the first item, so the reader fails with part of a label
    // already read. A load that filled the box as it went would show the new kind or size here.
    QByteArray cut = WriteLabelFile(*second);
    cut.chop(30);  // into the second line
    const QString damaged = dir.filePath(QStringLiteral("damaged.vrx"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cut);
    f.close();
    // 5000 mm is 18898 px, so the bitmap would need about 357 million pixels. This file is
    // complete, and it is the size that makes the load fail.
    auto huge = test::makeLabel({lkRect, 5000, 5000});

    for (const QString& path : {damaged, dir.filePath(QStringLiteral("missing.vrx")),
                                write(QStringLiteral("huge.vrx"), *huge)}) {
        EXPECT_FALSE(loadError(box, path).isEmpty()) << path.toStdString();
        EXPECT_EQ(box.Label().Kind, lkEllipse);
        EXPECT_EQ(box.Label().ItemCount(), 1);
        EXPECT_EQ(box.TrueWidth(), 30);
        EXPECT_TRUE(box.PntFlg);
        EXPECT_EQ(box.bitmap(), before);
    }
}

TEST_F(PendraBoxTest, ASecondLabelLeavesNoTraceOfTheFirst)
{
    auto first = test::makeLabel({lkRect, 30, 30, 15, bfSolid, clNavy});
    test::addShape(*first, {10, 10, 80, 80}, clRed);
    auto second = test::makeLabel({lkRect, 30, 30});
    test::addLine(*second, {5, 50}, {100, 50}, clGreen, 2);
    const QString secondPath = write(QStringLiteral("second.vrx"), *second);

    TPendraBox box;
    box.LoadLabel(write(QStringLiteral("first.vrx"), *first));
    box.LoadLabel(secondPath);
    TPendraBox fresh;
    fresh.LoadLabel(secondPath);
    EXPECT_EQ(box.Label().ItemCount(), 1);
    EXPECT_EQ(box.Label().BackFill, bfNone);
    EXPECT_EQ(box.bitmap(), fresh.bitmap());
    // The label is 113 px square, 12769 pixels in all. The green line, about 95 px long and 2 px
    // wide, covers roughly 190 of them, so the allowance of 300 leaves no room for the first
    // label's navy or red.
    EXPECT_GT(pixelsOf(box.bitmap(), white()), 113 * 113 - 300);
}

TEST_F(PendraBoxTest, ClearingKeepsKindSizePositionAndBackground)
{
    auto d = test::makeLabel({lkCD, 60, 60, 20, bfSolid, clRed});
    test::addLine(*d, {0, 0}, {100, 100});
    TPendraBox box;
    box.LoadLabel(write(QStringLiteral("cd.vrx"), *d));
    box.MoveTo(12, 34);
    box.ClearLabel();
    EXPECT_EQ(box.Label().ItemCount(), 0);
    EXPECT_FALSE(box.PntFlg);
    // The bitmap turns entirely white although the label still records its solid background, as
    // checked below. Clearing drops the items and the picture, not the settings.
    EXPECT_EQ(pixelsOf(box.bitmap(), white()), box.Width() * box.Height());
    EXPECT_EQ(box.Label().Kind, lkCD);
    EXPECT_EQ(box.TrueWidth(), 60);
    EXPECT_EQ(box.TrueSize(), 20);
    EXPECT_EQ(box.Label().BackFill, bfSolid);
    EXPECT_EQ(box.TrueLeft, 12);
    EXPECT_EQ(box.TrueTop, 34);
}

TEST(PendraBox, SizingAndMovingConvertAtTheBoxResolution)
{
    TPendraBox box;
    box.SizeLabel(100, 50);
    EXPECT_EQ(box.TrueWidth(), 100);
    EXPECT_EQ(box.TrueHeight(), 50);
    EXPECT_EQ(box.bitmap().size(), QSize(378, 189));
    EXPECT_EQ(pixelsOf(box.bitmap(), white()), 378 * 189);

    // A size with more pixels than can be held changes nothing.
    for (const auto& [w, h] : {std::pair{32767, 32767}, {0, 10}, {10, -1}, {2'000'000'000, 2'000'000'000}})
        EXPECT_THROW(box.SizeLabel(w, h), PendraError) << w << " × " << h;
    // The last valid size, 100 × 50 mm, must survive all four refusals. The largest pair would be
    // over 7.5 billion pixels a side, beyond a 32-bit int, so the size has to be checked before it
    // is narrowed.
    EXPECT_EQ(box.bitmap().size(), QSize(378, 189));

    box.MoveTo(10, 12);
    // MoveTo takes millimetres and rounds: 10 mm is 37.80 px, giving 38, and 12 mm is 45.35 px,
    // giving 45.
    EXPECT_EQ(box.Left, 38);
    EXPECT_EQ(box.Top, 45);
    // Pixels back to whole millimetres, truncated: 43 px is 11.38 mm.
    box.MoveToPixels(box.Left + 5, box.Top + 5);
    // The pixel position stays exactly as given and is not snapped to the truncated millimetres;
    // 11 mm would be 42 px.
    EXPECT_EQ(box.Left, 43);
    EXPECT_EQ(box.TrueLeft, 11);
    EXPECT_EQ(box.TrueTop, 13);

    // The resolution is read at the time of the move. At 254 pixels per inch a millimetre is
    // exactly 10 px, so 10 mm gives 100.
    box.PixelsPerInch = 254;
    box.MoveTo(10, 0);
    EXPECT_EQ(box.Left, 100);
}

TEST_F(PendraBoxTest, AssignCopiesItemsIndependentlyWithBitmapAndPosition)
{
    auto d = test::makeLabel({lkRect, 40, 40, 15, bfSolid, clSilver});
    test::addLine(*d, {0, 20}, {140, 20}, clRed, 2);
    test::addShape(*d, {20, 40, 50, 40}, clBlue);
    test::addText(*d, {10, 100}, QStringLiteral("見本"));
    TPendraBox source;
    source.LoadLabel(write(QStringLiteral("three.vrx"), *d));
    source.MoveTo(25, 40);
    // Name, colour and zoom are moved away from their fresh values, so a field that Assign forgot
    // would show up as a difference.
    source.FileName = QStringLiteral("three.vrx");
    source.Color = clRed;
    source.SetZoomSize(150);

    TPendraBox copy;
    copy.Assign(source);
    ASSERT_EQ(copy.Label().ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.Label().Header(i), source.Label().Header(i));
        EXPECT_TRUE(SameItem(copy.Label().Item(i), source.Label().Item(i))) << i;
        // Equal content at different addresses: the copy owns its items, so editing or destroying
        // one box cannot affect the other.
        EXPECT_NE(&copy.Label().Item(i), &source.Label().Item(i));
    }
    EXPECT_EQ(copy.bitmap(), source.bitmap());
    EXPECT_EQ(copy.TrueLeft, 25);
    EXPECT_EQ(copy.TrueTop, 40);
    EXPECT_EQ(copy.Left, source.Left);
    EXPECT_EQ(copy.Top, source.Top);
    EXPECT_EQ(copy.TrueWidth(), 40);
    EXPECT_EQ(copy.Label().BackColor1, clSilver);
    EXPECT_EQ(copy.FileName, source.FileName);
    EXPECT_EQ(copy.Color, clRed);
    EXPECT_EQ(copy.ZoomSize(), 150);
    EXPECT_TRUE(copy.PntFlg);

    // Changing the copy leaves the source alone.
    copy.Label().ItemAs<TLineItem>(0).PenColor = clGreen;
    // Changing an item does not redraw the bitmap by itself; the green pixel checked below depends
    // on this call.
    copy.RenderLabel();
    EXPECT_EQ(source.Label().ItemAs<TLineItem>(0).PenColor, clRed);
    EXPECT_EQ(source.bitmap().pixel(70, 20), qRgb(255, 0, 0));
    EXPECT_EQ(copy.bitmap().pixel(70, 20), qRgb(0, 128, 0));
}

}  // namespace
}  // namespace pendra
