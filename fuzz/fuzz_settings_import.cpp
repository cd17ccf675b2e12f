// First-generation settings files from untrusted bytes: the import either gives five
// layouts whose names stay inside their folder or raises PendraError.
#include "document/first_generation_settings.h"
#include "platform/error.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<pendra::ImportedLayout> layouts;
    try {
        layouts = pendra::ImportFirstGenerationSettings(bytes);
    } catch (const pendra::PendraError&) {
        return 0;
    }
    if (layouts.size() != 5)
        std::abort();
    for (const pendra::ImportedLayout& l : layouts) {
        if (!l.FileName.endsWith(QLatin1String(".vpf")))
            std::abort();
        const QString name = l.FileName.chopped(4);
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")) || name.contains(QChar(0)) || name.isEmpty() ||
            l.Bytes.size() < 14 + 2 * 35)
            std::abort();
    }
    return 0;
}
