// Icon files from untrusted bytes: the directory and the best entry either read and draw
// or raise PendraError; a read icon writes back its bytes unchanged.
#include "platform/error.h"
#include "platform/icon_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const pendra::IconImage icon(bytes);
        if (icon.data() != bytes)
            std::abort();
        (void)icon.toBitmap();
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
