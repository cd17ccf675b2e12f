// Any bytes as a settings file: decoding must stay inside the input, and what it decoded
// must come back byte for byte.
#include "document/settings_file.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    pendra::EditorSettings settings;
    pendra::decodeSettings(bytes, settings);
    const QByteArray again = pendra::encodeSettings(settings);
    pendra::EditorSettings reread;
    pendra::decodeSettings(again, reread);
    if (!(reread == settings) || again.size() != pendra::kSettingsFileSize)
        std::abort();
    return 0;
}
