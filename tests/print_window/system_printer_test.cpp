// The system's printer: its values come from Qt's print support.
#include "print_window/system_printer.h"

#include <QPageLayout>
#include <gtest/gtest.h>

namespace pendra {
namespace {

TEST(Printer, SystemPrinterOffsetsAreTheUnprintableMarginsInPrinterPixels)
{
    SystemPrinter p;
    ASSERT_NE(p.DialogPrinter(), nullptr);
    EXPECT_GT(p.ResolutionX(), 0);
    EXPECT_GT(p.ResolutionY(), 0);
    EXPECT_EQ(p.Scale(), 100);
    QPrinter& printer = *p.DialogPrinter();
    // Margins chosen by hand do not move the printable area; the printer's own minimum does.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    const QMarginsF least = printer.pageLayout().minimumMargins();
    const double pointsToPixels = printer.resolution() / 72.0;
    const QMarginsF leastPoints = QPageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation(),
                                              least, printer.pageLayout().units())
                                      .marginsPoints();
    EXPECT_NEAR(p.OffsetX(), leastPoints.left() * pointsToPixels, 1.0);
    EXPECT_NEAR(p.OffsetY(), leastPoints.top() * pointsToPixels, 1.0);
    EXPECT_GE(p.OffsetX(), 0);
}

}  // namespace
}  // namespace pendra
