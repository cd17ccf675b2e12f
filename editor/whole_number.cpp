/*
 * Parses trimmed decimal text and throws, quoting the text untrimmed, when it is empty, not a
 * whole number or beyond 32 bits.
 */
#include "editor/whole_number.h"

#include "platform/error.h"

namespace pendra {

int32_t StrToInt(const QString& text)
{
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw PendraError(QStringLiteral("'%1' は有効な整数値ではありません").arg(text));
    return value;
}

}  // namespace pendra
