/*
 * Converts printer offsets, refuses values that no page can be made from, and runs a print job
 * from its first page to its end. PrintPages checks the values, begins the job, has the callback
 * draw page after page, and ends the job whether drawing succeeds or throws; PrintPage is its
 * one-page case.
 */
#include "printing/printer.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "printing/print_geometry.h"

#include <algorithm>
#include <limits>

namespace pendra {

int32_t OffsetMm(int32_t offset, int32_t resolution)
{
    if (resolution <= 0)
        return 0;
    // offset × 25.4 / resolution in integers: 100 pixels at 600 per inch are 25400 / 6000, giving
    // 4. A very low resolution can exceed 32 bits, hence the clamp.
    const int64_t mm = int64_t{offset} * 254 / (int64_t{resolution} * 10);
    return static_cast<int32_t>(std::clamp<int64_t>(mm, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void RequirePrintable(int32_t resolution, int32_t scale)
{
    if (scale <= 0)
        throw PendraError(QStringLiteral("プリンタの拡大率 %1% では印刷できません。").arg(scale));
    if (resolution <= 0)
        throw PendraError(QStringLiteral("プリンタの解像度 %1 では印刷できません。").arg(resolution));
}

QSize PageSurface(const PrintGeometry& geometry, SheetSize sheet)
{
    // Pixels of the largest page: a gigabyte at four bytes a pixel.
    constexpr int64_t kMostPagePixels = int64_t{1} << 28;
    // The scale divides here, so callers run RequirePrintable first. 210 mm at 600 per inch and
    // 100 % are 4960 pixels, less the offset.
    const int64_t w = geometry.SizeX(sheet.WidthMm) - geometry.OffsetX;
    const int64_t h = geometry.SizeY(sheet.HeightMm) - geometry.OffsetY;
    if (w <= 0 || h <= 0)
        throw PendraError(QStringLiteral("印刷できる範囲が用紙の外にあります。"));
    // Dividing avoids overflow in w × h. Passing also bounds each side by 2^28, so the casts to
    // int below lose nothing.
    if (w > kMostPagePixels / h)
        throw PendraError(QStringLiteral("%1 × %2 ピクセルの印刷ページは大きすぎます。").arg(w).arg(h));
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

void PrintPage(Printer& printer, const PrintGeometry& geometry, const QString& title, SheetSize sheet,
               const std::function<void(Canvas&)>& draw)
{
    PrintPages(printer, geometry, title, sheet, 1, [&](Canvas& canvas, int) { draw(canvas); });
}

void PrintPages(Printer& printer, const PrintGeometry& geometry, const QString& title, SheetSize sheet, int pages,
                const std::function<void(Canvas&, int page)>& draw)
{
    // The smaller resolution stands for both: if it is positive, so is the other.
    RequirePrintable(std::min(geometry.ResolutionX, geometry.ResolutionY), geometry.Scale);
    // Outside the try, so a job that failed to begin is not ended.
    Canvas* canvas = &printer.BeginDoc(title, sheet, geometry.OffsetX, geometry.OffsetY);
    try {
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                canvas = &printer.NewPage();
            draw(*canvas, page);
        }
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

std::unique_ptr<Canvas> OpenSheetCanvas(QPaintDevice& device, int32_t ppi, int32_t offsetX, int32_t offsetY)
{
    auto canvas = std::make_unique<Canvas>(&device, ppi);
    QPainter& painter = canvas->painter();
    if (!painter.isActive())
        throw PendraError(QStringLiteral("印刷を開始できません。"));
    // The view, unlike the world transform, also moves the clip regions.
    const QRect page(0, 0, device.width(), device.height());
    painter.setViewport(page);
    // The window keeps the viewport's size, so nothing is scaled: with an offset of 100, logical
    // -100 falls on device pixel 0 and logical 0 on 100.
    painter.setWindow(page.translated(-offsetX, -offsetY));
    return canvas;
}

}  // namespace pendra
