// Windows bitmap files from untrusted bytes: every read either gives a bitmap whose
// pixels can all be read and that writes back what it was read from, or raises PendraError.
#include "platform/bitmap.h"
#include "platform/error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        pendra::Bitmap b = pendra::Bitmap::readFile(bytes);
        if (b.writeFile() != bytes)
            std::abort();
        (void)b.toImage();
        b.setPixel(0, 0, pendra::clRed);
        const pendra::Bitmap back = pendra::Bitmap::readFile(b.writeFile());
        if (!(back.pixel(0, 0) == b.pixel(0, 0)))
            std::abort();
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
