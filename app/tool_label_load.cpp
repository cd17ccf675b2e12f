/*
 * Reads labels for the commands and turns a bad --ppi value or a refused file into a PendraError,
 * which the tool's main prints before it returns 1.
 */
#include "app/tool_label_load.h"

#include "app/tool_ppi.h"
#include "document/label_file.h"
#include "platform/error.h"

namespace pendra::tool {

int ppiOption(const QStringList& options)
{
    const qsizetype at = options.indexOf(QStringLiteral("--ppi"));
    if (at < 0)
        return 96;
    // A trailing --ppi gives empty text, which ppiValue refuses, instead of falling back to 96.
    const QString text = at + 1 < options.size() ? options[at + 1] : QString();
    const std::optional<int> ppi = ppiValue(text);
    if (!ppi)
        throw PendraError(badPpiMessage(text));
    return *ppi;
}

void loadLabel(LabelDocument& document, const QString& path, int ppi)
{
    if (OpenLabelFile(document, path, ppi) == OpenResult::Refused)
        throw PendraError(notLabelFileMessage());
}

}  // namespace pendra::tool
