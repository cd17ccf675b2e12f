// A real print through CUPS: the layout window's print command on the system's printer,
// the print dialog choosing a queue of a scheduler of the test's own that prints into a
// PDF file, whose page is then looked at.
#include "pdf_pages.h"
#include "print_form_fixture.h"
#include "printing/print_support.h"
#include "private_cups.h"
#include "print_window/system_printer.h"
#include "printing/shape_clip_cases.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace pendra::test {
namespace {

// Five pixels to a millimetre: the sheet's edges and the labels' fall on whole pixels.
constexpr int kPpi = 127;

// The runs of one colour along row `y`: where each begins and how long it is.
std::vector<std::pair<int, int>> runsOf(const QImage& page, int y, QRgb colour)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < page.width(); ++x) {
        if ((page.pixel(x, y) | 0xFF000000u) != (colour | 0xFF000000u))
            continue;
        if (runs.empty() || runs.back().first + runs.back().second != x)
            runs.emplace_back(x, 0);
        ++runs.back().second;
    }
    return runs;
}

TEST_F(PrintFormTest, APrintThroughCupsComesOutOfTheChosenQueueOnTheLayoutsPaperAsTheRasterPageShowsIt)
{
    PrivateCups cups;
    if (const QString why = cups.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    if (const QString why = pdfRenderingMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(QLatin1String(PrivateCups::kQueue)))
        << "the process asked another CUPS before the test's own started";

    open(std::make_unique<SystemPrinter>());
    // An A4 sheet in landscape: three labels of clipped items along its top, and a green
    // 120 mm disc with a 37 mm hole and a navy line 8 label pixels wide where a portrait
    // sheet ends.
    run("mPaperWayHorz");
    const std::vector<PlacedShape> shapes{clipShape(lkRect, 10, 10), clipShape(lkCD, 80, 10),
                                          clipShape(lkEllipse, 150, 10), {lkCD, 160, 80, 120, 37}};
    for (int i = 0; i < 3; ++i)
        dialogs.fileNames.push_back(writeLabel(dir, QStringLiteral("clip%1.vrx").arg(i), *clipLabel(shapes[i].kind)));
    auto disc = makeLabel({lkCD, 120, 120, 37, bfSolid, clLime});
    disc->RecomputePixelSizes(96);
    addLine(*disc, {60, 100}, {100, 100}, clNavy, 8);
    dialogs.fileNames.push_back(writeLabel(dir, QStringLiteral("disc.vrx"), *disc));
    for (const PlacedShape& shape : shapes) {
        add(shape.leftMm, shape.topMm);
        action("mEditLoad")->trigger();
    }

    QString shownPrinters;
    dialogs.dialogActions.push_back([&](QDialog& d) {
        EXPECT_NE(dynamic_cast<QPrintDialog*>(&d), nullptr);
        for (QComboBox* box : d.findChildren<QComboBox*>()) {
            const int queue = box->findText(QLatin1String(PrivateCups::kQueue));
            if (queue < 0)
                continue;
            for (int i = 0; i < box->count(); ++i)
                shownPrinters += box->itemText(i) + QLatin1Char(' ');
            box->setCurrentIndex(queue);
        }
        d.accept();
        return d.result();
    });
    action("mFilePrint")->trigger();
    EXPECT_TRUE(shownPrinters.contains(QLatin1String(PrivateCups::kQueue))) << "the dialog lists no such queue";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();

    // The job is done when its file is a whole PDF.
    QImage page;
    const bool printed = QTest::qWaitFor(
        [&] {
            page = QFile::exists(cups.output()) ? renderedPdfPage(cups.output(), kPpi) : QImage();
            return !page.isNull();
        },
        60000);
    ASSERT_TRUE(printed) << "no page came out: " << cups.log().toStdString();
    EXPECT_TRUE(renderedPdfPage(cups.output(), kPpi, 2).isNull()) << "one page";
    // The landscape job comes out on the paper as a printer takes it in, turned a quarter
    // onto the portrait sheet: turned back, it is A4 in landscape, five pixels to a millimetre.
    if (page.height() > page.width())
        page = page.transformed(QTransform().rotate(90));
    EXPECT_NEAR(page.width(), 1485, 1);
    EXPECT_NEAR(page.height(), 1050, 1);
    EXPECT_EQ(inkOutsideShapes(page, shapes, kPpi, 1.5), "");
    for (const Color c : clipColours())
        EXPECT_FALSE(boundsNear(page, c).isNull()) << "colour " << c;
    // The whole disc, 160 to 280 mm across, its flat green unchanged.
    const QRect green = boundsNear(page, clLime);
    EXPECT_NEAR(green.left(), 800, 1);
    EXPECT_NEAR(green.right() + 1, 1400, 1);
    EXPECT_NEAR(green.top(), 400, 1);
    EXPECT_NEAR(green.bottom() + 1, 1000, 1);
    EXPECT_EQ(boundsWhere(page, [](QRgb p) { return qGreen(p) > 200 && qRed(p) < 60 && p != (rgb(clLime) | 0xFF000000u); }),
              QRect());
    // The hole in the disc's middle: as much green to its left as to its right.
    const int middle = green.center().y();
    const auto ring = runsOf(page, middle, rgb(clLime));
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NEAR(ring[0].second, ring[1].second, 1);
    EXPECT_NEAR(ring[1].first - (ring[0].first + ring[0].second), 185, 1) << "37 mm";
    // The line, 8 label pixels thick (2.1 mm), as thick on paper.
    EXPECT_NEAR(boundsNear(page, clNavy).height(), 11, 1);
}

}  // namespace
}  // namespace pendra::test
