// JPEG data from untrusted bytes: decoding either gives an image of the size the header
// names or raises PendraError, and never leaves through libjpeg's exit().
#include "platform/error.h"
#include "platform/jpeg_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const pendra::Bitmap b = pendra::decodeJpeg(bytes);
        if (QSize(b.width(), b.height()) != pendra::jpegSize(bytes))
            std::abort();
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
