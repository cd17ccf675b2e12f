// Label files from untrusted bytes: the reader either succeeds or raises PendraError, and
// the document it leaves keeps its invariants.
#include "document/label_file.h"
#include "platform/error.h"

#include "fuzz/fuzz_gui.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pendra::fuzz::ensureGuiApplication();
    pendra::LabelDocument document;
    try {
        pendra::ReadLabelFile(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                              document, 96);
        pendra::WriteLabelFile(document);
    } catch (const pendra::PendraError&) {
    }
    for (int i = 0; i < document.ItemCount(); ++i)
        if (document.Header(i).Layer < 0 || document.Header(i).Layer >= static_cast<int>(document.Layers.size()) ||
            document.Header(i).Kind != document.Item(i).Kind())
            std::abort();
    if (document.Layers.empty())
        std::abort();
    return 0;
}
