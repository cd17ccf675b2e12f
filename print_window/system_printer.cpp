#include "print_window/system_printer.h"

#include "platform/canvas.h"
#include "platform/error.h"

#include <QPageLayout>
#include <QPrinterInfo>
#include <algorithm>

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

void SystemPrinter::SetPaper(SheetSize sheet)
{
    if (sheet.WidthMm <= 0 || sheet.HeightMm <= 0)
        return;
    const QSizeF portrait(std::min(sheet.WidthMm, sheet.HeightMm), std::max(sheet.WidthMm, sheet.HeightMm));
    printer_.setPageSize(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer_.setPageOrientation(sheet.WidthMm > sheet.HeightMm ? QPageLayout::Landscape : QPageLayout::Portrait);
}

Canvas& SystemPrinter::BeginDoc(const QString& title, SheetSize, int32_t offsetX, int32_t offsetY)
{
    canvas_.reset();
    printer_.setDocName(title);
    // The device covers the whole paper: the offsets place the printable area on it.
    printer_.setFullPage(true);
    canvas_ = OpenSheetCanvas(printer_, printer_.logicalDpiY(), offsetX, offsetY);
    return *canvas_;
}

Canvas& SystemPrinter::NewPage()
{
    if (!canvas_ || !printer_.newPage())
        throw PendraError(QStringLiteral("次のページを始められません。"));
    return *canvas_;
}

void SystemPrinter::EndDoc()
{
    canvas_.reset();
    if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
        throw PendraError(QStringLiteral("印刷できませんでした。"));
}

}  // namespace pendra
