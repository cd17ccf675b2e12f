#include "printing/system_printer.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace pendra {

SystemPrinter::SystemPrinter() : printer_(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution) {}

int32_t SystemPrinter::ResolutionX() const { return printer_.logicalDpiX(); }
int32_t SystemPrinter::ResolutionY() const { return printer_.logicalDpiY(); }

QPoint SystemPrinter::offsets() const
{
    QPageLayout printable = printer_.pageLayout();
    printable.setMargins(printable.minimumMargins());
    return printable.paintRectPixels(printer_.resolution()).topLeft();
}

int32_t SystemPrinter::OffsetX() const { return offsets().x(); }
int32_t SystemPrinter::OffsetY() const { return offsets().y(); }

}  // namespace pendra
