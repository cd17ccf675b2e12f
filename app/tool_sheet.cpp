// pendra-tool sheet LABEL.vrx --product NAME -o LAYOUT.vpf: a layout of the label on every
// position of a label sheet product, as the print layout window's product command makes
// it: centred on each position in whole millimetres, on the product's paper. The label is
// read at 96 pixels per inch.
#include "app/tool_command.h"
#include "app/tool_products.h"
#include "platform/error.h"
#include "printing/layout_file.h"
#include "printing/pendra_box.h"
#include "printing/product_layout.h"

namespace pendra::tool {
namespace {

const char* const kUsage = "LABEL.vrx --product NAME -o LAYOUT.vpf";

int usage(const QString& problem)
{
    printError(QStringLiteral("sheet: %1\nusage: pendra-tool sheet %2").arg(problem, QLatin1String(kUsage)));
    return 2;
}

int runSheet(const QStringList& args)
{
    QString labelPath, productName, out;
    for (int i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--product") && hasValue)
            productName = args[++i];
        else if (args[i] == QLatin1String("-o") && hasValue)
            out = args[++i];
        else if (labelPath.isEmpty() && !args[i].startsWith(QLatin1Char('-')))
            labelPath = args[i];
        else
            return usage(QStringLiteral("unexpected argument: %1").arg(args[i]));
    }
    if (labelPath.isEmpty())
        return usage(QStringLiteral("a label is needed"));
    if (productName.trimmed().isEmpty())
        return usage(QStringLiteral("--product NAME is needed"));
    if (!IsLayoutFileName(out))
        return usage(QStringLiteral("-o must name a .vpf file: %1").arg(out));

    TPendraBox label;
    label.LoadLabel(labelPath);
    const ProductCatalogue catalogue = loadProducts();
    const LabelProduct& product = productFor(catalogue, productName, label.Label().Kind);
    const ProductPaperKind paper = PaperKindOf(product);
    if (!SheetFits(paper.Sheet, label.PixelsPerInch))
        throw PendraError(unusablePaperMessage(product));
    SaveLayoutFile(out, paper.PaperKind, paper.PaperWay, paper.Sheet, PlaceOnProduct(product, label));
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("sheet", kUsage, "write a layout of a label on every position of a label sheet product", runSheet);

}  // namespace pendra::tool
