// Metafiles that draw a bitmap, for the rotate and flip commands of image items: the
// bitmap's own DIB (info header, colour table, rows) in one stretch record.
#include "platform/error.h"
#include "platform/metafile.h"

#include <cmath>
#include <uemf.h>
#include <uwmf.h>

namespace pendra {

namespace {

struct Dib {
    QByteArray info;  // info header and colour table
    QByteArray bits;
};

Dib dibOf(const Bitmap& bitmap)
{
    QByteArray file = bitmap.writeFile();
    ByteReader r(file);
    r.seek(10, "ビットマップ");
    uint32_t bitsOffset = r.readUInt32("ビットマップ");
    if (bitsOffset < 14 || bitsOffset > static_cast<uint32_t>(file.size()))
        throw PendraError(QStringLiteral("ビットマップが不正です"));
    return {file.mid(14, bitsOffset - 14), file.mid(bitsOffset)};
}

void writeRect(ByteWriter& w, int left, int top, int right, int bottom)
{
    w.writeInt32(left);
    w.writeInt32(top);
    w.writeInt32(right);
    w.writeInt32(bottom);
}

std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Header, StretchDIBits of the whole bitmap at 0, 0 in MM_TEXT, EOF. The reference
// device has 96 pixels per inch, and the frame is the bitmap's size at that resolution.
QByteArray enhancedFor(const Bitmap& bitmap, const Dib& dib)
{
    const int w = bitmap.width(), h = bitmap.height();
    constexpr uint32_t headerSize = 108, stretchSize = 80, eofSize = 20;
    const uint32_t bitsOffset = static_cast<uint32_t>(align4(stretchSize + dib.info.size()));
    const uint32_t recordSize = static_cast<uint32_t>(align4(bitsOffset + dib.bits.size()));

    ByteWriter out;
    out.writeUInt32(U_EMR_HEADER);
    out.writeUInt32(headerSize);
    writeRect(out, 0, 0, w - 1, h - 1);
    writeRect(out, 0, 0, static_cast<int>(std::lround(w * 2540.0 / 96)), static_cast<int>(std::lround(h * 2540.0 / 96)));
    out.writeUInt32(U_ENHMETA_SIGNATURE);
    out.writeUInt32(0x10000);  // version
    out.writeUInt32(headerSize + recordSize + eofSize);
    out.writeUInt32(3);  // records
    out.writeUInt16(1);  // handles: the reserved one
    out.writeUInt16(0);
    out.writeUInt32(0);  // no description
    out.writeUInt32(0);
    out.writeUInt32(0);  // no palette
    out.writeInt32(960);  // reference device: 960 pixels on 254 mm
    out.writeInt32(960);
    out.writeInt32(254);
    out.writeInt32(254);
    out.writeUInt32(0);  // no pixel format
    out.writeUInt32(0);
    out.writeUInt32(0);  // not OpenGL
    out.writeInt32(254000);
    out.writeInt32(254000);

    out.writeUInt32(U_EMR_STRETCHDIBITS);
    out.writeUInt32(recordSize);
    writeRect(out, 0, 0, w - 1, h - 1);
    out.writeInt32(0);  // destination
    out.writeInt32(0);
    out.writeInt32(0);  // source
    out.writeInt32(0);
    out.writeInt32(w);
    out.writeInt32(h);
    out.writeUInt32(stretchSize);
    out.writeUInt32(static_cast<uint32_t>(dib.info.size()));
    out.writeUInt32(bitsOffset);
    out.writeUInt32(static_cast<uint32_t>(dib.bits.size()));
    out.writeUInt32(U_DIB_RGB_COLORS);
    out.writeUInt32(U_SRCCOPY);
    out.writeInt32(w);
    out.writeInt32(h);
    out.writeBytes(dib.info);
    out.writeBytes(QByteArray(static_cast<qsizetype>(bitsOffset - stretchSize - dib.info.size()), '\0'));
    out.writeBytes(dib.bits);
    out.writeBytes(QByteArray(static_cast<qsizetype>(recordSize - bitsOffset - dib.bits.size()), '\0'));

    out.writeUInt32(U_EMR_EOF);
    out.writeUInt32(eofSize);
    out.writeUInt32(0);  // no palette entries
    out.writeUInt32(16);
    out.writeUInt32(eofSize);
    return out.take();
}

void writeRecordHead(ByteWriter& w, uint32_t words, uint16_t function)
{
    w.writeUInt32(words);
    w.writeUInt16(function);
}

// Placeable header (the bitmap's pixels at 96 units per inch), metafile header, window
// origin and extent, StretchDIB of the whole bitmap, EOF.
QByteArray windowsFor(const Bitmap& bitmap, const Dib& dib)
{
    const int w = bitmap.width(), h = bitmap.height();
    if (w > 32767 || h > 32767)
        throw PendraError(QStringLiteral("このビットマップは大きすぎてメタファイルにできません"));
    const std::size_t dibSize = dib.info.size() + dib.bits.size();
    const uint32_t stretchWords = static_cast<uint32_t>((6 + 4 + 2 + 16 + dibSize + 1) / 2);
    const uint32_t totalWords = 9 + 5 + 5 + stretchWords + 3;

    ByteWriter out;
    out.writeUInt32(metafile::kPlaceableKey);
    out.writeUInt16(0);
    out.writeInt16(0);
    out.writeInt16(0);
    out.writeInt16(static_cast<int16_t>(w));
    out.writeInt16(static_cast<int16_t>(h));
    out.writeUInt16(96);
    out.writeUInt32(0);
    out.writeUInt16(metafile::placeableChecksum(out.bytes()));

    out.writeUInt16(1);  // in memory
    out.writeUInt16(9);
    out.writeUInt16(0x0300);
    out.writeUInt32(totalWords);
    out.writeUInt16(0);  // objects
    out.writeUInt32(stretchWords);
    out.writeUInt16(0);

    writeRecordHead(out, 5, 0x020B);  // SETWINDOWORG
    out.writeInt16(0);
    out.writeInt16(0);
    writeRecordHead(out, 5, 0x020C);  // SETWINDOWEXT, y then x
    out.writeInt16(static_cast<int16_t>(h));
    out.writeInt16(static_cast<int16_t>(w));

    writeRecordHead(out, stretchWords, 0x0F43);  // STRETCHDIB, parameters last to first
    out.writeUInt32(U_SRCCOPY);
    out.writeUInt16(U_DIB_RGB_COLORS);
    out.writeInt16(static_cast<int16_t>(h));  // source
    out.writeInt16(static_cast<int16_t>(w));
    out.writeInt16(0);
    out.writeInt16(0);
    out.writeInt16(static_cast<int16_t>(h));  // destination
    out.writeInt16(static_cast<int16_t>(w));
    out.writeInt16(0);
    out.writeInt16(0);
    out.writeBytes(dib.info);
    out.writeBytes(dib.bits);
    if (dibSize % 2)
        out.writeUInt8(0);

    writeRecordHead(out, 3, 0x0000);  // EOF
    return out.take();
}

}  // namespace

Metafile Metafile::fromBitmap(const Bitmap& bitmap, Kind kind)
{
    if (bitmap.isEmpty())
        throw PendraError(QStringLiteral("空のビットマップはメタファイルにできません"));
    Dib dib = dibOf(bitmap);
    return fromBytes(kind == Kind::Enhanced ? enhancedFor(bitmap, dib) : windowsFor(bitmap, dib));
}

}  // namespace pendra
