// pendra-tool convert IN -o OUT.vrx [--ppi N]: reads a label of either generation and
// writes it as a current label file.
#include "app/tool_command.h"
#include "app/tool_label_load.h"
#include "document/label_file.h"

namespace pendra::tool {
namespace {

int runConvert(const QStringList& args)
{
    const qsizetype out = args.indexOf(QStringLiteral("-o"));
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-')) || out < 0 || out + 1 >= args.size()) {
        printError(QStringLiteral("usage: pendra-tool convert IN -o OUT.vrx [--ppi N]"));
        return 2;
    }
    LabelDocument document;
    loadLabel(document, args[0], ppiOption(args));
    SaveLabelFile(document, args[out + 1]);
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("convert", "IN -o OUT.vrx [--ppi N]", "read a label (.vrx or .vrf) and write it as .vrx",
                    runConvert);

}  // namespace pendra::tool
