// Windows metafiles, with or without the placeable header: the headers, the record walk
// and the player. The picture's window (the placeable bounding box, or the window the
// records set) is stretched onto the target; the records' own viewport and mapping mode
// are not used, as a placeable metafile is played. Records it does not know are skipped.
#include "platform/bitmap_memory.h"
#include "platform/error.h"
#include "platform/metafile_player.h"
#include "platform/metafile_records.h"

#include <QPicture>
#include <optional>
#include <cstdint>
#include <uwmf.h>

namespace pendra::metafile {

namespace {

// Nine 16-bit words, the size checkWindows demands of the header. A recordsOffset points at this
// header, so both record walks add these 18 bytes to reach the first record.
constexpr int kMetaHeaderSize = 18;

// Most records store their parameters last to first: y before x, bottom before top.
QPointF readYX(ByteReader& r)
{
    // The first value read is y, so it needs a local: written straight into the braces, the reads
    // would run left to right and swap the two.
    double y = r.readInt16("y");
    return {static_cast<double>(r.readInt16("x")), y};
}

QPointF readXY(ByteReader& r)
{
    double x = r.readInt16("x");
    return {x, static_cast<double>(r.readInt16("y"))};
}

// bottom, right, top, left
QRectF readBox(ByteReader& r)
{
    // The corners are taken as stored, without sorting them, so a box whose right is less than its
    // left comes out with a negative width.
    QPointF bottomRight = readYX(r);
    QPointF topLeft = readYX(r);
    return {topLeft, bottomRight};
}

std::vector<QPointF> readPoints(ByteReader& r, uint32_t count)
{
    // Each point takes 4 bytes. The count is tested against the bytes left before any memory is
    // reserved for it, so a false count fails here and not in the allocation.
    requireAvailable(count, 4, r.remaining(), "点の数", r.absoluteOffset());
    std::vector<QPointF> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        points.push_back(readXY(r));
    return points;
}

std::vector<std::vector<QPointF>> readPolyPolygon(ByteReader& r)
{
    // The counts of all the figures come first, then the points of all the figures, hence the two
    // passes. Two figures of 3 and 4 points take 2 + 4 + 12 + 16 = 34 bytes.
    uint16_t figures = r.readUInt16("図形の数");
    requireAvailable(figures, 2, r.remaining(), "図形の数", r.absoluteOffset());
    std::vector<uint16_t> counts(figures);
    for (uint16_t& c : counts)
        c = r.readUInt16("点の数");
    std::vector<std::vector<QPointF>> out;
    out.reserve(figures);
    for (uint16_t c : counts)
        out.push_back(readPoints(r, c));
    return out;
}

// Shared by both text records. A plain text record fills in only the reference point and the bytes
// and leaves the rest at the defaults.
struct TextRecord {
    QPointF reference;
    std::string bytes;
    std::vector<int32_t> dx;  // one per byte, when the record has them
    uint16_t options = 0;
    std::optional<QRectF> rect;
};

TextRecord readTextOut(ByteReader& r)
{
    TextRecord t;
    uint16_t length = r.readUInt16("文字数");
    t.bytes = r.readString(length, "文字列");
    // Parameters are aligned to 16-bit words, so a text of odd length has a filler byte: 5
    // characters take 6 bytes. Without the skip the position after it would be read one byte off.
    if (length % 2)
        r.skip(1, "文字列");
    t.reference = readYX(r);
    return t;
}

// Unlike readTextOut, the reference point comes before the text, and two parts are optional: the
// rectangle depends on the options, the advances on the bytes left after the text.
TextRecord readExtTextOut(ByteReader& r)
{
    TextRecord t;
    t.reference = readYX(r);
    uint16_t length = r.readUInt16("文字数");
    t.options = r.readUInt16("文字列の指定");
    // The rectangle is in the record only when one of these two options is set. Reading it without
    // them would eat the start of the text.
    if (t.options & (U_ETO_OPAQUE | U_ETO_CLIPPED)) {
        // This rectangle is stored left, top, right, bottom, so readBox, which takes the corners
        // the other way round, does not fit here.
        QPointF topLeft = readXY(r);
        t.rect = QRectF(topLeft, readXY(r));
    }
    t.bytes = r.readString(length, "文字列");
    if (length % 2)
        r.skip(1, "文字列");
    // Nothing in the record says whether advances follow, so the bytes left decide: 5 characters
    // need 10 more. With fewer, dx stays empty and the text still counts as readable.
    if (r.remaining() >= std::size_t{length} * 2) {
        t.dx.reserve(length);
        for (uint16_t i = 0; i < length; ++i)
            t.dx.push_back(r.readInt16("文字送り"));
    }
    return t;
}

// A region object: a header with the bounds, then scans of left/right pairs.
QRegion readRegion(ByteReader& r)
{
    r.skip(10, "領域");
    uint16_t scans = r.readUInt16("走査の数");
    r.skip(10, "領域");
    QList<QRect> rects;
    for (uint16_t i = 0; i < scans; ++i) {
        // The count is of 16-bit values, not of pairs: a count of 4 means two left/right pairs, 8
        // bytes in all.
        uint16_t count = r.readUInt16("走査");
        int top = r.readInt16("走査"), bottom = r.readInt16("走査");
        requireAvailable(count / 2, 4, r.remaining(), "走査", r.absoluteOffset());
        for (uint16_t k = 0; k < count / 2; ++k) {
            int left = r.readInt16("走査"), right = r.readInt16("走査");
            // Spans without width or height are dropped, so they add no rectangle to the region.
            if (right > left && bottom > top)
                rects.append(QRect(left, top, right - left, bottom - top));
        }
        // Each scan ends with its count once more. It has to be consumed, or the next scan would
        // start 2 bytes early.
        r.readUInt16("走査");
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

// The fields are read in their stored order, five 16-bit values and then eight single bytes, so no
// read can be moved or left out without shifting those after it.
LogFont readLogFont(ByteReader& r)
{
    LogFont f;
    f.height = r.readInt16("フォント");
    f.width = r.readInt16("フォント");
    f.escapement = r.readInt16("フォント");
    f.orientation = r.readInt16("フォント");
    f.weight = r.readInt16("フォント");
    f.italic = r.readUInt8("フォント") != 0;
    f.underline = r.readUInt8("フォント") != 0;
    f.strikeOut = r.readUInt8("フォント") != 0;
    f.charSet = CharSet{r.readUInt8("フォント")};
    f.outPrecision = r.readUInt8("フォント");
    f.clipPrecision = r.readUInt8("フォント");
    f.quality = r.readUInt8("フォント");
    f.pitchAndFamily = r.readUInt8("フォント");
    // The face name is in the font's own code page: kept as bytes, as the model keeps CP932.
    while (!r.atEnd() && f.faceName.size() < 32) {
        char c = static_cast<char>(r.readUInt8("書体名"));
        // The name ends at a zero byte, which is not kept, at 32 bytes, or at the end of the
        // record, whichever comes first. A record cut short after the name is therefore accepted.
        if (c == 0)
            break;
        f.faceName.push_back(c);
    }
    return f;
}

// The records that create an object and so take a slot in the player's table. Palettes and bitmaps
// are listed though readObject makes nothing usable of them: leaving them out would shift the
// index of every object created after them.
bool isObjectRecord(uint8_t kind)
{
    switch (kind) {
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEPENINDIRECT:
    case U_WMR_CREATEFONTINDIRECT:
    case U_WMR_CREATEBRUSHINDIRECT:
    case U_WMR_CREATEBITMAPINDIRECT:
    case U_WMR_CREATEBITMAP:
    case U_WMR_CREATEREGION:
    case U_WMR_DIBCREATEPATTERNBRUSH: return true;
    default: return false;
    }
}

GdiObject readObject(uint8_t kind, ByteReader& r)
{
    switch (kind) {
    case U_WMR_CREATEPENINDIRECT: {
        PenObject pen;
        pen.style = r.readUInt16("ペン");
        pen.width = r.readInt16("ペン");
        // The width is stored as a point, of which only x is used. The y must still be read to get
        // to the colour behind it.
        r.readInt16("ペン");
        pen.color = colorRef(r.readUInt32("ペン"));
        return pen;
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        BrushObject brush;
        brush.style = r.readUInt16("ブラシ");
        brush.color = colorRef(r.readUInt32("ブラシ"));
        return brush;
    }
    case U_WMR_CREATEPATTERNBRUSH:
    // A pattern is not read from the record: shapes filled with such a brush come out in a flat
    // middle grey.
    case U_WMR_DIBCREATEPATTERNBRUSH: return BrushObject{U_BS_SOLID, rgb(0x80, 0x80, 0x80)};
    case U_WMR_CREATEFONTINDIRECT: return FontObject{readLogFont(r)};
    case U_WMR_CREATEREGION: return RegionObject{readRegion(r)};
    // The object kinds the player has no use for, palettes and plain bitmaps, become an empty
    // object that only holds the slot.
    default: return std::monostate{};
    }
}

// A device-dependent bitmap (Bitmap16): rows top first, each `widthBytes` long, in one
// plane of 1, 24 or 32 bits a pixel (other depths depend on a device's palette and are
// not drawn). Monochrome pixels take `zero` for 0 and `one` for 1, as a monochrome bitmap
// copied to a colour device takes the text and the background colour.
std::optional<QImage> readBitmap16(ByteReader& r, Color zero, Color one)
{
    r.skip(2, "ビットマップ");  // the bitmap's type
    const int width = r.readInt16("ビットマップ"), height = r.readInt16("ビットマップ");
    const int widthBytes = r.readInt16("ビットマップ");
    const int planes = r.readUInt8("ビットマップ"), bits = r.readUInt8("ビットマップ");
    // A row must be long enough for its pixels: 10 monochrome pixels need (10 + 7) / 8 = 2 bytes.
    // Bitmaps outside these limits give no image instead of an error, and the caller then draws
    // nothing.
    if (width <= 0 || height <= 0 || planes != 1 || (bits != 1 && bits != 24 && bits != 32) ||
        widthBytes < (width * bits + 7) / 8)
        return std::nullopt;
    // All the rows, height times widthBytes, must be present before the image is allocated.
    requireAvailable(static_cast<std::size_t>(height), static_cast<std::size_t>(widthBytes), r.remaining(), "ビットマップ",
                     r.absoluteOffset());
    QImage image = newImage(width, height, QImage::Format_RGB32);
    const QRgb colours[2] = {toQColor(zero).rgb(), toQColor(one).rgb()};
    for (int y = 0; y < height; ++y) {
        // The whole stored row is read, including any padding past the last pixel, so that the
        // next row starts in the right place.
        const QByteArray row = r.readBytes(static_cast<std::size_t>(widthBytes), "ビットマップ");
        auto in = reinterpret_cast<const uint8_t*>(row.constData());
        auto out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 1) {
                // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1, shifted
                // right by 7 - 2 = 5.
                out[x] = colours[(in[x / 8] >> (7 - x % 8)) & 1];
            } else {
                // The bytes of a pixel are blue, green, red. In 32 bits the fourth byte is passed
                // over, and the image stays opaque.
                const uint8_t* pixel = in + x * (bits / 8);
                out[x] = qRgb(pixel[2], pixel[1], pixel[0]);
            }
        }
    }
    return image;
}

// Reads the parameters of one record in their stored order and calls the matching player method.
// An error thrown by a reader leaves the function, except for object records, and playRecords then
// goes on with the next record.
void playRecord(Player& p, uint16_t function, ByteReader& r)
{
    // The low byte tells the records apart. The high byte is the number of parameter words, needed
    // below to see whether a bitmap is attached.
    uint8_t kind = function & 0xFF;
    if (isObjectRecord(kind)) {
        // The object takes its slot even when its contents cannot be used, so that
        // later indices stay right.
        GdiObject object;
        try {
            object = readObject(kind, r);
        } catch (const PendraError&) {
        }
        p.createObjectInFreeSlot(std::move(object));
        return;
    }
    switch (kind) {
    case U_WMR_SETBKCOLOR: p.setBkColor(colorRef(r.readUInt32("背景色"))); break;
    case U_WMR_SETBKMODE: p.setBkMode(r.readUInt16("背景モード")); break;
    case U_WMR_SETPOLYFILLMODE: p.setPolyFillMode(r.readUInt16("塗りつぶしモード")); break;
    case U_WMR_SETROP2: p.setRop2(r.readUInt16("描画モード")); break;
    case U_WMR_SETTEXTCOLOR: p.setTextColor(colorRef(r.readUInt32("文字色"))); break;
    case U_WMR_SETTEXTALIGN: p.setTextAlign(r.readUInt16("文字揃え")); break;
    case U_WMR_SETWINDOWORG: p.setWindowOrg(readYX(r)); break;
    case U_WMR_SETWINDOWEXT: p.setWindowExt(readYX(r)); break;
    case U_WMR_OFFSETWINDOWORG: p.offsetWindowOrg(readYX(r)); break;
    case U_WMR_SCALEWINDOWEXT: {
        // The divisors come before the multipliers and y before x, while the player takes x first,
        // so all four are read into locals before the call.
        double yDenom = r.readInt16("倍率"), yNum = r.readInt16("倍率");
        double xDenom = r.readInt16("倍率"), xNum = r.readInt16("倍率");
        p.scaleWindowExt(xNum, xDenom, yNum, yDenom);
        break;
    }
    case U_WMR_SAVEDC: p.saveDC(); break;
    case U_WMR_RESTOREDC: p.restoreDC(r.readInt16("復元")); break;
    case U_WMR_SELECTOBJECT: p.selectObject(r.readUInt16("オブジェクト番号")); break;
    case U_WMR_DELETEOBJECT: p.deleteObject(r.readUInt16("オブジェクト番号")); break;
    case U_WMR_SELECTCLIPREGION: p.selectClipObject(r.readUInt16("オブジェクト番号")); break;
    case U_WMR_FILLREGION:
    case U_WMR_FRAMEREGION:
    case U_WMR_INVERTREGION:
    case U_WMR_PAINTREGION: {
        // The index may point at an empty slot or at another kind of object. Without a region the
        // record does nothing.
        std::optional<QRegion> region = p.regionAt(r.readUInt16("オブジェクト番号"));
        if (!region)
            return;
        if (kind == U_WMR_INVERTREGION)
            return p.invertRegion(*region);
        if (kind == U_WMR_PAINTREGION)
            return p.paintRegion(*region);
        // Only filling and framing carry a second index, the brush; inverting and painting have
        // returned by now, so nothing is read past the end of their records.
        uint16_t brush = r.readUInt16("オブジェクト番号");
        if (kind == U_WMR_FILLREGION)
            return p.fillRegion(*region, brush);
        p.frameRegion(*region, brush, readYX(r));
        break;
    }

    case U_WMR_MOVETO: p.moveTo(readYX(r)); break;
    case U_WMR_LINETO: p.lineTo(readYX(r)); break;
    case U_WMR_RECTANGLE: p.rectangle(readBox(r)); break;
    case U_WMR_ELLIPSE: p.ellipse(readBox(r)); break;
    case U_WMR_ROUNDRECT: {
        // Read ahead of the call because C++ does not fix the order in which arguments are
        // evaluated, and the corner size is stored before the box.
        QPointF corner = readYX(r);
        p.roundRect(readBox(r), corner);
        break;
    }
    case U_WMR_ARC:
    case U_WMR_CHORD:
    case U_WMR_PIE: {
        // The end point is stored before the start point, and the box last, the reverse of the
        // order in the call.
        QPointF end = readYX(r);
        QPointF start = readYX(r);
        QRectF box = readBox(r);
        p.arc(kind == U_WMR_ARC ? ArcKind::Arc : kind == U_WMR_CHORD ? ArcKind::Chord : ArcKind::Pie, box, start, end);
        break;
    }
    case U_WMR_POLYGON: p.polygon(readPoints(r, r.readUInt16("点の数"))); break;
    case U_WMR_POLYLINE: p.polyline(readPoints(r, r.readUInt16("点の数")), false); break;
    case U_WMR_POLYPOLYGON: p.polyPolygon(readPolyPolygon(r)); break;
    case U_WMR_SETPIXEL: {
        // The colour is stored first. The local makes sure it is read before the position, which
        // the order of the arguments would not.
        Color c = colorRef(r.readUInt32("色"));
        p.setPixel(readYX(r), c);
        break;
    }
    case U_WMR_TEXTOUT: {
        TextRecord t = readTextOut(r);
        // The bytes are decoded by the character set of the font selected at this moment, so the
        // order of select and text records matters.
        p.textOut(t.reference, textRun(t.bytes, p.fontCharSet(), {}), 0, std::nullopt);
        break;
    }
    case U_WMR_EXTTEXTOUT: {
        TextRecord t = readExtTextOut(r);
        p.textOut(t.reference, textRun(t.bytes, p.fontCharSet(), t.dx), t.options, t.rect);
        break;
    }

    case U_WMR_INTERSECTCLIPRECT: p.intersectClipRect(readBox(r)); break;
    case U_WMR_EXCLUDECLIPRECT: p.excludeClipRect(readBox(r)); break;
    case U_WMR_OFFSETCLIPRGN: p.offsetClip(readYX(r)); break;

    case U_WMR_PATBLT: {
        uint32_t rop = r.readUInt32("ラスタ演算");
        // The height is stored before the width, so readYX yields the width as x and the height as
        // y.
        QPointF size = readYX(r);
        QPointF at = readYX(r);
        p.patBlt(QRectF(at, QSizeF(size.x(), size.y())), rop);
        break;
    }
    case U_WMR_BITBLT:
    case U_WMR_STRETCHBLT:
    case U_WMR_DIBBITBLT:
    case U_WMR_DIBSTRETCHBLT:
    case U_WMR_STRETCHDIB: {
        // A record without a bitmap is exactly as long as its high byte says, plus 3 words for the
        // size and the function. For 0x0940 that is (9 + 3) * 2 = 24 bytes; any other length means
        // a bitmap follows the parameters. r.size() counts the whole record, head included.
        bool withBitmap = r.size() != static_cast<std::size_t>(((function >> 8) + 3) * 2);
        const bool oneSize = kind == U_WMR_BITBLT || kind == U_WMR_DIBBITBLT;
        uint32_t rop = r.readUInt32("ラスタ演算");
        // Only the StretchDIB record has this field, and the short-circuit keeps it from being
        // read for the others. Bitmaps whose colour table holds palette indices are not drawn.
        if (kind == U_WMR_STRETCHDIB && r.readUInt16("色の使い方") != U_DIB_RGB_COLORS)
            return;
        QPointF sourceSize;
        // The two BitBlt records have a single size, read further down, which then serves for the
        // source as well.
        if (!oneSize)
            sourceSize = readYX(r);
        QPointF source = readYX(r);
        // Without a bitmap a reserved word stands between the source position and the target size.
        // With a bitmap it is absent, and skipping it would shift the target.
        if (!withBitmap && kind != U_WMR_STRETCHDIB)
            r.skip(2, "予約");
        QPointF size = readYX(r);
        QPointF dest = readYX(r);
        if (oneSize)
            sourceSize = size;
        QRectF target(dest, QSizeF(size.x(), size.y()));
        // With no bitmap there is no source, so the operation can only combine the brush and the
        // target, as in a PATBLT record.
        if (!withBitmap)
            return p.patBlt(target, rop);
        if (kind == U_WMR_BITBLT || kind == U_WMR_STRETCHBLT) {
            // A device's bitmap: its source counts from the top row.
            if (std::optional<QImage> image = readBitmap16(r, p.textColor(), p.bkColor()))
                p.stretchImage(target, *image, QRectF(source, QSizeF(sourceSize.x(), sourceSize.y())), rop);
            return;
        }
        // Played as StretchDIBits: the source counts from the bitmap's first stored row.
        DibImage dib = packedDibToImage(r.readBlock(r.remaining(), "ビットマップ"));
        p.stretchImage(target, dib.image, dib.source(source.x(), source.y(), sourceSize.x(), sourceSize.y()), rop);
        break;
    }
    default: break;
    }
}

// The counts and texts of a record, checked against its size while reading the file.
void checkRecord(uint8_t kind, ByteReader& r)
{
    // The values are read and thrown away: what counts is that a false count or length throws.
    // Here that rejects the whole file, while during playing the same error only skips the record.
    switch (kind) {
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE: readPoints(r, r.readUInt16("点の数")); break;
    case U_WMR_POLYPOLYGON: readPolyPolygon(r); break;
    case U_WMR_TEXTOUT: readTextOut(r); break;
    case U_WMR_EXTTEXTOUT: readExtTextOut(r); break;
    default: break;
    }
}

// Walks the records from `offset`: each is checked to lie inside the data and by
// libuemf, and is handed to `f` as a reader over its parameters; `f` returns false to stop.
template <typename F>
void forEachRecord(const QByteArray& bytes, int offset, F&& f)
{
    ByteReader in(bytes);
    in.seek(static_cast<std::size_t>(offset), "レコード");
    const char* end = bytes.constData() + bytes.size();
    while (!in.atEnd()) {
        std::size_t at = in.position();
        // The size is given in 16-bit words. It is doubled in 64 bits, as 0x80000000 words would
        // wrap to 0 in 32.
        uint64_t size = uint64_t{in.readUInt32("レコードの大きさ")} * 2;
        uint16_t function = in.readUInt16("レコードの種類");
        // The size field and the function word alone take 6 bytes. A smaller value, zero above
        // all, could not carry the walk forward.
        if (size < 6)
            failInvalid(QStringLiteral("レコードの大きさ %1 が不正です (オフセット %2)").arg(size).arg(at));
        // The 6 bytes of the head are already read, so only the rest is compared with what is
        // left.
        if (size - 6 > in.remaining())
            failInvalid(QStringLiteral("レコードがデータの終わりを越えています (オフセット %1)").arg(at));
        if (U_WMRRECSAFE_get(bytes.constData() + at, end) == 0)
            failInvalid(QStringLiteral("レコード %1 が不正です (オフセット %2)").arg(function, 4, 16, QLatin1Char('0')).arg(at));
        in.skip(static_cast<std::size_t>(size) - 6, "レコード");
        // The reader covers the whole record, so that its size() can be compared with the full
        // length in playRecord, and is then moved past the head to the parameters. The position
        // `at` lets it report offsets within the file.
        ByteReader record(bytes.constData() + at, static_cast<std::size_t>(size), at);
        record.seek(6, "レコード");
        if (!f(function, record))
            return;
    }
    // Reached only when the data runs out before `f` has stopped the walk, which both callers do
    // at the record with function 0.
    failInvalid(QStringLiteral("終わりのレコードがありません"));
}

void playRecords(const QByteArray& bytes, int recordsOffset, Player& player)
{
    forEachRecord(bytes, recordsOffset + kMetaHeaderSize, [&](uint16_t function, ByteReader& record) {
        // The end record stops the walk; data after it is not looked at.
        if (function == 0)
            return false;
        // Only errors from the record's own fields are caught here. One raised by the walk itself,
        // such as a record past the end of the data, still reaches the caller.
        try {
            playRecord(player, function, record);
        } catch (const PendraError&) {
            // A record whose fields do not fit is skipped, as an unknown one.
        }
        return true;
    });
}

// The box of what the records draw, in their logical units taken as pixels, for a
// metafile that gives no size of its own; an empty box when they draw nothing.
QRect drawnExtent(const QByteArray& bytes, int recordsOffset)
{
    QPicture picture;
    {
        // The canvas and the player live only in this block: painting on the picture has to be
        // over before its bounding box is asked for.
        Canvas canvas(&picture, 96);
        Player player(canvas, QTransform(), QPointF(96 / 25.4, 96 / 25.4));
        player.setArcsInDeviceSpace(true);
        playRecords(bytes, recordsOffset, player);
    }
    // Keeps the box within 16-bit coordinates. Both corners belong to a QRect built from points,
    // so it spans -32768 to 32766 and is at most 65535 wide and high.
    return picture.boundingRect() & QRect(QPoint(INT16_MIN, INT16_MIN), QPoint(INT16_MAX - 1, INT16_MAX - 1));
}

}  // namespace

bool looksPlaceable(const QByteArray& bytes)
{
    // Data too short for the placeable header is answered with false, not with a reader's error.
    if (bytes.size() < kPlaceableSize)
        return false;
    ByteReader r(bytes);
    return r.readUInt32("識別子") == kPlaceableKey;
}

WindowsHeader checkWindows(const QByteArray& bytes)
{
    try {
        WindowsHeader h;
        ByteReader r(bytes);
        if (looksPlaceable(bytes)) {
            h.placeable = true;
            // The key, 4 bytes, and a 16-bit handle that is not used.
            r.skip(6, "見出し");
            int left = r.readInt16("外接矩形"), top = r.readInt16("外接矩形");
            int right = r.readInt16("外接矩形"), bottom = r.readInt16("外接矩形");
            // Right and bottom are edges, so the width is their plain difference. It is negative
            // when the box is stored mirrored, and that sign is kept for playWindows.
            h.bounds = QRect(left, top, right - left, bottom - top);
            h.inch = r.readUInt16("単位");
            h.recordsOffset = kPlaceableSize;
            r.seek(kPlaceableSize, "見出し");
        }
        uint16_t type = r.readUInt16("種類");
        uint16_t headerWords = r.readUInt16("見出しの大きさ");
        uint16_t version = r.readUInt16("版");
        // Type 1 is a metafile in memory and 2 one on disk; the versions are those of Windows 1
        // and Windows 3.
        if ((type != 1 && type != 2) || headerWords != kMetaHeaderSize / 2 || (version != 0x0100 && version != 0x0300))
            failInvalid(QStringLiteral("メタファイルの見出しがありません"));

        std::optional<QPointF> windowOrg, windowExt;
        forEachRecord(bytes, h.recordsOffset + kMetaHeaderSize, [&](uint16_t function, ByteReader& record) {
            uint8_t kind = function & 0xFF;
            // Reads from `record` only for drawing and text kinds, so for the two window records
            // below the reader still stands at the first parameter.
            checkRecord(kind, record);
            // The first origin and the first extent define the picture. Later ones only change the
            // scale while drawing.
            if (kind == U_WMR_SETWINDOWORG && !windowOrg)
                windowOrg = readYX(record);
            if (kind == U_WMR_SETWINDOWEXT && !windowExt)
                windowExt = readYX(record);
            return function != 0;
        });
        // An extent of zero in either direction cannot define a picture and is treated like a
        // missing one.
        if (!h.placeable && windowExt && windowExt->x() != 0 && windowExt->y() != 0) {
            // Without the placeable header the picture is the window the records set, or
            // else what they draw.
            QPointF org = windowOrg.value_or(QPointF(0, 0));
            h.bounds = QRect(static_cast<int>(org.x()), static_cast<int>(org.y()), static_cast<int>(windowExt->x()),
                             static_cast<int>(windowExt->y()));
        } else if (!h.placeable) {
            // Finding the size means playing all the records once, which happens only when neither
            // a header nor a window gives it.
            h.bounds = drawnExtent(bytes, h.recordsOffset);
            h.drawn = true;
            if (h.bounds.isEmpty())
                failInvalid(QStringLiteral("大きさがわかりません"));
        }
        // Only zero is refused, as playWindows divides the target by these sizes. isEmpty() would
        // also turn away the negative sizes of mirrored pictures.
        if (h.bounds.width() == 0 || h.bounds.height() == 0)
            failInvalid(QStringLiteral("大きさが 0 です"));
        return h;
    } catch (const PendraError& e) {
        // Errors already of the metafile kind pass unchanged. Others, such as a reader running out
        // of data, go through failInvalid with their own message.
        if (e.kind() == ErrorKind::InvalidMetafile)
            throw;
        failInvalid(e.userMessage());
    }
}

void playWindows(const QByteArray& bytes, const WindowsHeader& header, Canvas& canvas, const QRect& target)
{
    if (target.isEmpty())
        return;
    Player player(canvas, QTransform(), QPointF(96 / 25.4, 96 / 25.4));
    player.setArcsInDeviceSpace(true);
    // GDI heeds the extents only in its scalable modes, so the mode is set before them. A window
    // of 1000 by 500 on a target of 200 by 100 then scales both axes by 0.2.
    player.setMapMode(U_MM_ANISOTROPIC);
    player.setWindowOrg(header.bounds.topLeft());
    player.setWindowExt(QPointF(header.bounds.width(), header.bounds.height()));
    // The viewport stays on the target throughout, since playRecord has no case that changes it.
    // When the records set another window, that one is stretched over the same target.
    player.setViewportOrg(target.topLeft());
    player.setViewportExt(QPointF(target.width(), target.height()));
    playRecords(bytes, header.recordsOffset, player);
}

}  // namespace pendra::metafile
