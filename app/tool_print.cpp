// pendra-tool print LAYOUT.vpf|LABEL.vrx -o OUT.pdf|OUT.png: a layout printed as the print
// command prints it, or a label on the positions of a label sheet product at the product's
// exact geometry, to a PDF file or to a raster page, on a printer of the resolution,
// offsets and scale given. Labels and the layout's placements are read at 96 pixels per inch.
#include "app/tool_command.h"
#include "app/tool_page.h"
#include "app/tool_products.h"
#include "platform/error.h"
#include "printing/layout_file.h"
#include "printing/layout_printing.h"
#include "printing/printer.h"
#include "printing/product_printing.h"

#include <QFileInfo>

namespace pendra::tool {
namespace {

const QByteArray kUsage = QByteArray("LAYOUT.vpf|LABEL.vrx ") + kPageUsage + " " + kProductUsage;

int usage(const QString& problem)
{
    printError(QStringLiteral("print: %1\nusage: pendra-tool print %2").arg(problem, QString::fromLatin1(kUsage)));
    return 2;
}

// What is wrong with the product options for this input, empty when nothing is.
QString productProblem(bool layout, const ProductOptions& product)
{
    if (!layout && product.name.isEmpty())
        return QStringLiteral("a label is printed on a product: --product NAME is needed");
    if (layout && (product.copies > 0 || product.skip > 0))
        return QStringLiteral("--copies and --skip are for a label on a product, not for a layout");
    if (layout && !product.name.isEmpty() && !product.outlines)
        return QStringLiteral("a layout is printed as it is: --product only names the outlines of --outlines");
    if (product.outlines && product.name.isEmpty())
        return QStringLiteral("--outlines needs --product NAME");
    return {};
}

int runPrint(const QStringList& args)
{
    QString inPath;
    PageOptions page;
    ProductOptions product;
    for (int i = 0; i < args.size(); ++i) {
        QString problem;
        if (takePageOption(args, i, page, problem) || takeProductOption(args, i, product, problem)) {
            if (!problem.isEmpty())
                return usage(problem);
        } else if (inPath.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
            inPath = args[i];
        } else {
            return usage(QStringLiteral("unexpected argument: %1").arg(args[i]));
        }
    }
    if (inPath.isEmpty())
        return usage(QStringLiteral("a layout or a label is needed"));
    if (const QString problem = outputProblem(page); !problem.isEmpty())
        return usage(problem);
    const bool layoutIn = IsLayoutFileName(inPath);
    if (const QString problem = productProblem(layoutIn, product); !problem.isEmpty())
        return usage(problem);

    const QString title = QFileInfo(inPath).fileName();
    if (layoutIn) {
        const Layout layout = OpenLayoutFile(inPath, 96);
        std::function<void(Canvas&, const PrintGeometry&)> outlines;
        ProductCatalogue catalogue;
        if (product.outlines) {
            catalogue = loadProducts();
            const LabelProduct* named = catalogue.find(product.name);
            if (!named)
                throw PendraError(catalogue.Products.empty() ? noProductLibraryMessage() : unknownProductMessage(product.name));
            outlines = [named](Canvas& canvas, const PrintGeometry& geometry) { DrawProductOutlines(canvas, geometry, *named); };
        }
        printToOutput(page, [&](Printer& printer) {
            PrintLayout(printer, layout.Placements, printer.OffsetX(), printer.OffsetY(), title, layout.Sheet, outlines);
        });
        return 0;
    }
    TPendraBox label;
    label.LoadLabel(inPath);
    const ProductCatalogue catalogue = loadProducts();
    const LabelProduct& named = productFor(catalogue, product.name, label.Label().Kind);
    printToOutput(page, [&](Printer& printer) {
        PrintOnProduct(printer, label, named, product.skip, product.copies, product.outlines, title);
    });
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("print", kUsage.constData(),
                    "print a layout, or a label on a label sheet product, to a PDF file or PNG pages (600 ppi unless told)",
                    runPrint);

}  // namespace pendra::tool
