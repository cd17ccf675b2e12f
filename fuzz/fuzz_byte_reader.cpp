// Short strings and blocks read from untrusted bytes: every read either succeeds inside
// the input or raises PendraError.
#include "platform/bytes.h"
#include "platform/error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pendra::ByteReader r(reinterpret_cast<const char*>(data), size);
    try {
        while (!r.atEnd()) {
            switch (r.readUInt8("op") % 4) {
            case 0: r.readShortString("string"); break;
            case 1: {
                pendra::ByteReader block = r.readBlock(static_cast<uint32_t>(r.readInt32("length")) % 4096, "block");
                while (!block.atEnd())
                    block.readShortString("inner");
                break;
            }
            case 2: r.readInt32("int"); break;
            default: r.readBytes(r.readUInt16("count"), "bytes"); break;
            }
        }
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
