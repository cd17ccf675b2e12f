// Picture files of every kind from untrusted bytes, converted as the image tool converts
// them: a file either becomes a picture of the label file's formats, whose Data block reads
// back the same, of a size an item can take, with its see-through colour in the corner it
// names, or raises PendraError. The first byte picks the extension that decides where the
// content shows no kind.
#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/picture_file.h"

#include "fuzz/fuzz_gui.h"
#include <QLoggingCategory>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QPoint cornerPixel(const pendra::Bitmap& b, pendra::PictureCorner corner)
{
    const bool right = corner == pendra::PictureCorner::RightTop || corner == pendra::PictureCorner::RightBottom;
    const bool bottom = corner == pendra::PictureCorner::LeftBottom || corner == pendra::PictureCorner::RightBottom;
    return {right ? b.width() - 1 : 0, bottom ? b.height() - 1 : 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Texts of SVG drawings are drawn with fonts; Qt's readers warn about every bad file.
    pendra::fuzz::ensureGuiApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    if (size == 0)
        return 0;
    static const std::array<const char*, 8> suffixes = {"png", "gif", "webp", "tif", "svg", "jpg", "emf", "bmp"};
    const QString suffix = QLatin1String(suffixes[data[0] % suffixes.size()]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        const pendra::LoadedPicture p = pendra::LoadPicture(bytes, suffix);
        if (p.picture.isEmpty() || p.pixelSize.isEmpty())
            std::abort();
        const QSize item = p.itemSize(96);
        if (item.width() < 1 || item.height() < 1)
            std::abort();
        if (p.seeThroughCorner) {
            const pendra::Bitmap* b = p.picture.bitmap();
            if (!b || b->bitsPerPixel() != 24)
                std::abort();
            // The corner holds a colour that no opaque pixel has: at least it is in the bitmap.
            const QPoint at = cornerPixel(*b, *p.seeThroughCorner);
            if (b->pixel(at.x(), at.y()) == pendra::clNone)
                std::abort();
        }
        pendra::ByteWriter out;
        p.picture.writeData(out);
        pendra::ByteReader again(out.bytes());
        pendra::Picture q;
        q.readData(again);
        if (!(q == p.picture))
            std::abort();
    } catch (const pendra::PendraError&) {
    }
    return 0;
}
