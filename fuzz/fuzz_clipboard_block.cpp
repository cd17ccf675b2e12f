// Clipboard blocks of other programs: the first byte picks the item format, the rest is
// the block. Reading either gives an item or raises PendraError.
#include "document/edit_ops.h"
#include "platform/error.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = static_cast<pendra::ItemKind>(data[0] % 5);
    const QByteArray block(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        pendra::ReadClipboardBlock(kind, block);
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
