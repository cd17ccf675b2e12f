// Metafile bytes, whole or as the "TMetafile" data layout: every input either reads or
// fails with PendraError, and whatever reads plays onto a small image without a crash.
#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/metafile.h"

#include "fuzz/fuzz_gui.h"
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void play(const pendra::Metafile& m)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    pendra::Canvas canvas(&image, 96);
    m.draw(canvas, QRect(2, 3, 40, 25));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pendra::fuzz::ensureGuiApplication();

    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        play(pendra::Metafile::fromBytes(bytes));
    } catch (const pendra::PendraError&) {
    }
    try {
        pendra::ByteReader r(bytes);
        play(pendra::Metafile::fromData(r));
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
