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
    const QSize size = PageSurface({resolution_, resolution_, scale_, offsetX, offsetY}, sheet);
    QImage page(size, QImage::Format_RGB32);
    if (page.isNull())
        throw PendraError(QStringLiteral("%1 × %2 ピクセルの印刷ページを作れません。").arg(size.width()).arg(size.height()));
    page.fill(Qt::white);
    canvas_.reset();
    page_ = std::move(page);
    canvas_ = std::make_unique<Canvas>(&page_, resolution_);
    return *canvas_;
}

void SimulatedPrinter::EndDoc()
{
    canvas_.reset();
    ++jobs_;
}

}  // namespace pendra
