#include "printing/layout_printing.h"

#include "printing/pendra_box.h"
#include "printing/print_geometry.h"
#include "printing/printer.h"

namespace pendra {

void PrintLayout(Printer& printer, const std::vector<std::unique_ptr<TPendraBox>>& placements, int32_t offsetX,
                 int32_t offsetY, const QString& title, SheetSize sheet)
{
    const PrintGeometry geometry{printer.ResolutionX(), printer.ResolutionY(), printer.Scale(), offsetX, offsetY};
    RequirePrintable(std::min(geometry.ResolutionX, geometry.ResolutionY), geometry.Scale);
    Canvas& canvas = printer.BeginDoc(title, sheet, offsetX, offsetY);
    try {
        for (const auto& placement : placements)
            placement->PrintLabel(canvas, geometry);
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

QString untitledJobName() { return QStringLiteral("名称未設定"); }

}  // namespace pendra
