#include "printing/simulated_printer.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "printing/print_geometry.h"

namespace pendra {

namespace {

// Pixels of the largest page: a gigabyte at four bytes a pixel.
constexpr int64_t kMostPagePixels = int64_t{1} << 28;

}  // namespace

SimulatedPrinter::SimulatedPrinter(int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale)
    : FixedPrinter(resolution, offsetX, offsetY, scale)
{
}

SimulatedPrinter::~SimulatedPrinter() = default;

Canvas& SimulatedPrinter::BeginDoc(const QString&, SheetSize sheet, int32_t offsetX, int32_t offsetY)
{
    RequirePrintable(resolution_, scale_);
    const PrintGeometry g{resolution_, resolution_, scale_, offsetX, offsetY};
    const int64_t w = g.SizeX(sheet.WidthMm) - offsetX;
    const int64_t h = g.SizeY(sheet.HeightMm) - offsetY;
    if (w <= 0 || h <= 0)
        throw PendraError(QStringLiteral("印刷できる範囲が用紙の外にあります。"));
    if (w > kMostPagePixels / h)
        throw PendraError(QStringLiteral("%1 × %2 ピクセルの印刷ページは大きすぎます。").arg(w).arg(h));
    QImage page(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (page.isNull())
        throw PendraError(QStringLiteral("%1 × %2 ピクセルの印刷ページを作れません。").arg(w).arg(h));
    page.fill(Qt::white);
    // The page carries its resolution, so that it is written without a copy to set it on.
    const int dotsPerMetre = qRound(resolution_ / 0.0254);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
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
