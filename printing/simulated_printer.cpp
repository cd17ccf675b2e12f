/*
 * Runs a print job on one page image at a time: BeginDoc fixes the page's pixel size and opens the
 * first page, NewPage hands over the finished page and opens another, and EndDoc hands over the
 * last. An existing canvas is the sign that a page is open.
 */
#include "printing/simulated_printer.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "printing/print_geometry.h"

namespace pendra {

SimulatedPrinter::SimulatedPrinter(int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale)
    : FixedPrinter(resolution, offsetX, offsetY, scale)
{
}

SimulatedPrinter::~SimulatedPrinter() = default;

Canvas& SimulatedPrinter::BeginDoc(const QString&, SheetSize sheet, int32_t offsetX, int32_t offsetY)
{
    RequirePrintable(resolution_, scale_);
    pageSize_ = PageSurface({resolution_, resolution_, scale_, offsetX, offsetY}, sheet);
    pageNumber_ = 0;
    startPage();
    return *canvas_;
}

void SimulatedPrinter::startPage()
{
    QImage page(pageSize_, QImage::Format_RGB32);
    if (page.isNull())
        throw PendraError(
            QStringLiteral("%1 × %2 ピクセルの印刷ページを作れません。").arg(pageSize_.width()).arg(pageSize_.height()));
    page.fill(Qt::white);
    // The page carries its resolution, so that it is written without a copy to set it on.
    const int dotsPerMetre = qRound(resolution_ / 0.0254);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    // The canvas draws on page_, so it has to go before the image is replaced.
    canvas_.reset();
    page_ = std::move(page);
    canvas_ = std::make_unique<Canvas>(&page_, resolution_);
    ++pageNumber_;
}

Canvas& SimulatedPrinter::NewPage()
{
    if (!canvas_)
        throw PendraError(QStringLiteral("次のページを始められません。"));
    canvas_.reset();
    if (PageDone)
        PageDone(page_, pageNumber_);
    startPage();
    return *canvas_;
}

void SimulatedPrinter::EndDoc()
{
    // Noted before the canvas goes: ending with no page open still counts a job, but hands over no
    // page.
    const bool printing = canvas_ != nullptr;
    canvas_.reset();
    ++jobs_;
    if (printing && PageDone)
        PageDone(page_, pageNumber_);
}

}  // namespace pendra
