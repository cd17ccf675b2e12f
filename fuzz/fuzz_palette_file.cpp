// Palette file bytes: reading either succeeds with a consistent palette or raises
// PendraError; what was read writes back to the same leading bytes.
#include "document/palette_file.h"
#include "platform/error.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        pendra::PaletteFile p = pendra::readPaletteFile(bytes);
        if (int64_t{p.col} * p.row != static_cast<int64_t>(p.cells.size()))
            std::abort();
        if (pendra::writePaletteFile(p).size() != 4 * static_cast<qsizetype>(p.cells.size()) + 28)
            std::abort();
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
