// Any bytes as an easy print presets file: reading either gives 25 lines, none longer than
// allowed and none holding a line end, which write back and read again the same, or
// raises PendraError.
#include "document/easy_print_presets.h"
#include "platform/error.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const pendra::PresetLines lines = pendra::readPresets(bytes);
        for (const std::string& line : lines)
            if (line.size() > pendra::kMostPresetLineBytes || line.find_first_of("\r\n") != std::string::npos)
                std::abort();
        if (pendra::readPresets(pendra::writePresets(lines)) != lines)
            std::abort();
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
