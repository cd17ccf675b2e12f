// What a PDF file printed from a layout holds: pictures with their pixels kept, except
// pictures that were JPEG files; a page of the sheet's exact size; font subsets named as
// subsets.
#include "pdf_pages.h"
#include "platform/bitmap_graphic.h"
#include "platform/jpeg_codec.h"
#include "platform/jpeg_image.h"
#include "print_support.h"
#include "platform/sjis.h"
#include "printing/pdf_printer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// The pictures a PDF file holds, masks left out, with their encodings as pdfimages names
// them ("image" is lossless, "jpeg" a JPEG stream).
struct PdfPicture {
    QString encoding;
    QImage pixels;
};

std::vector<PdfPicture> picturesIn(const QString& pdf)
{
    QTemporaryDir dir;
    QProcess list, extract;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("p"))});
    EXPECT_TRUE(list.waitForFinished(30000) && extract.waitForFinished(30000));
    std::vector<PdfPicture> pictures;
    const QStringList lines = QString::fromLatin1(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        // page, num, type, width, height, color, comp, bpc, enc, ...
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() > 8 && columns[2] == QLatin1String("image"))
            pictures.push_back({columns[8], QImage(dir.filePath(QStringLiteral("p-%1.png").arg(columns[1].toInt(), 3, 10,
                                                                                            QLatin1Char('0'))))
                                                .convertToFormat(QImage::Format_RGB32)});
    }
    return pictures;
}

QSet<QRgb> coloursIn(const QImage& page, const QRect& area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(page.pixel(x, y) | 0xFF000000u);
    return colours;
}

class PdfPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString why = test::pdfRenderingMissing(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    // Prints the placements on a PDF page at `ppi` and renders the page back.
    QImage printedPdf(const test::Placements& placements, SheetSize sheet, int ppi)
    {
        PrintLayout(printer(ppi), placements, 0, 0, QStringLiteral("pdf"), sheet);
        return test::renderedPdfPage(pdfPath(), ppi);
    }
    PdfPrinter& printer(int ppi)
    {
        printer_ = std::make_unique<PdfPrinter>(pdfPath(), ppi);
        return *printer_;
    }
    QString pdfPath() const { return dir.filePath(QStringLiteral("page.pdf")); }
    QTemporaryDir dir;
    std::unique_ptr<PdfPrinter> printer_;
};

void addPicture(LabelDocument& d, QRect r, std::unique_ptr<Graphic> graphic)
{
    auto item = std::make_unique<TImageItem>();
    item->Picture.setGraphic(std::move(graphic));
    item->Left = r.left();
    item->Top = r.top();
    item->Width = r.width();
    item->Height = r.height();
    d.AppendItem(std::move(item), 0);
}

TEST_F(PdfPrinting, PicturesKeepTheirPixelsExceptJpegPictures)
{
    // Ten stripes of flat colours, pure green among them.
    const QRgb stripes[] = {qRgb(0, 255, 0), qRgb(255, 0, 0),   qRgb(0, 0, 255),   qRgb(10, 20, 30),   qRgb(250, 240, 0),
                            qRgb(0, 0, 0),   qRgb(128, 64, 32), qRgb(1, 2, 3),     qRgb(200, 200, 201), qRgb(90, 0, 90)};
    QImage picture(10, 4, QImage::Format_RGB32);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y)
            picture.setPixel(x, y, stripes[x]);
    auto d = test::makeLabel({lkRect, 80, 40, 5, bfNone, clWhite});
    d->RecomputePixelSizes(96);
    addPicture(*d, {0, 0, 120, 40}, std::make_unique<BitmapGraphic>(Bitmap::fromImage(picture)));
    // A translucent shape: a one-pixel checkerboard of its colour and of the paper.
    test::addShape(*d, {0, 60, 120, 60}, clNavy);
    static_cast<TShapeItem&>(d->Item(1)).Scan = true;
    QImage photo(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            photo.setPixel(x, y, qRgb(x * 6, y * 6, 128));
    addPicture(*d, {160, 0, 60, 60}, std::make_unique<JpegImage>(encodeJpeg(Bitmap::fromImage(photo))));

    const QImage page = printedPdf(test::one(test::placement(dir, *d, 0, 0)), {80, 40}, 192);
    ASSERT_FALSE(page.isNull());
    // 120 label pixels are 31 mm, 234 pixels at 192 pixels per inch; each stripe 23.
    QSet<QRgb> wanted;
    for (const QRgb c : stripes)
        wanted.insert(c | 0xFF000000u);
    EXPECT_EQ(coloursIn(page, QRect(0, 0, 230, 75)), wanted);
    EXPECT_EQ(page.pixel(5, 5), stripes[0] | 0xFF000000u);
    // The file holds the pictures' own pixels, but for the JPEG picture.
    const std::vector<PdfPicture> pictures = picturesIn(pdfPath());
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].encoding, QStringLiteral("image"));
    EXPECT_EQ(pictures[0].pixels, picture);
    // The translucent shape as the AND of its mask and the OR of its colour.
    for (const int i : {1, 2}) {
        EXPECT_EQ(pictures[i].encoding, QStringLiteral("image"));
        EXPECT_EQ(coloursIn(pictures[i].pixels, pictures[i].pixels.rect()).size(), i == 1 ? 1 : 2);
    }
    EXPECT_EQ(pictures[2].pixels.pixel(0, 0), test::rgb(clNavy) | 0xFF000000u);
    EXPECT_EQ(pictures[3].encoding, QStringLiteral("jpeg"));
}

// The output of a poppler tool run on `pdf`.
QString popplerSays(const char* program, const QString& pdf)
{
    QProcess run;
    run.start(QLatin1String(program), {pdf});
    EXPECT_TRUE(run.waitForFinished(30000)) << program;
    return QString::fromUtf8(run.readAllStandardOutput());
}

TEST_F(PdfPrinting, ThePageIsTheSheetToAThousandthOfAPointAndFontSubsetsCarryTheirTag)
{
    auto d = test::makeLabel({lkRect, 60, 30, 5, bfSolid, clYellow});
    d->RecomputePixelSizes(96);
    test::addText(*d, {10, 10}, QStringLiteral("ラベル Label"));
    auto mincho = std::make_unique<TTextItem>();
    mincho->Text = unicodeToSjis(QStringLiteral("明朝"));
    mincho->FontName = unicodeToSjis(QStringLiteral("ＭＳ 明朝"));
    mincho->FontSize = 12;
    mincho->Top = 50;
    d->AppendItem(std::move(mincho), 0);
    const auto placements = test::one(test::placement(dir, *d, 20, 30));
    const struct {
        SheetSize sheet;
        const char* size;
    } cases[] = {{{210, 297}, "595.276 x 841.89 pts"}, {{297, 210}, "841.89 x 595.276 pts"}, {{100, 148}, "283.465 x 419.528 pts"}};
    for (const auto& c : cases) {
        PrintLayout(printer(100), placements, 0, 0, QStringLiteral("pdf"), c.sheet);
        EXPECT_TRUE(popplerSays("pdfinfo", pdfPath()).contains(QLatin1String(c.size))) << popplerSays("pdfinfo", pdfPath()).toStdString();
    }
    // name, type, encoding, emb, sub, uni, object number, generation, after two lines of heading.
    const QStringList fonts = popplerSays("pdffonts", pdfPath()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(fonts.size(), 2) << fonts.join('\n').toStdString();
    static const QRegularExpression tagged(QStringLiteral("^[A-Z]{6}\\+IPA"));
    for (const QString& font : fonts) {
        const QStringList columns = font.simplified().split(QLatin1Char(' '));
        ASSERT_GE(columns.size(), 8);
        EXPECT_TRUE(tagged.match(columns[0]).hasMatch()) << font.toStdString();
        EXPECT_EQ(columns[columns.size() - 4], QStringLiteral("yes")) << "a subset: " << font.toStdString();
    }
    // The page still shows the label where the raster page does.
    const QImage back = test::renderedPdfPage(pdfPath(), 100);
    const QImage raster = test::printed(placements, {100, 148}, 100);
    EXPECT_EQ(test::boundsOf(back, clYellow), test::boundsOf(raster, clYellow));
}

}  // namespace
}  // namespace pendra
