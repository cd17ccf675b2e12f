// Printing of placements on a raster page: positions and sizes in printer pixels at the
// printer's resolution, scale and offsets, the shapes of CD and elliptical labels, images
// through their masks, and what is not printed.
#include "platform/error.h"
#include "platform/sjis.h"
#include "print_support.h"
#include "printing/pdf_printer.h"
#include "printing/print_geometry.h"

#include <QFileInfo>

#include <QImage>
#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::boundsOf;
using test::boundsWhere;
using test::printed;
using test::rgb;

Bitmap solidBitmap(int w, int h, Color c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(toQColor(c));
    return Bitmap::fromImage(image);
}

void addImage(LabelDocument& d, QRect r, const Bitmap& bitmap, TDrawStyle style = dsRect, bool scan = false,
              TScanPos corner = spLeftTop)
{
    auto item = std::make_unique<TImageItem>();
    item->Picture.setBitmap(bitmap);
    item->Left = r.left();
    item->Top = r.top();
    item->Width = r.width();
    item->Height = r.height();
    item->DrawStyle = style;
    item->Scan = scan;
    item->ScanPos = corner;
    d.AppendItem(std::move(item), 0);
}

class LayoutPrinting : public ::testing::Test {
protected:
    std::unique_ptr<TPendraBox> place(const LabelDocument& d, int left, int top) { return test::placement(dir, d, left, top); }
    QTemporaryDir dir;
};

TEST(PrintGeometry, ConvertsInSixtyFourBitsAndTruncates)
{
    const PrintGeometry at600{600, 600, 100, 50, 70};
    EXPECT_EQ(at600.SizeX(10), 236);
    EXPECT_EQ(at600.PosX(10), 186);
    EXPECT_EQ(at600.PosY(10), 166);
    const PrintGeometry halved{600, 600, 50, 50, 0};
    EXPECT_EQ(halved.SizeX(10), 472);
    EXPECT_EQ(halved.PosX(10), 422);
    // 400 mm at 1200 pixels per inch: the product 4.8e9 does not fit 32 bits.
    const PrintGeometry fine{1200, 1200, 100, 0, 0};
    EXPECT_EQ(fine.SizeX(400), 18897);
    EXPECT_EQ(fine.SizeY(420), 19842);
}

TEST_F(LayoutPrinting, PlacesTheLabelAndItsItemsOnWholeMillimetresAtThePrinterResolution)
{
    auto d = test::makeLabel({lkRect, 30, 20, 15, bfSolid, clYellow});
    d->RecomputePixelSizes(96);
    // 40 label pixels at 96 pixels per inch are 10.58 mm, printed at 10 mm.
    test::addLine(*d, {40, 40}, {100, 40}, clBlue, 1);
    const auto placements = test::one(place(*d, 10, 10));
    struct Case {
        int scale, labelX, itemX;
    };
    for (const Case c : {Case{100, 186, 422}, {50, 422, 894}}) {
        const QImage page = printed(placements, {80, 60}, 600, 50, 50, c.scale);
        EXPECT_EQ(boundsOf(page, clYellow).left(), c.labelX) << c.scale;
        EXPECT_EQ(boundsOf(page, clBlue).left(), c.itemX) << c.scale;
        // The label's width: 30 mm are 708 printer pixels at 100 %, twice as many at 50 %.
        const QRect label = boundsOf(page, clYellow) | boundsOf(page, clBlue);
        EXPECT_EQ(label.width(), c.scale == 100 ? 708 : 1417) << c.scale;
    }
}

TEST_F(LayoutPrinting, ALabelWithoutABackgroundPrintsEachItemOnceOnTheMillimetreGrid)
{
    for (const LabelKind kind : {lkRect, lkCD, lkEllipse}) {
        auto d = test::makeLabel({kind, 40, 40, 10, bfNone, clWhite});
        d->RecomputePixelSizes(96);
        // 40 label pixels are 10.58 mm, printed at 10 mm; the screen picture has it at 10.58.
        test::addLine(*d, {40, 20}, {40, 130}, clBlue, 1);
        const QImage page = printed(test::one(place(*d, 0, 0)), {40, 40}, 600);
        const QRect blue = boundsOf(page, clBlue);
        EXPECT_EQ(blue.left(), 236) << int(kind);
        EXPECT_LT(blue.right(), 250) << int(kind) << ": a second line where the screen shows it";
        EXPECT_EQ(boundsWhere(page, [](QRgb p) { return p != 0xFFFFFFFFu && p != (rgb(clBlue) | 0xFF000000u); }), QRect())
            << int(kind);
    }
}

// The runs of pixels other than white along row `y`: where each begins and how long it is.
std::vector<std::pair<int, int>> inkRuns(const QImage& image, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu)
            continue;
        if (runs.empty() || runs.back().first + runs.back().second != x)
            runs.emplace_back(x, 0);
        ++runs.back().second;
    }
    return runs;
}

TEST_F(LayoutPrinting, PenWidthsAndPitchesKeepTheirSizeOnPaper)
{
    // 576 pixels per inch: six printer pixels to a label pixel.
    auto d = test::makeLabel({lkRect, 120, 60, 5, bfNone, clWhite});
    d->RecomputePixelSizes(96);
    test::addLine(*d, {0, 20}, {100, 20}, clBlue, 8);
    auto dotted = std::make_unique<TLineItem>();
    dotted->StartPoint = {0, 60};
    dotted->EndPoint = {200, 60};
    dotted->PenColor = clRed;
    dotted->PenWidth = 1;
    dotted->PenStyle = psDash;
    d->AppendItem(std::move(dotted), 0);
    auto outline = std::make_unique<TShapeItem>();
    outline->Left = 250;
    outline->Top = 20;
    outline->Width = 100;
    outline->Height = 60;
    outline->S_Color = clGreen;
    outline->PenWidth = 4;
    outline->DrawType = dtLine;
    d->AppendItem(std::move(outline), 0);
    auto hollow = std::make_unique<TTextItem>();
    hollow->Text = "I I";
    hollow->FontName = unicodeToSjis(QStringLiteral("IPAGothic"));
    hollow->FontSize = 48;
    hollow->PenWidth = 3;
    hollow->TextPich = 20;
    hollow->S_Color = clNavy;
    hollow->TextStyle = TTextStyles{tsScan};
    hollow->Left = 20;
    hollow->Top = 100;
    d->AppendItem(std::move(hollow), 0);
    auto box = place(*d, 0, 0);
    const QImage screen = box->bitmap().convertToFormat(QImage::Format_RGB32);
    const QImage page = printed(test::one(std::move(box)), {120, 60}, 576);

    // The 8-pixel line is 48 printer pixels thick, the shape's 4-pixel outline 24.
    EXPECT_EQ(boundsOf(page, clBlue).height(), 48);
    const QRect green = boundsOf(page, clGreen);
    ASSERT_FALSE(green.isNull());
    EXPECT_EQ(inkRuns(page.copy(green), green.height() / 2).front().second, 24);
    // A dashed thin pen keeps its dashes, 18 pixels long and 6 apart, six times larger.
    const QRect red = boundsOf(page, clRed);
    ASSERT_FALSE(red.isNull());
    EXPECT_EQ(red.height(), 6);
    const auto dashes = inkRuns(page.copy(red), 3);
    ASSERT_GE(dashes.size(), 3u);
    EXPECT_NEAR(dashes[0].second, 108, 2);
    EXPECT_NEAR(dashes[1].first - dashes[0].first, 144, 2);
    // The hollow text: each stroke of the outline 18 printer pixels thick, and the pitch
    // between the two letters six times as wide as on screen.
    const QRect text = boundsOf(page, clNavy), shown = boundsOf(screen, clNavy);
    ASSERT_FALSE(text.isNull());
    const auto strokes = inkRuns(page.copy(text), text.height() / 2), shownStrokes = inkRuns(screen.copy(shown), shown.height() / 2);
    ASSERT_EQ(strokes.size(), 4u);
    ASSERT_EQ(shownStrokes.size(), 4u);
    for (const auto& stroke : strokes)
        EXPECT_NEAR(stroke.second, 18, 4);
    const int gap = strokes[2].first - strokes[1].first, shownGap = shownStrokes[2].first - shownStrokes[1].first;
    EXPECT_NEAR(gap, shownGap * 6, 12);
}

TEST_F(LayoutPrinting, ALabelAt400MillimetresOfAnA3SheetAt1200PixelsPerInch)
{
    auto d = test::makeLabel({lkRect, 10, 10, 5, bfSolid, clRed});
    test::addLine(*d, {0, 0}, {1, 0}, clRed);
    const auto placements = test::one(place(*d, 400, 280));
    // A page whose device surface starts far inside the sheet keeps the picture small.
    const QImage page = printed(placements, {420, 297}, 1200, 18800, 13000);
    EXPECT_EQ(page.size(), QSize(19842 - 18800, 14031 - 13000));
    EXPECT_EQ(boundsOf(page, clRed), QRect(18897 - 18800, 13228 - 13000, 472, 472));
}

TEST_F(LayoutPrinting, CdLabelPrintsOnlyInItsRingAndAnEllipticImageStaysInsideBoth)
{
    auto d = test::makeLabel({lkCD, 60, 60, 20, bfSolid, clYellow});
    d->RecomputePixelSizes(96);
    const int side = d->LabelWidthPx;  // 227
    // An ellipse-clipped image over the label's left half, then a line across the middle.
    addImage(*d, {0, 0, side / 2, side}, solidBitmap(8, 8, clBlue), dsEllipse);
    test::addLine(*d, {0, side / 2}, {side, side / 2}, clRed, 5);
    const QImage page = printed(test::one(place(*d, 0, 0)), {60, 60}, 300);
    const int s = 708, c = s / 2;  // 60 mm at 300 pixels per inch, and the centre
    EXPECT_EQ(page.pixel(c, c - 50), rgb(clWhite)) << "the hole";
    EXPECT_EQ(page.pixel(4, 4), rgb(clWhite)) << "outside the disc";
    EXPECT_EQ(page.pixel(c + 200, c - 100), rgb(clYellow)) << "the ring";
    // The image's ellipse spans x 0 to 354 (300 dpi, 30 mm); its middle lies in the ring.
    EXPECT_EQ(page.pixel(c / 2, c - 150), rgb(clBlue));
    EXPECT_EQ(page.pixel(c - 10, 60), rgb(clYellow)) << "ring, outside the image's ellipse";
    EXPECT_EQ(page.pixel(c - 30, c - 30), rgb(clWhite)) << "the image is cut by the hole";
    // The later line is still clipped to the ring.
    const QRect line = boundsOf(page, clRed);
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(page.pixel(c, line.center().y()), rgb(clWhite)) << "line in the hole";
    EXPECT_EQ(page.pixel(2, line.center().y()), rgb(clRed)) << "line in the ring";
}

TEST_F(LayoutPrinting, EllipticalLabelIsClippedToItsEllipse)
{
    auto d = test::makeLabel({lkEllipse, 40, 20, 5, bfSolid, clGreen});
    test::addLine(*d, {0, 0}, {1, 0}, clGreen);
    const QImage page = printed(test::one(place(*d, 0, 0)), {40, 20}, 254);
    EXPECT_EQ(page.pixel(200, 100), rgb(clGreen));
    EXPECT_EQ(page.pixel(3, 3), rgb(clWhite));
    EXPECT_EQ(page.pixel(396, 196), rgb(clWhite));
}

TEST_F(LayoutPrinting, UnloadedAndEmptyPlacementsPrintNothing)
{
    test::Placements placements;
    auto added = std::make_unique<TPendraBox>();
    added->SizeLabel(30, 30);
    placements.push_back(std::move(added));
    placements.push_back(place(*test::makeLabel({lkRect, 30, 30, 5, bfSolid, clRed}), 0, 0));
    // A loaded label without items is not printed either, background and all.
    EXPECT_TRUE(placements.back()->PntFlg);
    // With nothing else, no page is printed but the reason is given.
    SimulatedPrinter empty(254, 0, 0);
    EXPECT_THROW(PrintLayout(empty, placements, 0, 0, QStringLiteral("t"), {40, 40}), PendraError);
    EXPECT_EQ(empty.Jobs(), 0);
    // Beside a label with items they leave no trace.
    auto d = test::makeLabel({lkRect, 5, 5, 2, bfSolid, clBlue});
    test::addLine(*d, {0, 0}, {1, 0}, clBlue);
    placements.push_back(place(*d, 35, 35));
    const QImage page = printed(placements, {40, 40}, 254);
    EXPECT_TRUE(boundsOf(page, clRed).isNull());
    EXPECT_EQ(boundsOf(page, clBlue), QRect(350, 350, 50, 50));
}

TEST_F(LayoutPrinting, ThePlacementShowsItsWholeLabelAgainAfterPrinting)
{
    auto d = test::makeLabel({lkRect, 30, 20, 5, bfSolid, clYellow});
    d->RecomputePixelSizes(96);
    test::addLine(*d, {10, 30}, {100, 30}, clBlue, 3);
    const auto placements = test::one(place(*d, 0, 0));
    const QImage before = placements[0]->bitmap().copy();
    printed(placements, {40, 40}, 300);
    EXPECT_EQ(placements[0]->bitmap(), before);
}

TEST_F(LayoutPrinting, TransparentImageLosesItsTopLeftColourWhicheverCornerItNames)
{
    auto d = test::makeLabel({lkRect, 40, 40, 5, bfSolid, clRed});
    d->RecomputePixelSizes(96);
    // Top-left and most pixels green, the bottom-right corner blue, a navy middle.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(toQColor(clGreen));
    picture.setPixel(19, 19, rgb(clBlue));
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x)
            picture.setPixel(x, y, rgb(clNavy));
    addImage(*d, {0, 0, 151, 151}, Bitmap::fromImage(picture), dsRect, true, spRightBottom);
    const QImage page = printed(test::one(place(*d, 0, 0)), {40, 40}, 254);
    EXPECT_TRUE(boundsOf(page, clGreen).isNull());
    EXPECT_FALSE(boundsOf(page, clNavy).isNull());
    EXPECT_FALSE(boundsOf(page, clBlue).isNull());
    // The red background shows through as it is, not combined with the green.
    EXPECT_EQ(page.pixel(50, 50), rgb(clRed));
}

TEST_F(LayoutPrinting, MultiLineTextKeepsItsBoxAndFontAtThePrinterResolution)
{
    auto d = test::makeLabel({lkRect, 60, 30, 5, bfSolid, clWhite});
    d->RecomputePixelSizes(96);
    auto text = std::make_unique<TTextListItem>();
    text->Lines = {"ABCDEFGH", "IJKLMNOP"};
    text->Font.Name = unicodeToSjis(QStringLiteral("ＭＳ Ｐゴシック"));
    text->Font.Color = clBlue;
    text->Left = 0;
    text->Top = 0;
    text->Width = 200;
    text->Height = 80;
    d->AppendItem(std::move(text), 0);
    auto box = place(*d, 0, 0);
    const QRect onScreen = boundsOf(box->bitmap().convertToFormat(QImage::Format_RGB32), clBlue);
    const QImage page = printed(test::one(std::move(box)), {60, 30}, 576);
    const QRect onPaper = boundsOf(page, clBlue);
    ASSERT_FALSE(onScreen.isNull());
    // 576 pixels per inch are six screen pixels to one: both lines in full, six times larger.
    EXPECT_NEAR(onPaper.width(), onScreen.width() * 6, 6 * 4);
    EXPECT_NEAR(onPaper.height(), onScreen.height() * 6, 6 * 4);
}

TEST_F(LayoutPrinting, APdfClipsToTheRingsCurvesNotToItsPixelRows)
{
    // Written as rows, the ring of a 120 mm CD label at 1200 pixels per inch and the clip of
    // each ellipse image inside it would be tens of thousands of rectangles.
    auto d = test::makeLabel({lkCD, 120, 120, 37, bfSolid, clYellow});
    d->RecomputePixelSizes(96);
    for (int i = 0; i < 10; ++i)
        addImage(*d, {20 + 30 * i, 100, 60, 60}, solidBitmap(4, 4, clBlue), dsEllipse);
    const QString path = dir.filePath(QStringLiteral("ring.pdf"));
    PdfPrinter printer(path, 1200);
    PrintLayout(printer, test::one(place(*d, 0, 0)), 0, 0, QStringLiteral("t"), {130, 130});
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_LT(QFileInfo(path).size(), 60 * 1024);
}

TEST_F(LayoutPrinting, AScaleOfZeroOrLessPrintsNothing)
{
    auto d = test::makeLabel({lkRect, 10, 10, 5, bfSolid, clRed});
    test::addLine(*d, {0, 0}, {1, 0}, clRed);
    const auto placements = test::one(place(*d, 0, 0));
    for (int scale : {0, -50}) {
        SimulatedPrinter printer(600, 0, 0, scale);
        EXPECT_THROW(PrintLayout(printer, placements, 0, 0, QStringLiteral("t"), {20, 20}), PendraError) << scale;
        EXPECT_EQ(printer.Jobs(), 0);
        EXPECT_TRUE(printer.Page().isNull());
    }
}

}  // namespace
}  // namespace pendra
