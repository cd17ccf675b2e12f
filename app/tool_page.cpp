#include "app/tool_page.h"

#include "app/tool_ppi.h"

#include "platform/error.h"
#include "platform/file_io.h"
#include "printing/pdf_printer.h"
#include "printing/simulated_printer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace pendra::tool {

namespace {

void writePng(const QString& path, const QImage& page)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // Quality 85 is zlib's fastest level: a 600 ppi sheet spent most of its time compressing.
    if (!page.save(&png, "PNG", 85))
        throw PendraError(QStringLiteral("%1 × %2 ピクセルの PNG 画像を作れません。").arg(page.width()).arg(page.height()));
    writeFileAtomically(path, png.data());
}

// OUT.png's page n as OUT-n.png.
QString pagePath(const QString& first, int number)
{
    const QFileInfo info(first);
    return info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(number).arg(info.suffix()));
}

// The output's extension, whatever the case of its letters ("a.PNG" is a PNG file).
QString outputSuffix(const PageOptions& options) { return QFileInfo(options.out).suffix().toLower(); }

bool isPdf(const PageOptions& options) { return outputSuffix(options) == QLatin1String("pdf"); }

}  // namespace

bool takePageOption(const QStringList& args, int& i, PageOptions& options, QString& problem)
{
    const QString& a = args[i];
    if (i + 1 >= args.size())
        return false;
    bool ok = true;
    if (a == QLatin1String("-o")) {
        options.out = args[++i];
    } else if (a == QLatin1String("--ppi")) {
        const std::optional<int> ppi = ppiValue(args[++i]);
        ok = ppi.has_value();
        options.ppi = ppi.value_or(options.ppi);
    } else if (a == QLatin1String("--offset")) {
        const QStringList xy = args[++i].split(QLatin1Char(','));
        bool okY = false;
        ok = xy.size() == 2;
        if (ok) {
            options.offsetX = xy[0].toInt(&ok);
            options.offsetY = xy[1].toInt(&okY);
            ok = ok && okY && options.offsetX >= 0 && options.offsetY >= 0;
        }
    } else if (a == QLatin1String("--scale")) {
        // Any whole number: the printing refuses a scale it cannot print with.
        options.scale = args[++i].toInt(&ok);
    } else {
        return false;
    }
    if (!ok)
        problem = a == QLatin1String("--ppi") ? badPpiMessage(args[i]) : QStringLiteral("bad value for %1: %2").arg(a, args[i]);
    return true;
}

QString outputProblem(const PageOptions& options)
{
    if (options.out.isEmpty())
        return QStringLiteral("-o OUT.pdf or OUT.png is needed");
    const QString suffix = outputSuffix(options);
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
        return QStringLiteral("-o must name a .pdf or a .png file: %1").arg(options.out);
    return {};
}

void printToOutput(const PageOptions& options, const std::function<void(Printer&)>& job)
{
    if (isPdf(options)) {
        PdfPrinter printer(options.out, options.ppi, options.offsetX, options.offsetY, options.scale);
        job(printer);
    } else {
        SimulatedPrinter printer(options.ppi, options.offsetX, options.offsetY, options.scale);
        // Each page is written when it is done, the second and later beside the first.
        printer.PageDone = [&](const QImage& page, int number) {
            writePng(number == 1 ? options.out : pagePath(options.out, number), page);
        };
        job(printer);
    }
}

}  // namespace pendra::tool
