// Layout files from untrusted bytes: the reader either gives a layout or raises
// PendraError, and a layout it gave is written back to bytes that read the same way.
#include "platform/error.h"
#include "printing/layout_file.h"

#include "fuzz/fuzz_gui.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pendra::fuzz::ensureGuiApplication();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    pendra::Layout layout;
    try {
        layout = pendra::ReadLayoutFile(bytes, 96);
    } catch (const pendra::PendraError&) {
        return 0;
    }
    const QByteArray written = pendra::WriteLayoutFile(layout.PaperKind, layout.PaperWay, layout.Sheet, layout.Placements);
    const pendra::Layout again = pendra::ReadLayoutFile(written, 96);
    if (again.Placements.size() != layout.Placements.size() || again.Sheet.WidthMm != layout.Sheet.WidthMm)
        std::abort();
    for (std::size_t i = 0; i < layout.Placements.size(); ++i)
        if (again.Placements[i]->Label().ItemCount() != layout.Placements[i]->Label().ItemCount() ||
            again.Placements[i]->TrueLeft != layout.Placements[i]->TrueLeft)
            std::abort();
    return 0;
}
