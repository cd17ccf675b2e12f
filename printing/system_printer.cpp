#include "printing/system_printer.h"

#include "platform/canvas.h"
#include "platform/error.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace pendra {

SystemPrinter::SystemPrinter() : printer_(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution) {}

SystemPrinter::~SystemPrinter() = default;

int32_t SystemPrinter::ResolutionX() const { return printer_.logicalDpiX(); }
int32_t SystemPrinter::ResolutionY() const { return printer_.logicalDpiY(); }

QPoint SystemPrinter::offsets() const
{
    const QPageLayout page = printer_.pageLayout();
    QMarginsF least = page.minimumMargins();
    // The driver's margins are those of the paper upright, and Qt keeps them as they are
    // when the page is turned; a landscape page lies on the paper turned a quarter
    // counter-clockwise, so its left edge is the paper's bottom and its top the paper's left.
    if (page.orientation() == QPageLayout::Landscape)
        least = QMarginsF(least.bottom(), least.left(), least.top(), least.right());
    const QPageLayout printable(page.pageSize(), page.orientation(), least, page.units());
    return printable.paintRectPixels(printer_.resolution()).topLeft();
}

int32_t SystemPrinter::OffsetX() const { return offsets().x(); }
int32_t SystemPrinter::OffsetY() const { return offsets().y(); }

Canvas& SystemPrinter::BeginDoc(const QString& title, SheetSize, int32_t offsetX, int32_t offsetY)
{
    // A device takes one painter at a time, so a canvas left from an earlier job has to go before
    // a new one opens.
    canvas_.reset();
    printer_.setDocName(title);
    // The device covers the whole paper: the offsets place the printable area on it.
    printer_.setFullPage(true);
    canvas_ = OpenSheetCanvas(printer_, printer_.logicalDpiY(), offsetX, offsetY);
    return *canvas_;
}

void SystemPrinter::EndDoc()
{
    // Destroying the canvas ends its painting and so finishes the job; the state is read after
    // that.
    canvas_.reset();
    if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
        throw PendraError(QStringLiteral("印刷できませんでした。"));
}

}  // namespace pendra
