// pendra-tool import OLD.opt -o FOLDER: the five layouts of a first-generation settings
// file, written into FOLDER as the layout window's import writes them beside the program.
#include "app/tool_command.h"
#include "document/first_generation_settings.h"
#include "platform/file_io.h"

#include <QDir>
#include <cstdio>

namespace pendra::tool {
namespace {

constexpr const char* kUsage = "OLD.opt -o FOLDER";

int runImport(const QStringList& args)
{
    if (args.size() != 3 || args[1] != QLatin1String("-o")) {
        printError(QStringLiteral("usage: pendra-tool import %1").arg(QLatin1String(kUsage)));
        return 2;
    }
    const std::vector<ImportedLayout> layouts =
        ImportFirstGenerationSettings(readFile(args[0], kMostFirstGenerationSettingsBytes));
    WriteImportedLayouts(layouts, args[2]);
    for (const ImportedLayout& layout : layouts)
        std::printf("%s\n", QDir(args[2]).filePath(layout.FileName).toUtf8().constData());
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("import", kUsage, "write the five layouts of a first-generation settings file", runImport);

}  // namespace pendra::tool
