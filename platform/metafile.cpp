/*
 * Turns metafile bytes into a drawable graphic and back, and supplies the bitmap and text helpers
 * used when records are played. fromBytes tells the enhanced form from the Windows one, has the
 * matching checker parse the data, and keeps the bytes together with the parsed header and a size
 * in pixels. draw later hands those same bytes and that header to the matching player. A Windows
 * metafile without a placeable header gets one and goes through fromBytes again. fromData strips
 * the length prefix that writeData puts on, and toBitmap plays the metafile through draw onto a
 * white image.
 */
#include "platform/metafile.h"

#include "platform/bitmap_memory.h"
#include "platform/canvas.h"
#include "platform/char_sets.h"
#include "platform/error.h"
#include "platform/picture_limits.h"

#include <cmath>

namespace pendra {

namespace metafile {

// Always throws, so functions with a result may end in it. The InvalidMetafile kind marks a
// message that already has the prefix: fromData and checkEnhanced pass such an error on instead of
// wrapping it twice.
void failInvalid(const QString& reason)
{
    throw PendraError(QStringLiteral("メタファイルが不正です: %1").arg(reason), ErrorKind::InvalidMetafile);
}

DibImage dibToImage(const QByteArray& info, const QByteArray& bits)
{
    // Behind a bitmap file header the DIB is what our bitmap codec reads.
    ByteWriter file;
    file.writeBytes(std::string_view("BM"));
    file.writeUInt32(static_cast<uint32_t>(14 + info.size() + bits.size()));
    file.writeUInt32(0);
    // The offset of the pixels, so info must hold exactly the header, masks and colour table: a
    // bare 40-byte header puts the pixels at 54.
    file.writeUInt32(static_cast<uint32_t>(14 + info.size()));
    file.writeBytes(info);
    file.writeBytes(bits);
    DibImage dib;
    dib.image = Bitmap::readFile(file.bytes()).toImage();
    // A header of the later kinds (not the 12-byte core one) gives a negative height to
    // rows stored top down.
    ByteReader header(info);
    if (header.readUInt32("ビットマップ情報") >= 40) {
        header.seek(8, "ビットマップ情報");
        dib.topDown = header.readInt32("ビットマップ情報") < 0;
    }
    return dib;
}

DibImage dibToImageWithAlpha(const QByteArray& info, const QByteArray& bits)
{
    // Decoding runs first for every input: it gives the size and row order used below, and is the
    // result wherever there is no alpha to take.
    DibImage dib = dibToImage(info, bits);
    ByteReader header(info);
    if (header.readUInt32("ビットマップ情報") < 40)
        return dib;
    header.seek(14, "ビットマップ情報");
    const uint16_t bitCount = header.readUInt16("ビットマップ情報");
    const uint32_t compression = header.readUInt32("ビットマップ情報");
    constexpr uint32_t rgb = 0;
    if (bitCount != 32 || compression != rgb)
        return dib;
    // The codec has checked that the rows fit the bits.
    const int w = dib.image.width(), h = dib.image.height();
    QImage image = newImage(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom up unless topDown: with a height of 3, image row 0 is stored row
        // 2. Four-byte pixels need no row padding.
        const int stored = dib.topDown ? y : h - 1 - y;
        auto in = reinterpret_cast<const uint8_t*>(bits.constData()) + static_cast<qsizetype>(stored) * w * 4;
        auto out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x, in += 4) {
            // A colour above its alpha is not premultiplied: the alpha is taken as it comes.
            const int a = in[3];
            out[x] = qRgba(std::min<int>(in[2], a), std::min<int>(in[1], a), std::min<int>(in[0], a), a);
        }
    }
    dib.image = image;
    return dib;
}

// The reader comes by value, so the caller's position does not move. The size of header, masks and
// colour table has to be worked out here, because in a packed DIB the pixels follow them directly.
DibImage packedDibToImage(ByteReader dib)
{
    uint32_t headerSize = dib.readUInt32("ビットマップ情報");
    uint64_t infoSize;
    if (headerSize == 12) {
        dib.seek(10, "ビットマップ情報");
        uint16_t bitCount = dib.readUInt16("ビットマップ情報");
        // The 12-byte header has 3-byte colours and always a full table: 8 bits per pixel give 12
        // + 256 * 3 = 780.
        infoSize = 12 + (bitCount <= 8 ? (uint64_t{1} << bitCount) * 3 : 0);
    } else if (headerSize >= 40) {
        dib.seek(14, "ビットマップ情報");
        uint16_t bitCount = dib.readUInt16("ビットマップ情報");
        uint32_t compression = dib.readUInt32("ビットマップ情報");
        dib.seek(32, "ビットマップ情報");
        uint32_t used = dib.readUInt32("ビットマップ情報");
        // A count of zero means a full table up to 8 bits per pixel and none above: a 40-byte
        // header at 8 bits gives 40 + 256 * 4 = 1064. The 64-bit sum cannot wrap, whatever count
        // the file claims.
        uint64_t colors = used ? used : (bitCount <= 8 ? uint64_t{1} << bitCount : 0);
        uint64_t masks = (compression == 3 && headerSize == 40) ? 12 : 0;
        infoSize = headerSize + masks + colors * 4;
    } else {
        throw PendraError(QStringLiteral("ビットマップ情報の大きさ %1 が不正です").arg(headerSize));
    }
    if (infoSize > dib.size())
        throw PendraError(QStringLiteral("ビットマップ情報がデータに収まりません"));
    dib.seek(0, "ビットマップ");
    QByteArray info = dib.readBytes(static_cast<std::size_t>(infoSize), "ビットマップ情報");
    return dibToImage(info, dib.readBytes(dib.remaining(), "ビットマップ"));
}

// XOR of the ten 16-bit words before the checksum field; the header must hold at least those 20
// bytes.
uint16_t placeableChecksum(const QByteArray& header)
{
    ByteReader words(header);
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= words.readUInt16("見出し");
    return sum;
}

TextRun textRun(std::string_view bytes, CharSet charSet, const std::vector<int32_t>& dx)
{
    // One advance per byte is needed; with fewer, the whole text becomes a single piece without
    // advances.
    if (dx.size() < bytes.size())
        return {{decodeCharSet(bytes, charSet)}, {}};
    TextRun run;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t length = charLengthIn(bytes, at, charSet);
        run.pieces.append(decodeCharSet(bytes.substr(at, length), charSet));
        double advance = 0;
        // A double-byte character takes the advances of both its bytes: 8 and 8 give one piece
        // with 16.
        for (std::size_t i = at; i < at + length; ++i)
            advance += dx[i];
        run.advances.push_back(advance);
        at += length;
    }
    return run;
}

TextRun textRun(const QString& text, CharSet charSet, const std::vector<int32_t>& dx)
{
    const QString shown = charSet == CharSet::Symbol ? symbolTextToUnicode(text) : text;
    // Here advances count UTF-16 units, of the text after the symbol mapping. A surrogate pair
    // becomes one piece with both its advances.
    if (dx.size() < static_cast<std::size_t>(shown.size()))
        return {{shown}, {}};
    TextRun run;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        bool pair = shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate();
        run.pieces.append(shown.mid(i, pair ? 2 : 1));
        // Added as doubles: a record's advances may be any 32-bit values.
        run.advances.push_back(double(dx[static_cast<std::size_t>(i)]) + (pair ? dx[static_cast<std::size_t>(i + 1)] : 0));
        if (pair)
            ++i;
    }
    return run;
}

}  // namespace metafile

namespace {

// Pictures larger than this are not made into bitmaps (a frame of a corrupt header).
constexpr double kMaxPixels = 1 << 15;

// The size at 96 pixels per inch, without sign: 2540 units at 2540 per inch give 96. The cap
// applies before rounding, so the result fits an int.
int pixelsOf(double units, double unitsPerInch)
{
    return static_cast<int>(std::lround(std::min(std::abs(units) * 96 / unitsPerInch, kMaxPixels)));
}

// The placeable header for a Windows metafile that came without one: its window's size
// in hundredths of a millimetre at 2540 units per inch, or in pixels at 96 per inch when
// that does not fit the 16-bit box; the box of what it draws as it is, at 96 per inch.
QByteArray placeableHeader(const metafile::WindowsHeader& header)
{
    const int width = std::abs(header.bounds.width()), height = std::abs(header.bounds.height());
    if (std::max(width, height) > 32767)
        metafile::failInvalid(QStringLiteral("大きさが大きすぎます"));
    uint16_t inch = 96;
    QRect box = header.bounds;
    if (!header.drawn) {
        // The finer unit fits up to 1238 pixels: 1238 * 2540 / 96 is about 32755, while 1239 gives
        // about 32782 and stays at 96 per inch.
        if (std::max(width, height) * 2540.0 / 96 <= 32767)
            inch = 2540;
        box = QRect(0, 0, static_cast<int>(std::lround(width * static_cast<double>(inch) / 96)),
                    static_cast<int>(std::lround(height * static_cast<double>(inch) / 96)));
    }
    ByteWriter h;
    h.writeUInt32(metafile::kPlaceableKey);
    h.writeUInt16(0);
    h.writeInt16(static_cast<int16_t>(box.left()));
    h.writeInt16(static_cast<int16_t>(box.top()));
    // Left plus width, because QRect::right() is one less than the exclusive edge written here.
    h.writeInt16(static_cast<int16_t>(box.left() + box.width()));
    h.writeInt16(static_cast<int16_t>(box.top() + box.height()));
    h.writeUInt16(inch);
    h.writeUInt32(0);
    // Must come last: it sums the 20 bytes written so far.
    h.writeUInt16(metafile::placeableChecksum(h.bytes()));
    return h.take();
}

}  // namespace

Metafile Metafile::fromBytes(const QByteArray& bytes)
{
    Metafile m;
    if (metafile::looksEnhanced(bytes)) {
        m.kind_ = Kind::Enhanced;
        m.enhancedHeader_ = metafile::checkEnhanced(bytes);
        m.bytes_ = bytes;
        const QRectF& frame = m.enhancedHeader_.frame;
        const QRectF& bounds = m.enhancedHeader_.bounds;
        // The frame is in hundredths of a millimetre, hence 2540 per inch. The bounds include
        // their last pixel, so 0 to 99 counts as 100.
        bool hasFrame = frame.width() > 0 && frame.height() > 0;
        m.width_ = hasFrame ? pixelsOf(frame.width(), 2540) : pixelsOf(bounds.width() + 1, 96);
        m.height_ = hasFrame ? pixelsOf(frame.height(), 2540) : pixelsOf(bounds.height() + 1, 96);
        return m;
    }
    metafile::WindowsHeader header = metafile::checkWindows(bytes);
    // Starts again with a header in front, so that the kept bytes and the size both come from the
    // placeable layout.
    if (!header.placeable)
        return fromBytes(placeableHeader(header) + bytes);
    m.kind_ = Kind::Windows;
    m.windowsHeader_ = header;
    m.bytes_ = bytes;
    // Zero units per inch would divide by zero in pixelsOf.
    double inch = header.inch ? header.inch : 2540;
    m.width_ = pixelsOf(header.bounds.width(), inch);
    m.height_ = pixelsOf(header.bounds.height(), inch);
    return m;
}

Metafile Metafile::fromData(ByteReader& in)
{
    QByteArray bytes;
    try {
        // The length counts its own four bytes, so 4 means no metafile bytes at all; fromBytes
        // then judges the empty data.
        int32_t n = in.readInt32("メタファイルの大きさ");
        if (n < 4)
            metafile::failInvalid(QStringLiteral("大きさ %1 が不正です").arg(n));
        bytes = in.readBytes(static_cast<std::size_t>(n) - 4, "メタファイル");
    } catch (const PendraError& e) {
        // A short read arrives as another kind of error and is reworded as an invalid metafile.
        if (e.kind() == ErrorKind::InvalidMetafile)
            throw;
        metafile::failInvalid(e.userMessage());
    }
    return fromBytes(bytes);
}

void Metafile::writeData(ByteWriter& out) const
{
    out.writeInt32(static_cast<int32_t>(bytes_.size() + 4));
    out.writeBytes(bytes_);
}

void Metafile::draw(Canvas& canvas, const QRect& target) const
{
    if (enhanced())
        metafile::playEnhanced(bytes_, enhancedHeader_, canvas, target);
    else
        metafile::playWindows(bytes_, windowsHeader_, canvas, target);
}

Bitmap Metafile::toBitmap() const
{
    // An empty side gives an empty bitmap rather than an error.
    if (width_ <= 0 || height_ <= 0)
        return Bitmap();
    // The box comes from the header: a few bytes may claim tens of thousands of pixels a side.
    if (int64_t{width_} * height_ > kMostPicturePixels)
        throw PendraError(QStringLiteral("メタファイルが大きすぎてビットマップにできません (%1 × %2 ピクセル)")
                              .arg(width_)
                              .arg(height_));
    QImage image = newImage(width_, height_, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the canvas before the image is read back.
        Canvas canvas(&image, 96);
        draw(canvas, image.rect());
    }
    return Bitmap::fromImage(image, 24);
}

}  // namespace pendra
