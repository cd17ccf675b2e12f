/*
 * Turns icon files into images and bitmaps into icon files. Reading goes in steps: the directory
 * is parsed and bounds-checked into entries, one entry is picked, and its first eight bytes decide
 * whether it is decoded as PNG or as a bitmap followed by a mask. Decoding indexes the bytes by
 * the entry's offset and size without checking them again, so the entry must come from the
 * directory of the same bytes. Reader failures in the directory or in a bitmap entry are raised
 * again as invalid-icon errors that keep their message.
 */
#include "platform/icon_codec.h"

#include "platform/bitmap_memory.h"
#include "platform/bmp_codec.h"
#include "platform/bytes.h"
#include "platform/error.h"

#include <QBuffer>
#include <QtEndian>

namespace pendra {

namespace {

const QString kInvalid = QStringLiteral("アイコンが不正です");

[[noreturn]] void fail(const QString& detail) { throw PendraError(kInvalid + QStringLiteral(": ") + detail, ErrorKind::InvalidIcon); }

bool isPng(const QByteArray& icon, const IconEntry& e)
{
    return e.size >= 8 && icon.mid(e.offset, 8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

QImage decodeDibEntry(const QByteArray& icon, const IconEntry& e)
{
    // The reader covers this entry alone, so `remaining` below counts its own bytes and not those
    // of the next image.
    ByteReader in(icon.constData() + e.offset, e.size, e.offset);
    const Bitmap colors = BitmapCodec::readDib(in, std::nullopt, true);
    const int w = colors.width(), h = colors.height();
    // Mask rows hold one bit per pixel, padded to four bytes: a width of 48 gives 79 / 32 = 2
    // words, 8 bytes.
    const auto maskLine = static_cast<std::size_t>((w + 31) / 32 * 4);
    // A 32-bit image may come without a mask, its alpha saying all.
    const bool hasMask = in.remaining() / maskLine >= static_cast<std::size_t>(h);
    if (!hasMask && colors.bitsPerPixel() != 32)
        requireAvailable(static_cast<std::size_t>(h), maskLine, in.remaining(), "アイコンのマスク", in.absoluteOffset());
    const auto mask = reinterpret_cast<const uint8_t*>(in.current());
    bool alpha = false;  // a 32-bit image whose fourth bytes are not all zero carries alpha
    // One nonzero fourth byte is enough, and the mask is then ignored. When all are zero, taking
    // them as alpha would hide the whole image, so the mask decides, or without one every pixel is
    // opaque.
    if (colors.bitsPerPixel() == 32)
        for (int y = 0; y < h && !alpha; ++y)
            for (int x = 0; x < w && !alpha; ++x)
                alpha = colors.scanLine(y)[4 * x + 3] != 0;
    QImage image = requireImage(colors.toImage().convertToFormat(QImage::Format_ARGB32), QSize(w, h));
    for (int y = 0; y < h; ++y) {
        auto out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* maskRow = mask + static_cast<std::size_t>(h - 1 - y) * maskLine;  // bottom-up
        for (int x = 0; x < w; ++x) {
            int a = 255;
            if (alpha)
                a = colors.scanLine(y)[4 * x + 3];
            else if (hasMask && (maskRow[x >> 3] & (0x80 >> (x & 7))))
                a = 0;
            out[x] = (out[x] & 0xFFFFFF) | (static_cast<QRgb>(a) << 24);
        }
    }
    return image;
}

}  // namespace

std::vector<IconEntry> readIconDirectory(const QByteArray& icon)
{
    try {
        ByteReader in(icon);
        const uint16_t reserved = in.readUInt16("アイコンの先頭");
        const uint16_t type = in.readUInt16("アイコンの種類");
        const uint16_t count = in.readUInt16("アイコンの数");
        if (reserved != 0 || type != 1)
            fail(QStringLiteral("アイコン ファイルではありません"));
        if (count == 0)
            fail(QStringLiteral("画像がありません"));
        // Checked before the vector is sized, so a false count cannot make it allocate entries the
        // file does not hold.
        requireAvailable(count, 16, in.remaining(), "アイコンの一覧", in.absoluteOffset());
        const std::size_t directoryEnd = 6 + std::size_t{count} * 16;
        std::vector<IconEntry> entries(count);
        for (IconEntry& e : entries) {
            const int w = in.readUInt8("アイコンの幅");
            const int h = in.readUInt8("アイコンの高さ");
            // A byte cannot hold 256, so 0 stands for it.
            e.width = w == 0 ? 256 : w;
            e.height = h == 0 ? 256 : h;
            in.skip(4, "アイコンの色数");  // colour count, reserved, planes
            e.bitCount = in.readUInt16("アイコンの色深度");
            e.size = in.readUInt32("アイコンの画像の大きさ");
            e.offset = in.readUInt32("アイコンの画像の位置");
            // The size is compared with what follows the offset, because a 32-bit sum of the two
            // could wrap. With 1000 bytes, offset 900 and size 200 fail, as 200 > 100. The test
            // before it keeps the subtraction from going below zero.
            if (e.offset < directoryEnd || e.offset > static_cast<std::size_t>(icon.size()) ||
                e.size > static_cast<std::size_t>(icon.size()) - e.offset)
                fail(QStringLiteral("画像 (位置 %1、%2 バイト) がファイル (%3 バイト) に収まりません")
                         .arg(e.offset).arg(e.size).arg(icon.size()));
        }
        return entries;
    } catch (const PendraError& e) {
        // Errors from `fail` already carry the prefix and kind; wrapping them again would repeat
        // the prefix.
        if (e.kind() == ErrorKind::InvalidIcon)
            throw;
        fail(e.userMessage());
    }
}

// The list must not be empty, which readIconDirectory ensures. The result points into the list and
// lives no longer than it. On a full tie the earlier entry stays.
const IconEntry& bestIconEntry(const std::vector<IconEntry>& entries)
{
    const IconEntry* best = &entries.front();
    for (const IconEntry& e : entries) {
        const int64_t area = int64_t{e.width} * e.height, bestArea = int64_t{best->width} * best->height;
        if (area > bestArea || (area == bestArea && e.bitCount > best->bitCount))
            best = &e;
    }
    return *best;
}

QImage decodeIconEntry(const QByteArray& icon, const IconEntry& entry)
{
    if (isPng(icon, entry)) {
        // Deflate packs at most about a thousand bytes into one, eight 1-bit pixels to the
        // byte: a PNG claiming more pixels than that is refused before they are allocated.
        if (entry.size < 24)
            fail(QStringLiteral("PNG の画像が途中で終わっています"));
        // Width and height are the 8 bytes at 16, after the signature and the first chunk's length
        // and type, hence the minimum of 24 above. PNG stores them big-endian, so they are swapped
        // after the little-endian read.
        ByteReader header(icon.constData() + entry.offset + 16, 8);
        const uint64_t w = qFromBigEndian(header.readUInt32("PNG の幅")), h = qFromBigEndian(header.readUInt32("PNG の高さ"));
        // Two 32-bit factors cannot overflow 64 bits. An entry of 100 bytes may claim up to
        // 1,638,400 pixels, such as 1280 × 1280.
        if (w * h > uint64_t{entry.size} * 16384)
            fail(QStringLiteral("PNG の %1 × %2 の画素に対してデータが %3 バイトしかありません").arg(w).arg(h).arg(entry.size));
        QImage image = QImage::fromData(icon.mid(entry.offset, entry.size), "PNG");
        if (image.isNull())
            fail(QStringLiteral("PNG の画像が読めません"));
        return requireImage(image.convertToFormat(QImage::Format_ARGB32), image.size());
    }
    try {
        return decodeDibEntry(icon, entry);
    } catch (const PendraError& e) {
        fail(e.userMessage());
    }
}

QByteArray encodeIcon(const Bitmap& bitmap)
{
    if (bitmap.isEmpty())
        fail(QStringLiteral("空のビットマップからは作れません"));
    const int w = bitmap.width(), h = bitmap.height();
    QImage image = requireImage(bitmap.toImage().convertToFormat(QImage::Format_ARGB32), QSize(w, h));
    if (bitmap.transparent()) {
        const QRgb key = toQColor(bitmap.transparentColor()).rgb() & 0xFFFFFF;
        for (int y = 0; y < h; ++y) {
            auto row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The whole pixel is cleared, not just its alpha, so the mask loop below finds alpha 0
            // and marks it.
            for (int x = 0; x < w; ++x)
                if ((row[x] & 0xFFFFFF) == key)
                    row[x] = 0;
        }
    }
    QByteArray entry;
    if (w > 256 || h > 256) {
        QBuffer buffer(&entry);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    } else {
        // Colours bottom-up with their alpha, then the AND mask (1 = transparent).
        const auto maskLine = static_cast<uint32_t>((w + 31) / 32 * 4);
        ByteWriter out;
        // The header's height counts the colour rows and the mask rows, hence 2 * h. For 32 × 32
        // the data size is 4096 + 4 * 32 = 4224.
        BitmapCodec::writeInfoHeader(out, w, 2 * h, 32, 0, static_cast<uint32_t>(w * 4 * h) + maskLine * h, 0);
        for (int y = h - 1; y >= 0; --y) {
            auto row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x)
                out.writeUInt32(row[x]);  // B, G, R, A in little-endian order
        }
        for (int y = h - 1; y >= 0; --y) {
            QByteArray maskRow(maskLine, '\0');
            auto row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(row[x]) == 0)
                    maskRow[x >> 3] = static_cast<char>(maskRow[x >> 3] | (0x80 >> (x & 7)));
            out.writeBytes(maskRow);
        }
        entry = out.take();
    }
    ByteWriter file;
    file.writeUInt16(0);
    file.writeUInt16(1);
    file.writeUInt16(1);
    // Sides of 256 and more are both written as 0; for larger ones the PNG itself holds the true
    // size.
    file.writeUInt8(static_cast<uint8_t>(w >= 256 ? 0 : w));
    file.writeUInt8(static_cast<uint8_t>(h >= 256 ? 0 : h));
    file.writeUInt8(0);   // colour count: more than 256
    file.writeUInt8(0);   // reserved
    file.writeUInt16(1);  // planes
    file.writeUInt16(32);
    file.writeUInt32(static_cast<uint32_t>(entry.size()));
    // The image starts at 22, right after the 6-byte header and the single 16-byte entry.
    file.writeUInt32(6 + 16);
    file.writeBytes(entry);
    return file.take();
}

}  // namespace pendra
