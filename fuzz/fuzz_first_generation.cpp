// First-generation label files from untrusted bytes.
#include "document/first_generation.h"
#include "document/label_file.h"
#include "platform/error.h"

#include "fuzz/fuzz_gui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pendra::fuzz::ensureGuiApplication();
    pendra::LabelDocument document;
    try {
        pendra::ReadFirstGeneration(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), document, 96);
        // Writing shares the try with reading, so a PendraError from either ends the input
        // quietly, while a crash or an exception of another type still stops the run.
        pendra::WriteLabelFile(document);
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
