/*
 * Reports failure by throwing PendraError, which the tool's main prints before exiting with 1, so
 * callers use the results without a check.
 */
#include "app/tool_label_load.h"

#include "document/label_file.h"
#include "platform/error.h"

namespace pendra::tool {

int ppiOption(const QStringList& options)
{
    const qsizetype at = options.indexOf(QStringLiteral("--ppi"));
    if (at < 0)
        return 96;
    bool ok = false;
    // A --ppi with nothing after it leaves ok false and fails like a non-number.
    const int ppi = at + 1 < options.size() ? options[at + 1].toInt(&ok) : 0;
    if (!ok || ppi < 1 || ppi > 10000)
        throw PendraError(QStringLiteral("--ppi には 1 から 10000 までの整数を指定してください。"));
    return ppi;
}

void loadLabel(LabelDocument& document, const QString& path, int ppi)
{
    if (OpenLabelFile(document, path, ppi) == OpenResult::Refused)
        throw PendraError(notLabelFileMessage());
}

}  // namespace pendra::tool
