/*
 * Prints a layout as a single page: one geometry is made from the printer's resolution and scale
 * and the given offsets, and both the placements and the optional overlay draw with it. A layout
 * without anything printable is refused before the page is begun.
 */
#include "printing/layout_printing.h"

#include "platform/error.h"
#include "printing/pendra_box.h"
#include "printing/print_geometry.h"
#include "printing/printer.h"

#include <algorithm>

namespace pendra {

void PrintLayout(Printer& printer, const std::vector<std::unique_ptr<TPendraBox>>& placements, int32_t offsetX,
                 int32_t offsetY, const QString& title, SheetSize sheet,
                 const std::function<void(Canvas&, const PrintGeometry&)>& over)
{
    const PrintGeometry geometry{printer.ResolutionX(), printer.ResolutionY(), printer.Scale(), offsetX, offsetY};
    // A blank page would say nothing of why.
    if (!AnyPrintable(placements))
        throw PendraError(nothingToPrintMessage());
    PrintPage(printer, geometry, title, sheet, [&](Canvas& canvas) {
        // List order is drawing order, so where placements overlap the later one is drawn last,
        // and the overlay comes after them all.
        for (const auto& placement : placements)
            placement->PrintLabel(canvas, geometry);
        if (over)
            over(canvas, geometry);
    });
}

QString untitledJobName() { return QStringLiteral("名称未設定"); }

bool AnyPrintable(const std::vector<std::unique_ptr<TPendraBox>>& placements)
{
    // False for an empty list too, so a layout without placements is refused as well.
    return std::any_of(placements.begin(), placements.end(), [](const auto& p) { return p->Printable(); });
}

QString nothingToPrintMessage()
{
    return QStringLiteral("印刷するラベルデータがありません。\r\nアイテムのあるラベルデータを読み込んでください。");
}

}  // namespace pendra
