#include "platform/raster_picture.h"

#include "platform/bytes.h"
#include "platform/error.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace pendra {

namespace {

QString kindName(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Png: return QStringLiteral("PNG");
    case PictureKind::Gif: return QStringLiteral("GIF");
    case PictureKind::Webp: return QStringLiteral("WebP");
    default: return QStringLiteral("TIFF");
    }
}

[[noreturn]] void failInvalid(PictureKind kind, const QString& reason)
{
    throw PendraError(QStringLiteral("%1 画像が不正です: %2").arg(kindName(kind), reason));
}

// Qt's GIF reader gives whatever part of a frame it could decode without a word: the
// first frame's data must reach its end.
void requireWholeFirstFrame(const QByteArray& bytes)
{
    ByteReader r(bytes);
    auto skipColourTable = [&r](uint8_t flags) {
        if (flags & 0x80)
            r.skip(std::size_t{3} << ((flags & 7) + 1), "色表");
    };
    auto skipSubBlocks = [&r] {
        while (const uint8_t length = r.readUInt8("ブロック"))
            r.skip(length, "ブロック");
    };
    try {
        r.skip(10, "見出し");
        skipColourTable(r.readUInt8("見出し"));
        r.skip(2, "見出し");
        for (;;) {
            switch (r.readUInt8("ブロック")) {
            case 0x21:  // an extension: its label, then its blocks
                r.skip(1, "拡張");
                skipSubBlocks();
                break;
            case 0x2C:  // the first image: position and size, colours, code size, data
                r.skip(8, "画像");
                skipColourTable(r.readUInt8("画像"));
                r.skip(1, "画像");
                skipSubBlocks();
                return;
            default: failInvalid(PictureKind::Gif, QStringLiteral("画像がありません"));
            }
        }
    } catch (const PendraError& e) {
        if (e.userMessage().startsWith(QStringLiteral("GIF")))
            throw;
        failInvalid(PictureKind::Gif, QStringLiteral("最初の画像が途中で切れています"));
    }
}

// Physical sizes below 1 or above 100,000 pixels per inch are taken for mistakes.
std::optional<QSizeF> inchesAt(QSize pixels, double xPerInch, double yPerInch)
{
    if (!(xPerInch >= 1 && xPerInch <= 100000 && yPerInch >= 1 && yPerInch <= 100000))
        return std::nullopt;
    return QSizeF(pixels.width() / xPerInch, pixels.height() / yPerInch);
}

uint32_t bigEndian(uint32_t v) { return qFromBigEndian(v); }

// The pHYs chunk, which comes before the image data when there is one.
std::optional<QSizeF> pngInches(const QByteArray& bytes, QSize pixels)
{
    ByteReader r(bytes);
    r.skip(8, "署名");
    while (r.remaining() >= 8) {
        const uint32_t length = bigEndian(r.readUInt32("チャンク"));
        const QByteArray type = r.readBytes(4, "チャンク");
        if (type == "IDAT" || type == "IEND")
            break;
        if (type == "pHYs" && length == 9) {
            const double x = bigEndian(r.readUInt32("pHYs")), y = bigEndian(r.readUInt32("pHYs"));
            if (r.readUInt8("pHYs") != 1)
                return std::nullopt;  // an aspect ratio only
            return inchesAt(pixels, x * 0.0254, y * 0.0254);
        }
        r.skip(length, "チャンク");
        r.skip(4, "チャンク");
    }
    return std::nullopt;
}

// XResolution, YResolution and ResolutionUnit (inches unless it says centimetres or none)
// of the first directory.
std::optional<QSizeF> tiffInches(const QByteArray& bytes, QSize pixels)
{
    const bool big = bytes.startsWith("MM");
    ByteReader r(bytes);
    auto u16 = [&](const char* what) { const uint16_t v = r.readUInt16(what); return big ? qbswap(v) : v; };
    auto u32 = [&](const char* what) { const uint32_t v = r.readUInt32(what); return big ? qbswap(v) : v; };
    r.skip(4, "見出し");
    r.seek(u32("ディレクトリ"), "ディレクトリ");
    const uint16_t entries = u16("ディレクトリ");
    double resolution[2] = {0, 0};
    uint16_t unit = 2;
    for (uint16_t i = 0; i < entries; ++i) {
        const std::size_t entry = r.position();
        const uint16_t tag = u16("タグ"), type = u16("タグ");
        const uint32_t count = u32("タグ");
        if ((tag == 282 || tag == 283) && type == 5 && count == 1) {  // one RATIONAL
            const std::size_t back = r.position() + 4;
            r.seek(u32("解像度"), "解像度");
            const double numerator = u32("解像度"), denominator = u32("解像度");
            resolution[tag - 282] = denominator > 0 ? numerator / denominator : 0;
            r.seek(back, "タグ");
        } else if (tag == 296 && type == 3 && count == 1) {  // one SHORT
            unit = u16("単位");
        }
        r.seek(entry + 12, "タグ");
    }
    const double perInch = unit == 3 ? 2.54 : unit == 2 ? 1 : 0;
    return inchesAt(pixels, resolution[0] * perInch, resolution[1] * perInch);
}

}  // namespace

void RequirePictureFits(QSize size)
{
    if (static_cast<int64_t>(size.width()) * size.height() > kMostPicturePixels)
        throw PendraError(QStringLiteral("画像が大きすぎます（%1 × %2 ピクセル）。読み込める画像は %3 万ピクセルまでです。")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(kMostPicturePixels / 10000));
}

QImage ReadRasterPicture(const QByteArray& bytes, PictureKind kind)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    static const QByteArray formats[] = {"png", "gif", "webp", "tiff"};
    const QByteArray& format = kind == PictureKind::Png    ? formats[0]
                               : kind == PictureKind::Gif  ? formats[1]
                               : kind == PictureKind::Webp ? formats[2]
                                                           : formats[3];
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        failInvalid(kind, QStringLiteral("大きさが読めません"));
    RequirePictureFits(size);
    if (kind == PictureKind::Gif)
        requireWholeFirstFrame(bytes);
    // Room for the largest picture at 16 bits a channel, whatever Qt's own default.
    QImageReader::setAllocationLimit(static_cast<int>(kMostPicturePixels * 8 / (1024 * 1024)));
    QImage image = reader.read();
    if (image.isNull())
        failInvalid(kind, QStringLiteral("データが壊れているか途中で切れています"));
    RequirePictureFits(image.size());  // a reader whose frame is larger than it said
    return image;
}

std::optional<QSizeF> StatedInches(const QByteArray& bytes, PictureKind kind, QSize pixels)
{
    try {
        if (kind == PictureKind::Png)
            return pngInches(bytes, pixels);
        if (kind == PictureKind::Tiff)
            return tiffInches(bytes, pixels);
    } catch (const PendraError&) {
        // Fields cut short state nothing; the pixels decoded all the same.
    }
    return std::nullopt;
}

}  // namespace pendra
