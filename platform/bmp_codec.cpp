/*
 * Decodes Windows and OS/2 bitmaps into a Bitmap and writes them back as uncompressed files.
 * Decoding moves one ByteReader through header, masks, colour table and pixels in that order, each
 * step starting where the last one stopped, and weighs the claimed size against the bytes left
 * before pixel memory is allocated. The file length is worked out from the header alone with the
 * same size rules, so a change to how masks, table or rows are measured has to be made in both
 * places.
 */
#include "platform/bmp_codec.h"

#include "platform/bitmap_memory.h"
#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/picture_limits.h"

#include <algorithm>
#include <cstring>

namespace pendra {

namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
const QString kInvalid = QStringLiteral("ビットマップが不正です");

// Sides are 64 bits wide so that a claimed height can be negated or halved before it is checked. A
// 12-byte header leaves compression, colour count and masks at these defaults.
struct DibHeader {
    uint32_t size = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative: rows top-down
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t imageSize = 0;
    uint32_t colorsUsed = 0;
    std::array<uint32_t, 3> masks = {0, 0, 0};
};

DibHeader readHeader(ByteReader& in)
{
    const std::size_t start = in.position();
    DibHeader h;
    h.size = in.readUInt32("ビットマップ ヘッダーの大きさ");
    if (h.size == 12) {
        h.width = in.readUInt16("ビットマップの幅");
        h.height = in.readUInt16("ビットマップの高さ");
        in.readUInt16("ビットマップの面数");
        h.bitCount = in.readUInt16("ビットマップの色数");
        return h;
    }
    if (h.size < 40)
        BitmapCodec::fail(QStringLiteral("ヘッダーの大きさ %1 は読めません").arg(h.size));
    // The size field is already read, hence 4 less.
    in.require(h.size - 4, "ビットマップ ヘッダー");
    h.width = in.readInt32("ビットマップの幅");
    h.height = in.readInt32("ビットマップの高さ");
    in.readUInt16("ビットマップの面数");
    h.bitCount = in.readUInt16("ビットマップの色数");
    h.compression = in.readUInt32("ビットマップの圧縮形式");
    h.imageSize = in.readUInt32("ビットマップの画素の大きさ");
    in.skip(8, "ビットマップ ヘッダー");  // resolution
    h.colorsUsed = in.readUInt32("ビットマップのパレット数");
    in.readUInt32("ビットマップ ヘッダー");
    if (h.size >= 52)  // the masks are part of the later headers
        for (uint32_t& m : h.masks)
            m = in.readUInt32("ビットマップのカラー マスク");
    // Counted from the header's start, this passes over what a longer header holds beyond the
    // fields read: of 124 bytes, 52 are read and 72 skipped.
    in.seek(start + h.size, "ビットマップ ヘッダー");
    return h;
}

// Far beyond any picture a label holds; keeps every row size and offset in range.
constexpr int64_t kMaxSide = 1 << 24;

// Has to run before any size arithmetic. With sides up to 2^24 and 32 bits a pixel, a row takes at
// most 2^26 bytes and a picture 2^50, which 64 bits hold easily. A negative height passes, since
// it only marks top-down rows.
void checkFormat(const DibHeader& h)
{
    if (h.width <= 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide || h.height < -kMaxSide)
        BitmapCodec::fail(QStringLiteral("大きさ %1 × %2 は読めません").arg(h.width).arg(h.height));
    bool ok = false;
    switch (h.compression) {
    case kRgb:
        ok = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 || h.bitCount == 24 ||
             h.bitCount == 32;
        break;
    case kRle8:
        ok = h.bitCount == 8;
        break;
    case kRle4:
        ok = h.bitCount == 4;
        break;
    case kBitFields:
    case kAlphaBitFields:
        ok = h.bitCount == 16 || h.bitCount == 32;
        break;
    default:
        break;
    }
    if (!ok)
        BitmapCodec::fail(QStringLiteral("%1 ビット、圧縮形式 %2 には対応していません").arg(h.bitCount).arg(h.compression));
}

// Decodes RLE8 or RLE4 rows into the bitmap; `row` maps the file's row number to y.
template <typename RowOf>
void decodeRle(ByteReader& in, Bitmap& b, bool four, RowOf rowOf)
{
    const int64_t rows = b.height();
    int64_t x = 0, r = 0;
    // Writes one index and moves right. A run past the right edge is dropped, not wrapped, because
    // x keeps growing until an end of line resets it.
    auto put = [&](int index) {
        if (x < b.width() && r < rows) {
            uint8_t* line = b.scanLine(rowOf(r));
            // Index 5 at x = 2 becomes 0x50 in byte 1, at x = 3 it becomes 0x05 there. The OR
            // needs zeroed rows, and works because the position never moves back over a written
            // pixel.
            if (four)
                line[x >> 1] = static_cast<uint8_t>(line[x >> 1] | (index << ((x & 1) ? 0 : 4)));
            else
                line[x] = static_cast<uint8_t>(index);
        }
        ++x;
    };
    while (r < rows) {
        const int count = in.readUInt8("ランレングス データ");
        const int value = in.readUInt8("ランレングス データ");
        if (count > 0) {
            // With 4 bits the two halves of the value alternate, high half first: count 3 and
            // value 0xA5 give A, 5, A.
            for (int i = 0; i < count; ++i)
                put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++r;
            break;
        case 1:  // end of bitmap
            return;
        case 2:  // delta
            // Pixels jumped over keep the zero they were allocated with, so they show palette
            // entry 0.
            x += in.readUInt8("ランレングス データ");
            r += in.readUInt8("ランレングス データ");
            break;
        default: {  // absolute run, padded to a 16-bit boundary
            // Five 4-bit pixels take 3 bytes, and the skip moves on by 4 to stay on a 16-bit
            // boundary.
            const int bytes = four ? (value + 1) / 2 : value;
            const char* data = in.current();
            in.skip(static_cast<std::size_t>(bytes + (bytes & 1)), "ランレングス データ");
            for (int i = 0; i < value; ++i) {
                const auto byte = static_cast<uint8_t>(data[four ? i / 2 : i]);
                put(four ? ((i & 1) ? byte & 0xF : byte >> 4) : byte);
            }
            break;
        }
        }
    }
}

}  // namespace

// The error kind set here is what read checks to avoid wrapping a message twice.
void BitmapCodec::fail(const QString& detail) { throw PendraError(kInvalid + QStringLiteral(": ") + detail, ErrorKind::InvalidBitmap); }

// The pixel offset is compared with the reader's position, so both must count from the same start.
Bitmap BitmapCodec::readDib(ByteReader& in, std::optional<std::size_t> pixelOffset, bool iconImage)
{
    DibHeader h = readHeader(in);
    // An icon's height counts the colour rows and the mask rows together: 64 stands for a picture
    // of 32 rows.
    if (iconImage)
        h.height /= 2;
    checkFormat(h);
    const bool core = h.size == 12;

    // A header shorter than 52 bytes has no room for the masks, so they follow it. The fourth,
    // alpha, is read only to move past it.
    if ((h.compression == kBitFields || h.compression == kAlphaBitFields) && h.size < 52) {
        for (uint32_t& m : h.masks)
            m = in.readUInt32("ビットマップのカラー マスク");
        if (h.compression == kAlphaBitFields)
            in.readUInt32("ビットマップのカラー マスク");
    }

    Bitmap b;
    // Plain 16-bit files hold 5 bits per colour, which Bitmap calls 15; 16 is kept for pixels
    // split by masks.
    b.bitsPerPixel_ = h.bitCount == 16 && h.compression == kRgb ? 15 : h.bitCount;
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        // Masks of all zeros would select no bits, so the plain layout of that depth takes their
        // place.
        if (h.masks == std::array<uint32_t, 3>{0, 0, 0})
            h.masks = h.bitCount == 16 ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                       : std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
        b.masks_ = h.masks;
    } else if (h.bitCount == 16) {
        b.masks_ = {0, 0, 0};
    }

    // The colour table: the colours used, or all 2^bits of them.
    const std::size_t entrySize = core ? 3 : 4;
    std::size_t entries = h.colorsUsed;
    // A count of zero stands for a full table, 16 entries at 4 bits, and a 12-byte header has no
    // count at all. Above 8 bits a stated count is kept, so that the table can be skipped.
    if (h.bitCount <= 8 && (entries == 0 || core))
        entries = std::size_t{1} << h.bitCount;
    // With the table at 26 and pixels at 74, (74 - 26) / 3 leaves 16 entries, not 256.
    if (core && pixelOffset && *pixelOffset > in.position())  // OS/2 tables may be shorter
        entries = std::min(entries, (*pixelOffset - in.position()) / 3);
    // The count comes from the file, so it is checked before the loop below reads through a raw
    // pointer.
    requireAvailable(entries, entrySize, in.remaining(), "ビットマップのパレット", in.absoluteOffset());
    if (h.bitCount <= 8) {
        // Surplus entries are not stored but still skipped: a 4-bit picture claiming 20 keeps 16
        // and moves past all 20.
        const std::size_t kept = std::min(entries, std::size_t{1} << h.bitCount);
        b.palette_.resize(kept);
        for (std::size_t i = 0; i < kept; ++i) {
            auto p = reinterpret_cast<const uint8_t*>(in.current() + i * entrySize);
            b.palette_[i] = rgb(p[2], p[1], p[0]);
        }
    }
    in.skip(entries * entrySize, "ビットマップのパレット");
    // The offset can only move the reader forward. One that lies before the table's end or past
    // the data is ignored, and the pixels are taken right after the table.
    if (pixelOffset && *pixelOffset > in.position() && *pixelOffset <= in.size())
        in.seek(*pixelOffset, "ビットマップの画素");

    // Width, height and format must be set before bytesPerLine and allocateRows, which work from
    // them.
    b.width_ = static_cast<int>(h.width);
    const int64_t rows = h.height < 0 ? -h.height : h.height;
    b.height_ = static_cast<int>(rows);
    const bool bottomUp = h.height > 0;
    const auto lineBytes = static_cast<std::size_t>(b.bytesPerLine());
    // Of 10 bottom-up rows, file row 0 lands at y = 9.
    auto rowOf = [&](int64_t r) { return static_cast<int>(bottomUp ? rows - 1 - r : r); };

    if (h.compression == kRle8 || h.compression == kRle4) {
        // A run of two bytes gives at most 255 pixels; a header claiming far more than
        // the data can hold is refused before the pixels are allocated.
        const uint64_t pixels = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(rows);
        // A 1000 × 1000 picture therefore needs at least 3907 bytes.
        if (pixels > uint64_t{in.remaining()} * 256)
            fail(QStringLiteral("%1 × %2 の画素に対してデータが %3 バイトしかありません")
                     .arg(h.width).arg(rows).arg(in.remaining()));
        // The limit above grows with the data, so a long file needs this fixed one too.
        if (pixels > uint64_t{kMostPicturePixels})
            fail(QStringLiteral("%1 × %2 ピクセルの圧縮された画像は大きすぎます (上限 %3 ピクセル)")
                     .arg(h.width).arg(rows).arg(kMostPicturePixels));
        // Zeroed, because decodeRle ORs 4-bit pixels in and may leave others unwritten.
        b.allocateRows(true);
        decodeRle(in, b, h.compression == kRle4, rowOf);
    } else {
        requireAvailable(static_cast<std::size_t>(rows), lineBytes, in.remaining(), "ビットマップの画素",
                         in.absoluteOffset());
        // Can stay unset: the loop below fills every row, padding included, as file and memory
        // share the same row layout.
        b.allocateRows(false);
        char* pixels = b.pixels_.data();
        const char* data = in.current();
        for (int64_t r = 0; r < rows; ++r)
            std::memcpy(pixels + static_cast<std::size_t>(rowOf(r)) * lineBytes, data + r * lineBytes, lineBytes);
        in.skip(lineBytes * rows, "ビットマップの画素");
    }
    b.os2Layout_ = core;
    return b;
}

// Gives the length the header claims, without comparing it to the bytes there. The reader is taken
// by value, so the caller's position stays put.
uint64_t BitmapCodec::fileLength(ByteReader in)
{
    if (in.remaining() < 2 || in.current()[0] != 'B' || in.current()[1] != 'M')
        throw PendraError(kInvalid, ErrorKind::InvalidBitmap);
    in.skip(14, "ビットマップ ファイル ヘッダー");
    const DibHeader h = readHeader(in);
    // Sides and bits per pixel within the reader's bounds: no product below can wrap.
    checkFormat(h);
    const bool core = h.size == 12;
    const bool masked = h.compression == kBitFields || h.compression == kAlphaBitFields;
    const uint64_t masks = masked && h.size < 52 ? (h.compression == kAlphaBitFields ? 16 : 12) : 0;
    uint64_t entries = h.colorsUsed;
    if (h.bitCount <= 8 && (entries == 0 || core))
        entries = uint64_t{1} << h.bitCount;
    // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, so 32 bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(h.height < 0 ? -h.height : h.height);
    // The length of compressed rows cannot be derived from the sides, so the header's own figure
    // is used.
    const uint64_t pixels = h.compression == kRle8 || h.compression == kRle4 ? h.imageSize : rowBytes * rows;
    return 14 + h.size + masks + entries * (core ? 3 : 4) + pixels;
}

Bitmap BitmapCodec::read(const QByteArray& file)
{
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
        throw PendraError(kInvalid, ErrorKind::InvalidBitmap);
    try {
        ByteReader in(file);
        in.skip(10, "ビットマップ ファイル ヘッダー");
        const uint32_t offBits = in.readUInt32("ビットマップ ファイル ヘッダー");
        Bitmap b = readDib(in, offBits, false);
        // Set after decoding, because the writable scanLine used for compressed rows counts as a
        // change and would clear it.
        b.original_ = file;
        return b;
    } catch (const PendraError& e) {
        // Errors of this kind already carry the prefix; others get it here, so callers see one
        // kind for bad input.
        if (e.kind() == ErrorKind::InvalidBitmap)
            throw;
        fail(e.userMessage());
    }
}

void BitmapCodec::writeInfoHeader(ByteWriter& out, int width, int height, int bitsPerPixel, uint32_t compression,
                                  uint32_t imageSize, uint32_t colorsUsed)
{
    out.writeUInt32(40);
    out.writeInt32(width);
    out.writeInt32(height);
    out.writeUInt16(1);
    out.writeUInt16(static_cast<uint16_t>(bitsPerPixel));
    out.writeUInt32(compression);
    out.writeUInt32(imageSize);
    out.writeInt32(0);  // pixels per metre, unknown
    out.writeInt32(0);
    out.writeUInt32(colorsUsed);
    out.writeUInt32(0);
}

// Builds the file anew from the pixels and does not look at the bytes kept from reading.
QByteArray BitmapCodec::write(const Bitmap& b)
{
    if (b.isEmpty())
        return {};
    const int bits = b.storedBits();
    // The OS/2 layout is kept only where its header can express the picture: sides of 16 bits and
    // no 16- or 32-bit pixels. Otherwise the 40-byte header is used.
    const bool core = b.os2Layout_ && (bits == 1 || bits == 4 || bits == 8 || bits == 24) && b.width_ <= 0xFFFF &&
                      b.height_ <= 0xFFFF;
    const bool masked = b.bitsPerPixel_ == 16 || (b.bitsPerPixel_ == 32 && b.masks_ != std::array<uint32_t, 3>{0, 0, 0});

    // The table holds the palette; a core table always has 2^bits entries.
    std::vector<Color> table;
    if (b.hasPalette()) {
        table = b.palette_;
        const std::size_t full = std::size_t{1} << bits;
        // A core header cannot state a count, so 200 colours at 8 bits are filled up with black to
        // 256. An empty palette is filled too, since a count of zero would be read as a full
        // table.
        if (core || table.empty())
            table.resize(full, clBlack);
    }
    const std::size_t entrySize = core ? 3 : 4;
    const auto lineBytes = static_cast<uint32_t>(b.bytesPerLine());
    const uint32_t imageSize = lineBytes * static_cast<uint32_t>(b.height_);
    // Must equal the bytes put into the writer below, as it also sets where the rows start. A full
    // 8-bit palette gives 14 + 40 + 1024 = 1078, or 794 in the OS/2 layout.
    const uint32_t offBits =
        static_cast<uint32_t>(14 + (core ? 12 : 40) + (masked ? 12 : 0) + table.size() * entrySize);

    ByteWriter out;
    out.writeBytes(std::string_view("BM"));
    out.writeUInt32(offBits + imageSize);
    out.writeUInt32(0);
    out.writeUInt32(offBits);
    if (core) {
        out.writeUInt32(12);
        out.writeUInt16(static_cast<uint16_t>(b.width_));
        out.writeUInt16(static_cast<uint16_t>(b.height_));
        out.writeUInt16(1);
        out.writeUInt16(static_cast<uint16_t>(bits));
    } else {
        // A full table is written as 0; a shorter one states its count, so 20 colours at 8 bits
        // give 20.
        const uint32_t colorsUsed = table.size() == (std::size_t{1} << bits) ? 0 : static_cast<uint32_t>(table.size());
        writeInfoHeader(out, b.width_, b.height_, bits, masked ? kBitFields : kRgb, imageSize, colorsUsed);
    }
    if (masked)
        for (uint32_t m : b.masks_)
            out.writeUInt32(m);
    for (Color c : table) {
        out.writeUInt8(static_cast<uint8_t>(blueOf(c)));
        out.writeUInt8(static_cast<uint8_t>(greenOf(c)));
        out.writeUInt8(static_cast<uint8_t>(redOf(c)));
        if (!core)
            out.writeUInt8(0);
    }
    // Only the header and table pass through the writer; rows are copied straight into the final
    // buffer, sparing a second one of the picture's size. It can start unset because the two
    // copies fill it completely.
    QByteArray file = allocateBitmapMemory(offBits + imageSize, false, QSize(b.width_, b.height_));
    std::memcpy(file.data(), out.bytes().constData(), offBits);
    char* rows = file.data() + offBits;
    // Starts at the bottom row, matching the positive height in the header.
    for (int y = b.height_ - 1; y >= 0; --y, rows += lineBytes)
        std::memcpy(rows, b.scanLine(y), lineBytes);
    return file;
}

}  // namespace pendra
