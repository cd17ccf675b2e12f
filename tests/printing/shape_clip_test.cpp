// Pictures and filled shapes clipped to an ellipse or a rounded rectangle print only inside
// the label's shape, wherever they lie, on the raster page and in a PDF file alike.
#include "pdf_pages.h"
#include "print_support.h"
#include "printing/pdf_printer.h"
#include "shape_clip_cases.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

constexpr int kPpi = 100;

enum class Device { RasterPage, PdfFile };

QImage printedOn(Device device, const test::Placements& placements, SheetSize sheet, const QTemporaryDir& dir)
{
    if (device == Device::RasterPage)
        return test::printed(placements, sheet, kPpi);
    const QString path = dir.filePath(QStringLiteral("clip.pdf"));
    PdfPrinter printer(path, kPpi);
    PrintLayout(printer, placements, 0, 0, QStringLiteral("clip"), sheet);
    return test::renderedPdfPage(path, kPpi);
}

TEST(ShapeClip, ClippedItemsLeaveNoInkOutsideTheLabelsShapeOnEveryDevice)
{
    if (const QString why = test::pdfRenderingMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    for (const Device device : {Device::RasterPage, Device::PdfFile}) {
        for (const LabelKind kind : {lkRect, lkCD, lkEllipse}) {
            const std::string where = std::string(device == Device::RasterPage ? "raster page" : "PDF") +
                                      ", label kind " + std::to_string(kind);
            const auto placements = test::one(
                test::placement(dir, *test::clipLabel(kind), test::kClipLabelLeftMm, test::kClipLabelTopMm));
            const QImage page = printedOn(device, placements, {80, 80}, dir);
            ASSERT_FALSE(page.isNull()) << where;
            EXPECT_EQ(test::inkOutsideShapes(page, {test::clipShape(kind)}, kPpi, 1.5), "") << where;
            // What crosses the edge still prints inside.
            for (const Color c : test::clipColours())
                EXPECT_FALSE(test::boundsNear(page, c).isNull()) << where << ", colour " << c;
        }
    }
}

}  // namespace
}  // namespace pendra
