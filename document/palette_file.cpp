/*
 * Converts a colour palette to and from a plain run of int32 values, and loads or saves it as a
 * file. readFields checks each value as it arrives, and readPaletteFile puts the palette message
 * in front of whatever error it raises. writePaletteFile must keep the same field order, as
 * nothing in the bytes names a field.
 */
#include "document/palette_file.h"

#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace pendra {

const std::array<Color, 32> DefaultPaletteColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    0x00040D, 0x404080, 0x408000, 0x408080, 0x804000, 0xFF0080, 0x808040, 0x4B4B4B,
    0x9D9D9D, 0x8080FF, 0x80FF80, 0x80FFFF, 0xFF8080, 0xFF80FF, 0xFFFF80, 0xF3F3F3,
};

namespace {

constexpr int32_t kMaxControlSize = 32767;

int32_t readSize(ByteReader& r, const char* what)
{
    int32_t v = r.readInt32(what);
    if (v < 0 || v > kMaxControlSize)
        throw PendraError(QStringLiteral("%1が範囲外です (%2)").arg(QString::fromUtf8(what)).arg(v));
    return v;
}

PaletteFile readFields(ByteReader& r)
{
    PaletteFile p;
    int32_t count = r.readInt32("色の数");
    if (count < 0)
        throw PendraError(QStringLiteral("色の数が負です (%1)").arg(count));
    // Comes before the reserve so that a false count fails here: a count of one billion with 40
    // bytes left would otherwise ask for gigabytes of memory.
    requireAvailable(static_cast<std::size_t>(count), 4, r.remaining(), "色", r.absoluteOffset());
    p.cells.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        p.cells.push_back(r.readInt32("色"));
    p.col = r.readInt32("列の数");
    p.row = r.readInt32("行の数");
    // The product is taken in 64 bits because 65536 × 65536 would wrap to 0 in 32 bits and seem to
    // match a count of 0. As both sides must be positive, an empty palette is refused.
    if (p.col <= 0 || p.row <= 0 || int64_t{p.col} * p.row != count)
        throw PendraError(
            QStringLiteral("列の数 × 行の数 (%1 × %2) が色の数 %3 と合いません").arg(p.col).arg(p.row).arg(count));
    p.ctl3D = (r.readInt32("立体表示") & 0xFF) != 0;
    // The upper three bytes are ignored, so 0x0103 gives style 3, and the masked value cannot be
    // negative.
    int style = r.readInt32("セルの形") & 0xFF;
    if (style >= kPalStyleCount)
        throw PendraError(QStringLiteral("セルの形 %1 は不明です").arg(style));
    p.style = static_cast<TPalStyle>(style);
    p.width = readSize(r, "幅");
    p.height = readSize(r, "高さ");
    return p;
}

}  // namespace

PaletteFile readPaletteFile(const QByteArray& bytes)
{
    ByteReader r(bytes);
    try {
        return readFields(r);
    } catch (const PendraError& e) {
        throw PendraError(QStringLiteral("パレットファイルが不正です: %1").arg(e.userMessage()));
    }
}

QByteArray writePaletteFile(const PaletteFile& p)
{
    ByteWriter w;
    w.writeInt32(static_cast<int32_t>(p.cells.size()));
    for (Color c : p.cells)
        w.writeInt32(c);
    w.writeInt32(p.col);
    w.writeInt32(p.row);
    w.writeInt32(p.ctl3D ? 1 : 0);
    w.writeInt32(p.style);
    w.writeInt32(p.width);
    w.writeInt32(p.height);
    return w.take();
}

PaletteFile loadPaletteFile(const QString& path) { return readPaletteFile(readFile(path)); }

void savePaletteFile(const QString& path, const PaletteFile& palette)
{
    writeFileAtomically(path, writePaletteFile(palette));
}

}  // namespace pendra
