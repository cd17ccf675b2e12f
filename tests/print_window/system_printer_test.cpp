// The system's printer: its values come from Qt's print support and the printer's driver.
#include "print_window/system_printer.h"
#include "printing/printer.h"
#include "private_cups.h"

#include <QPageLayout>
#include <QPageSize>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// CUPS's generic PDF printer leaves 18 points at the sides and 36 at the top and bottom of
// its sheets unprintable. On a queue with that driver the system printer's offsets, which
// place the printable frame of the layout window and every printed position, are those
// margins at the printer's resolution, turned with the paper, whatever margins a user set;
// in whole millimetres they are where the layout window's add dialog starts.
TEST(Printer, SystemPrinterOffsetsAreTheDriversUnprintableMargins)
{
    test::PrivateCups cups;
    if (const QString why = cups.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    SystemPrinter p;
    QPrinter& printer = *p.DialogPrinter();
    printer.setPrinterName(QLatin1String(test::PrivateCups::kQueue));  // as the print dialog chooses it
    ASSERT_EQ(printer.printerName(), QLatin1String(test::PrivateCups::kQueue))
        << "the process asked another CUPS before the test's own started";
    EXPECT_EQ(p.Scale(), 100);
    struct Case {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        double leftPoints, topPoints;
        int32_t leftMm, topMm;
    };
    for (const Case& c : {Case{QPageSize::A4, QPageLayout::Portrait, 18, 36, 6, 12},
                          {QPageSize::A4, QPageLayout::Landscape, 36, 18, 12, 6},
                          {QPageSize::Letter, QPageLayout::Portrait, 18, 36, 6, 12}}) {
        SCOPED_TRACE(QPageSize(c.paper).name().toStdString() + (c.orientation ? " landscape" : " portrait"));
        printer.setPageSize(QPageSize(c.paper));
        printer.setPageOrientation(c.orientation);
        printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        ASSERT_GT(p.ResolutionX(), 0);
        ASSERT_GT(p.ResolutionY(), 0);
        EXPECT_NEAR(p.OffsetX(), c.leftPoints / 72 * p.ResolutionX(), 1);
        EXPECT_NEAR(p.OffsetY(), c.topPoints / 72 * p.ResolutionY(), 1);
        EXPECT_EQ(OffsetMm(p.OffsetX(), p.ResolutionX()), c.leftMm);
        EXPECT_EQ(OffsetMm(p.OffsetY(), p.ResolutionY()), c.topMm);
    }
}

}  // namespace
}  // namespace pendra
