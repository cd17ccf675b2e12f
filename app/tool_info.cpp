// pendra-tool info FILE [options]: prints a file of the system as JSON, chosen by the
// file's extension (compared exactly as written).
#include "app/tool_command.h"
#include "app/tool_ppi.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace pendra::tool {
namespace {

int runInfo(const QStringList& args)
{
    if (args.isEmpty()) {
        printError(QStringLiteral("usage: pendra-tool info FILE [options]"));
        return 2;
    }
    const QString path = args[0];
    // The only option: --ppi with its value, which the readers of labels and layouts take.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--ppi") || i + 1 >= args.size()) {
            printError(QStringLiteral("info: unexpected argument: %1\nusage: pendra-tool info FILE [--ppi N]").arg(args[i]));
            return 2;
        }
        if (!ppiValue(args[++i])) {
            printError(QStringLiteral("info: ") + badPpiMessage(args[i]));
            return 2;
        }
    }
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix();
    for (const InfoFormat& f : infoFormats()) {
        if (suffix == QLatin1String(f.extension)) {
            QJsonValue v = f.read(path, args.mid(1));
            QByteArray json = v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Indented)
                                           : QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented);
            std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
            return 0;
        }
    }
    printError(QStringLiteral("info: unsupported file type: %1").arg(path));
    return 2;
}

}  // namespace

PENDRA_TOOL_COMMAND("info", "FILE [--ppi N]", "print a label, layout, settings, palette or presets file as JSON",
                    runInfo);

}  // namespace pendra::tool
