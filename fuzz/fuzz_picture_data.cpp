// Picture Data blocks from untrusted bytes: a block either reads (and then writes back the
// same bytes when it was read whole) or raises PendraError.
#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/picture.h"

#include "fuzz/fuzz_gui.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A metafile's texts are drawn with fonts.
    pendra::fuzz::ensureGuiApplication();
    pendra::ByteReader in(reinterpret_cast<const char*>(data), size);
    try {
        pendra::Picture p;
        p.readData(in);
        if (p.isEmpty())
            return 0;
        (void)p.toBitmap();
        pendra::ByteWriter out;
        p.writeData(out);
        pendra::ByteReader again(out.bytes());
        pendra::Picture q;
        q.readData(again);
        if (!(q == p))
            std::abort();
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
