// Object streams from untrusted bytes, read into an item of the class the first byte picks.
#include "document/object_stream.h"
#include "platform/error.h"

#include "fuzz/fuzz_gui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pendra::fuzz::ensureGuiApplication();
    if (size < 1)
        return 0;
    auto item = pendra::CreateItem(static_cast<pendra::ItemKind>(data[0] % 5));
    pendra::ByteReader in(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        pendra::ReadObjectStream(in, *item);
        pendra::ByteWriter out;
        pendra::WriteObjectStream(out, *item);
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
