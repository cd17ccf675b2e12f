/*
 * Checks --ppi values and words their refusal: "1" and "9600" pass, while "0", "9601", "96.5" and
 * empty text give none.
 */
#include "app/tool_ppi.h"

namespace pendra::tool {

std::optional<int> ppiValue(const QString& text)
{
    bool ok = false;
    const int ppi = text.toInt(&ok);
    if (!ok || ppi < 1 || ppi > kMostPpi)
        return std::nullopt;
    return ppi;
}

QString badPpiMessage(const QString& text)
{
    return QStringLiteral("bad value for --ppi: %1 (a whole number from 1 to %2)").arg(text).arg(kMostPpi);
}

}  // namespace pendra::tool
