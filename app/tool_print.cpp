// pendra-tool print LAYOUT.vpf -o OUT.pdf|OUT.png: the layout printed as the print command
// prints it, to a PDF file or to a raster page, on a printer of the resolution, offsets
// and scale given. The layout's placements are read at 96 pixels per inch.
#include "app/tool_command.h"
#include "app/tool_page.h"
#include "printing/layout_file.h"
#include "printing/layout_printing.h"
#include "printing/printer.h"

#include <QFileInfo>

namespace pendra::tool {
namespace {

const QByteArray kUsage = QByteArray("LAYOUT.vpf ") + kPageUsage;

int usage(const QString& problem)
{
    printError(QStringLiteral("print: %1\nusage: pendra-tool print %2").arg(problem, QString::fromLatin1(kUsage)));
    return 2;
}

int runPrint(const QStringList& args)
{
    QString layoutPath;
    PageOptions page;
    for (int i = 0; i < args.size(); ++i) {
        QString problem;
        if (takePageOption(args, i, page, problem)) {
            if (!problem.isEmpty())
                return usage(problem);
        } else if (layoutPath.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
            layoutPath = args[i];
        } else {
            return usage(QStringLiteral("unexpected argument: %1").arg(args[i]));
        }
    }
    if (layoutPath.isEmpty())
        return usage(QStringLiteral("a layout is needed"));
    if (const QString problem = outputProblem(page); !problem.isEmpty())
        return usage(problem);

    const Layout layout = OpenLayoutFile(layoutPath, 96);
    printToOutput(page, [&](Printer& printer) {
        PrintLayout(printer, layout.Placements, printer.OffsetX(), printer.OffsetY(),
                    QFileInfo(layoutPath).fileName(), layout.Sheet);
    });
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("print", kUsage.constData(), "print a layout to a PDF file or a PNG page (600 ppi unless told)",
                    runPrint);

}  // namespace pendra::tool
