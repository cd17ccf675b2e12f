// pendra-tool print LAYOUT.vpf -o OUT.pdf|OUT.png: the layout printed as the print command
// prints it, to a PDF file or to a raster page, on a printer of the resolution, offsets
// and scale given. The layout's placements are read at 96 pixels per inch.
#include "app/tool_command.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "printing/layout_file.h"
#include "printing/layout_printing.h"
#include "printing/pdf_printer.h"
#include "printing/simulated_printer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace pendra::tool {
namespace {

constexpr const char* kUsage = "LAYOUT.vpf -o OUT.pdf|OUT.png [--ppi N] [--offset X,Y] [--scale PERCENT]";

int usage(const QString& problem)
{
    printError(QStringLiteral("print: %1\nusage: pendra-tool print %2").arg(problem, QLatin1String(kUsage)));
    return 2;
}

void writePng(const QString& path, QImage page, int ppi)
{
    const int dotsPerMetre = qRound(ppi / 0.0254);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!page.save(&png, "PNG", 85))
        throw PendraError(QStringLiteral("%1 × %2 ピクセルの PNG 画像を作れません。").arg(page.width()).arg(page.height()));
    writeFileAtomically(path, png.data());
}

int runPrint(const QStringList& args)
{
    QString layoutPath, out;
    int ppi = 600, offsetX = 0, offsetY = 0, scale = 100;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("-o") && hasValue) {
            out = args[++i];
        } else if (a == QLatin1String("--ppi") && hasValue) {
            ppi = args[++i].toInt(&ok);
            ok = ok && ppi >= 1 && ppi <= 9600;
        } else if (a == QLatin1String("--offset") && hasValue) {
            const QStringList xy = args[++i].split(QLatin1Char(','));
            bool okY = false;
            ok = xy.size() == 2;
            if (ok) {
                offsetX = xy[0].toInt(&ok);
                offsetY = xy[1].toInt(&okY);
                ok = ok && okY && offsetX >= 0 && offsetY >= 0;
            }
        } else if (a == QLatin1String("--scale") && hasValue) {
            // Any whole number: the printing refuses a scale it cannot print with.
            scale = args[++i].toInt(&ok);
        } else if (layoutPath.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
            layoutPath = a;
        } else {
            return usage(QStringLiteral("unexpected argument: %1").arg(a));
        }
        if (!ok)
            return usage(QStringLiteral("bad value for %1: %2").arg(a, args[i]));
    }
    if (layoutPath.isEmpty() || out.isEmpty())
        return usage(QStringLiteral("a layout and -o OUT.pdf or OUT.png are needed"));
    const QString suffix = QFileInfo(out).suffix();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
        return usage(QStringLiteral("-o must name a .pdf or a .png file: %1").arg(out));

    const Layout layout = OpenLayoutFile(layoutPath, 96);
    const QString title = QFileInfo(layoutPath).fileName();
    if (suffix == QLatin1String("pdf")) {
        PdfPrinter printer(out, ppi, offsetX, offsetY, scale);
        PrintLayout(printer, layout.Placements, offsetX, offsetY, title, layout.Sheet);
    } else {
        SimulatedPrinter printer(ppi, offsetX, offsetY, scale);
        PrintLayout(printer, layout.Placements, offsetX, offsetY, title, layout.Sheet);
        writePng(out, printer.Page(), ppi);
    }
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("print", kUsage, "print a layout to a PDF file or a PNG page (600 ppi unless told)", runPrint);

}  // namespace pendra::tool
