// The vertical forms of a vertical-variant face in multi-line texts: taken from the face at
// every size, on every device a label is drawn on.
#include "document/items.h"
#include "render/picture_recording.h"
#include "render/text_list_drawing.h"
#include "render_test_support.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::filledImage;
using test::sjis;

// The em sizes at which guessing the forms from the glyphs' boxes went wrong, among others;
// 16 pixels is 12 points.
constexpr int kSizes[] = {16, 24, 32, 41, 71, 72, 100};
const char* const kCharacters[] = {"ー", "（"};
constexpr int kColumnWidth = 240, kRowHeight = 140;

// A page of one-character vertical texts in "@IPAMincho": a row per character, a column
// per size, each text in its own cell.
void drawPage(Canvas& canvas, bool bold = false)
{
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < int(std::size(kSizes)); ++column) {
            TTextListItem item;
            item.Lines = {sjis(kCharacters[row])};
            item.Font.Name = "@IPAMincho";
            item.Font.Height = -kSizes[column];
            item.Font.Color = clBlack;
            if (bold)  // the face has no bold: its outlines are widened
                item.Font.Style = {fsBold};
            item.Vertical = true;
            item.Left = column * kColumnWidth + 10;
            item.Top = row * kRowHeight + 10;
            item.Width = kColumnWidth - 20;
            item.Height = kRowHeight - 20;
            DrawTextListItem(item, canvas);
        }
}

const QSize kPage(kColumnWidth * int(std::size(kSizes)), 2 * kRowHeight);

QImage drawnOnImage(bool bold = false)
{
    QImage image = filledImage(kPage.width(), kPage.height());
    Canvas canvas(&image, 96);
    drawPage(canvas, bold);
    return image;
}

// Recorded as the editor's label picture, replayed onto `device`.
void replayOnto(QPaintDevice& device)
{
    PictureRecording recording;
    recording.reset(kPage.width(), kPage.height(), 96);
    {
        Canvas canvas(&recording, 96);
        drawPage(canvas);
    }
    QPainter painter(&device);
    recording.play(painter);
}

QImage replayedOnImage()
{
    QImage image = filledImage(kPage.width(), kPage.height());
    replayOnto(image);
    return image;
}

// A PDF page of the same size at 96 pixels per inch, drawn on by `draw` and read back as
// an image through poppler.
QImage throughPdf(const std::function<void(QPdfWriter&)>& draw)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(kPage.width() * 25.4 / 96, kPage.height() * 25.4 / 96),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        draw(writer);
    }
    QProcess poppler;
    poppler.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                              QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                              QStringLiteral("no"), QStringLiteral("-singlefile"), pdf,
                                              dir.filePath(QStringLiteral("back"))});
    EXPECT_TRUE(poppler.waitForFinished(60000));
    EXPECT_EQ(poppler.exitCode(), 0) << poppler.readAllStandardError().toStdString();
    return QImage(dir.filePath(QStringLiteral("back.png"))).convertToFormat(QImage::Format_RGB32);
}

// The bar of "ー" stands along the column; the bracket "（" lies across it and opens
// downward, its ends lower than its middle.
void expectVerticalForms(const QImage& page, const char* device)
{
    ASSERT_FALSE(page.isNull()) << device;
    for (int column = 0; column < int(std::size(kSizes)); ++column) {
        SCOPED_TRACE(testing::Message() << device << ", " << kSizes[column] << " px");
        const QRect barCell(column * kColumnWidth, 0, kColumnWidth, kRowHeight);
        const QRect bar = test::inkBox(page, clWhite, barCell);
        ASSERT_FALSE(bar.isNull());
        EXPECT_GT(bar.height(), 3 * bar.width());

        const QRect bracketCell = barCell.translated(0, kRowHeight);
        const QRect bracket = test::inkBox(page, clWhite, bracketCell);
        ASSERT_FALSE(bracket.isNull());
        EXPECT_GT(bracket.width(), 2 * bracket.height());
        auto firstInkRow = [&](int x) {
            for (int y = bracket.top(); y <= bracket.bottom(); ++y)
                if (test::pixelAt(page, x, y) != clWhite)
                    return y;
            return bracket.bottom() + 1;
        };
        const int middle = firstInkRow(bracket.center().x());
        EXPECT_LT(middle, firstInkRow(bracket.left()));
        EXPECT_LT(middle, firstInkRow(bracket.right()));
    }
}

TEST(VerticalForms, TheFacesOwnFormsShowAtEverySizeOnEveryDevice)
{
    expectVerticalForms(drawnOnImage(), "image");
    expectVerticalForms(drawnOnImage(true), "image, bold");
    expectVerticalForms(replayedOnImage(), "label picture");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (Debian poppler-utils) is not installed";
    expectVerticalForms(throughPdf([](QPdfWriter& writer) {
                            Canvas canvas(&writer, 96);
                            drawPage(canvas);
                        }),
                        "PDF");
    expectVerticalForms(throughPdf([](QPdfWriter& writer) { replayOnto(writer); }), "label picture on PDF");
}

}  // namespace
}  // namespace pendra
