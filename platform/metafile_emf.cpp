// Enhanced metafiles: the header, the record walk and the player of the records that
// drawing programs and clip art commonly write. Records it does not know are skipped.
#include "platform/bitmap_memory.h"
#include "platform/char_sets.h"
#include "platform/error.h"
#include "platform/metafile_player.h"
#include "platform/metafile_records.h"
#include "platform/sjis.h"

#include <algorithm>
#include <cstring>
#include <uemf.h>
#include <uemf_safe.h>

namespace pendra::metafile {

namespace {

// The end of the reference device's size in millimetres (72 + 8 + 8), the last field that
// checkEnhanced reads in every header.
constexpr uint32_t kHeaderMinSize = 88;

// Doubles hold every 32-bit value exactly, so later sums and differences of coordinates do not
// overflow as ints would.
QPointF readPointL(ByteReader& r)
{
    double x = r.readInt32("x");
    return {x, static_cast<double>(r.readInt32("y"))};
}

QPointF readPoint16(ByteReader& r)
{
    double x = r.readInt16("x");
    return {x, static_cast<double>(r.readInt16("y"))};
}

// The corners stay as stored: the width is right minus left, with no pixel added, and is negative
// when the corners come swapped.
QRectF readRectL(ByteReader& r)
{
    QPointF a = readPointL(r);
    return {a, readPointL(r)};
}

// Six floats in the order of QTransform's constructor: the 2 by 2 matrix by rows, then the
// translation.
QTransform readXForm(ByteReader& r)
{
    float m[6];
    for (float& v : m) {
        uint32_t bits = r.readUInt32("xform");
        std::memcpy(&v, &bits, sizeof v);
        // An infinity or NaN would spread to every coordinate mapped through the matrix, so such
        // an element counts as zero.
        if (!std::isfinite(v))
            v = 0;
    }
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

std::vector<QPointF> readPoints(ByteReader& r, uint32_t count, bool small)
{
    // Checked before the reserve, so that a huge count in a short record fails instead of asking
    // for the memory. A point takes 4 bytes in the 16-bit form and 8 otherwise.
    requireAvailable(count, small ? 4 : 8, r.remaining(), "点の数", r.absoluteOffset());
    std::vector<QPointF> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        points.push_back(small ? readPoint16(r) : readPointL(r));
    return points;
}

// POLYLINE, POLYGON, POLYBEZIER and their "TO" and 16-bit forms.
std::vector<QPointF> readPoly(ByteReader& r, bool small)
{
    // Byte 24 comes after the type, the size and the 16 bytes of bounds. The position counts from
    // the start of the record, so it does not matter how far r has been read.
    r.seek(24, "点の数");
    return readPoints(r, r.readUInt32("点の数"), small);
}

// POLYPOLYLINE and POLYPOLYGON: the counts of each figure, then all the points.
std::vector<std::vector<QPointF>> readPolyPoly(ByteReader& r, bool small)
{
    r.seek(24, "図形の数");
    uint32_t figures = r.readUInt32("図形の数");
    uint32_t total = r.readUInt32("点の数");
    // The number of figures sizes the vector below, so it has to fit the record first.
    requireAvailable(figures, 4, r.remaining(), "図形の数", r.absoluteOffset());
    std::vector<uint32_t> counts(figures);
    // Summed in 64 bits: in 32 bits, counts of 0xFFFFFFFF and 2 would wrap to 1 and could match a
    // total of 1.
    uint64_t sum = 0;
    for (uint32_t& c : counts) {
        c = r.readUInt32("点の数");
        sum += c;
    }
    // The slices below are cut from one array of total points; equal sums keep their iterators
    // inside it.
    if (sum != total)
        failInvalid(QStringLiteral("図形の点の数の合計 %1 が点の数 %2 と合いません").arg(sum).arg(total));
    std::vector<QPointF> all = readPoints(r, total, small);
    std::vector<std::vector<QPointF>> out;
    out.reserve(figures);
    std::size_t at = 0;
    for (uint32_t c : counts) {
        // Each figure takes the next c points: counts 3 and 4 give points 0 to 2 and 3 to 6. A
        // count of zero gives an empty figure.
        out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at), all.begin() + static_cast<std::ptrdiff_t>(at + c));
        at += c;
    }
    return out;
}

// What a text record hands to Player::textOut. The rectangle is unset when the options say the
// record has none, and the run has no advances when the record gives no usable ones.
struct TextRecord {
    QPointF reference;
    TextRun run;
    uint32_t options = 0;
    std::optional<QRectF> rect;
};

// EXTTEXTOUTA and EXTTEXTOUTW; advances that do not fit the record are left out.
TextRecord readText(ByteReader& r, bool wide, CharSet charSet)
{
    TextRecord t;
    // Passes the bounds, the graphics mode and the two scales.
    r.seek(36, "文字列");
    t.reference = readPointL(r);
    uint32_t chars = r.readUInt32("文字数");
    uint32_t offString = r.readUInt32("文字列の位置");
    t.options = r.readUInt32("文字列の指定");
    // The rectangle is left out of the record altogether under this flag, so the offset of the
    // advances then follows the options directly.
    if (!(t.options & U_ETO_NO_RECT))
        t.rect = readRectL(r);
    uint32_t offDx = r.readUInt32("文字送りの位置");
    std::vector<int32_t> dx;
    // With U_ETO_PDY each character has an x and a y advance, 8 bytes together; the y part is read
    // below only to step over it.
    const uint64_t dxStep = (t.options & U_ETO_PDY) ? 8 : 4;
    // An offset of zero means no advances. The end is computed in 64 bits, so large values cannot
    // wrap to a small one that seems to fit. When the test fails dx stays empty, and textRun shows
    // the text in one piece.
    if (offDx != 0 && offDx + uint64_t{chars} * dxStep <= r.size()) {
        ByteReader d = r;
        d.seek(offDx, "文字送り");
        dx.reserve(chars);
        for (uint32_t i = 0; i < chars; ++i) {
            dx.push_back(d.readInt32("文字送り"));
            if (dxStep == 8)
                d.readInt32("文字送り");
        }
    }
    // Offsets count from the start of the record. Unlike bad advances, a string that does not fit
    // fails the whole record.
    r.seek(offString, "文字列");
    requireAvailable(chars, wide ? 2 : 1, r.remaining(), "文字数", r.absoluteOffset());
    if (wide) {
        QString text;
        text.reserve(static_cast<qsizetype>(chars));
        for (uint32_t i = 0; i < chars; ++i)
            text.append(QChar(r.readUInt16("文字")));
        t.run = textRun(text, charSet, dx);
    } else {
        t.run = textRun(r.readString(chars, "文字列"), charSet, dx);
    }
    return t;
}

// SMALLTEXTOUT: the text without advances, its characters as 16-bit units or, marked
// small, as their low bytes.
TextRecord readSmallText(ByteReader& r, CharSet charSet)
{
    TextRecord t;
    // This record has no bounds: the reference point comes right after the type and size.
    r.seek(8, "文字列");
    t.reference = readPointL(r);
    uint32_t chars = r.readUInt32("文字数");
    t.options = r.readUInt32("文字列の指定");
    // The graphics mode and the two scales, which here follow the options.
    r.skip(12, "文字列");
    if (!(t.options & U_ETO_NO_RECT))
        t.rect = readRectL(r);
    const bool small = t.options & U_ETO_SMALL_CHARS;
    requireAvailable(chars, small ? 1 : 2, r.remaining(), "文字数", r.absoluteOffset());
    QString text;
    text.reserve(static_cast<qsizetype>(chars));
    for (uint32_t i = 0; i < chars; ++i)
        text.append(QChar(small ? r.readUInt8("文字") : r.readUInt16("文字")));
    // No advances exist in this record, so nonempty text stays one piece.
    t.run = textRun(text, charSet, {});
    return t;
}

// The rectangles of a region's data (a header, then right- and bottom-exclusive
// rectangles), as a region.
QRegion readRegionData(ByteReader& r, uint32_t size)
{
    // The block confines the reads to the size the record states. Its header takes 32 bytes: 8
    // skipped, the count, then 20 skipped. Two rectangles therefore need 32 + 2 * 16 = 64 bytes.
    ByteReader data = r.readBlock(size, "領域");
    data.skip(8, "領域");
    uint32_t count = data.readUInt32("矩形の数");
    data.skip(20, "領域");
    requireAvailable(count, 16, data.remaining(), "矩形の数", data.absoluteOffset());
    // Corners far beyond any device are held at a bound, so that every rectangle's corners,
    // width and height fit an int.
    constexpr double kFar = 1 << 24;
    // The bound is 16777216, so a corner at 2000000000 is held there. Clamping before the cast
    // matters, as subtracting 1 from the lowest int would overflow.
    auto bounded = [&](double v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    QList<QRect> rects;
    rects.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const QRectF box = readRectL(data);
        // QRect's corner constructor takes inclusive corners: edges 0 and 10 become 0 and 9, a
        // width of 10. Rectangles with swapped corners are then put in order.
        rects.append(QRect(QPoint(bounded(box.left()), bounded(box.top())),
                           QPoint(bounded(box.right()) - 1, bounded(box.bottom()) - 1))
                         .normalized());
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

// The pieces hold indices into vertices: all three for a triangle, the first two for a rectangle,
// whose third stays 0.
struct Gradient {
    std::vector<GradientVertex> vertices;
    std::vector<std::array<uint32_t, 3>> pieces;
    GradientMode mode = GradientMode::Horizontal;
};

// GRADIENTFILL: the vertices (position and 16-bit colour channels), then the rectangles
// (two vertex indices) or triangles (three).
Gradient readGradient(ByteReader& r)
{
    Gradient g;
    r.seek(24, "頂点の数");
    uint32_t vertexCount = r.readUInt32("頂点の数");
    uint32_t pieceCount = r.readUInt32("図形の数");
    uint32_t mode = r.readUInt32("塗りつぶしの種類");
    // Checked before the cast, so that mode always holds one of the values 0 to 2.
    if (mode > 2)
        failInvalid(QStringLiteral("グラデーションの種類 %1 が不正です").arg(mode));
    g.mode = static_cast<GradientMode>(mode);
    requireAvailable(vertexCount, 16, r.remaining(), "頂点の数", r.absoluteOffset());
    g.vertices.reserve(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        GradientVertex v;
        v.at = readPointL(r);
        // Only the high byte of each channel is kept, so 0xFF00 becomes 255. The declarators are
        // evaluated from left to right, which keeps the reads in the stored order.
        int red = r.readUInt16("色") >> 8, green = r.readUInt16("色") >> 8, blue = r.readUInt16("色") >> 8;
        // The fourth channel is dropped, but has to be read to reach the next vertex.
        r.readUInt16("色");
        v.colour = QColor(red, green, blue);
        g.vertices.push_back(v);
    }
    const int corners = g.mode == GradientMode::Triangles ? 3 : 2;
    // Each index takes 4 bytes: 12 for a triangle, 8 for a rectangle.
    requireAvailable(pieceCount, 4 * corners, r.remaining(), "図形の数", r.absoluteOffset());
    g.pieces.reserve(pieceCount);
    for (uint32_t i = 0; i < pieceCount; ++i) {
        std::array<uint32_t, 3> piece{};
        for (int k = 0; k < corners; ++k)
            piece[k] = r.readUInt32("頂点");
        g.pieces.push_back(piece);
    }
    return g;
}

// The bitmap of a bit-block record: info and bits at offsets of the record, with the
// alpha channel of 32-bit pixels where asked.
DibImage readDib(ByteReader& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits, bool alpha = false)
{
    // Both offsets count from the start of the record, and r ends up behind the bits. A caller
    // must therefore read all its remaining fields before calling this.
    r.seek(offBmi, "ビットマップ情報");
    QByteArray info = r.readBytes(cbBmi, "ビットマップ情報");
    r.seek(offBits, "ビットマップ");
    QByteArray bits = r.readBytes(cbBits, "ビットマップ");
    return alpha ? dibToImageWithAlpha(info, bits) : dibToImage(info, bits);
}

// A bitmap, opaque or with its own (premultiplied) alpha, at a constant opacity of 0-255.
QImage blended(const QImage& image, int opacity)
{
    QImage out = requireImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), image.size());
    for (int y = 0; y < out.height(); ++y) {
        auto row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = row[x];
            // In a premultiplied image the colours scale along with the alpha. At opacity 128 an
            // opaque pixel with red 200 becomes red 100 and alpha 128; 255 changes nothing.
            auto scale = [&](int v) { return v * opacity / 255; };
            row[x] = qRgba(scale(qRed(c)), scale(qGreen(c)), scale(qBlue(c)), scale(qAlpha(c)));
        }
    }
    return out;
}

// TRANSPARENTBLT: the pixels of one colour left out.
QImage withoutColour(const QImage& image, Color colour)
{
    // The alpha byte is masked off here and in the comparison, so only the colour decides. The
    // format is not premultiplied, which leaves the colours comparable as they are.
    const QRgb key = toQColor(colour).rgb() & 0xFFFFFF;
    QImage out = requireImage(image.convertToFormat(QImage::Format_ARGB32), image.size());
    for (int y = 0; y < out.height(); ++y) {
        auto row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key)
                row[x] = 0;
    }
    return out;
}

LogFont readLogFont(ByteReader& r)
{
    LogFont f;
    f.height = r.readInt32("フォント");
    f.width = r.readInt32("フォント");
    f.escapement = r.readInt32("フォント");
    f.orientation = r.readInt32("フォント");
    f.weight = r.readInt32("フォント");
    f.italic = r.readUInt8("フォント") != 0;
    f.underline = r.readUInt8("フォント") != 0;
    f.strikeOut = r.readUInt8("フォント") != 0;
    f.charSet = CharSet{r.readUInt8("フォント")};
    f.outPrecision = r.readUInt8("フォント");
    f.clipPrecision = r.readUInt8("フォント");
    f.quality = r.readUInt8("フォント");
    f.pitchAndFamily = r.readUInt8("フォント");
    QString face;
    for (int i = 0; i < 32; ++i) {
        char16_t c = r.readUInt16("書体名");
        // Stops at the terminator, so r may be left inside the 32-unit name; playRecord reads
        // nothing after the font.
        if (c == 0)
            break;
        face.append(QChar(c));
    }
    f.faceName = unicodeToSjis(face);
    return f;
}

// The record types that libuemf knows how to check (it prints a warning for the others).
// Its check of SMALLTEXTOUT wants the rectangle that a record without one leaves out;
// ours reads that record against its size.
bool libuemfChecks(uint32_t type)
{
    // False only leaves out libuemf's own check. forEachRecord still holds these records to the
    // data's end, and the readers check the fields they take.
    switch (type) {
    case U_EMR_SMALLTEXTOUT:
    case U_EMR_UNDEF69:
    case U_EMR_POLYTEXTOUTA:
    case U_EMR_POLYTEXTOUTW:
    case U_EMR_GLSRECORD:
    case U_EMR_GLSBOUNDEDRECORD:
    case U_EMR_DRAWESCAPE:
    case U_EMR_EXTESCAPE:
    case U_EMR_UNDEF107:
    case U_EMR_FORCEUFIMAPPING:
    case U_EMR_NAMEDESCAPE:
    case U_EMR_COLORCORRECTPALETTE:
    case U_EMR_SETICMPROFILEA:
    case U_EMR_SETICMPROFILEW:
    case U_EMR_UNDEF117:
    case U_EMR_SETLINKEDUFIS:
    case U_EMR_SETTEXTJUSTIFICATION:
    case U_EMR_COLORMATCHTOTARGETW: return false;
    default: return type >= U_EMR_MIN && type <= U_EMR_MAX;
    }
}

// Walks the records: each is checked to lie inside the data and by libuemf, and is
// handed to `f` as a reader over an aligned copy; `f` returns false to stop.
template <typename F>
void forEachRecord(const QByteArray& bytes, F&& f)
{
    ByteReader in(bytes);
    QByteArray copy;
    while (!in.atEnd()) {
        std::size_t at = in.position();
        uint32_t type = in.readUInt32("レコードの種類");
        uint32_t size = in.readUInt32("レコードの大きさ");
        // The size includes the 8 bytes of type and size. A smaller one would wrap in the
        // subtraction below, and a size of zero would never move the walk forward.
        if (size < 8 || size % 4 != 0)
            failInvalid(QStringLiteral("レコードの大きさ %1 が不正です (オフセット %2)").arg(size).arg(at));
        if (size - 8 > in.remaining())
            failInvalid(QStringLiteral("レコードがデータの終わりを越えています (オフセット %1)").arg(at));
        // Moves on before the record is handled, so the walk does not depend on how much of the
        // record f reads.
        in.skip(size - 8, "レコード");
        // Slack after the copy: libuemf's checks may peek a few bytes past a short record.
        copy.fill('\0', static_cast<qsizetype>(size) + 64);
        std::memcpy(copy.data(), bytes.constData() + at, size);
        if (libuemfChecks(type) && !U_emf_record_safe(copy.constData()))
            failInvalid(QStringLiteral("レコード %1 の内容がレコードの大きさに収まりません (オフセット %2)").arg(type).arg(at));
        // The reader points into the copy, which the next record overwrites, so f must not keep
        // it. Passing the offset lets the reader report positions in the whole file.
        ByteReader record(copy.constData(), size, at);
        if (!f(type, record))
            return;
    }
    // Reached when the data ends without f having stopped. Both callers stop at U_EMR_EOF, so a
    // metafile without that record, or an empty one, is invalid.
    failInvalid(QStringLiteral("終わりのレコードがありません"));
}

void playRecord(Player& p, uint32_t type, ByteReader& r)
{
    // Leaves r behind the type and size, where the cases that read fields directly begin. The
    // poly, text and gradient readers seek to their own positions.
    r.seek(8, "レコード");
    switch (type) {
    case U_EMR_POLYBEZIER: p.polyBezier(readPoly(r, false), false); break;
    case U_EMR_POLYBEZIER16: p.polyBezier(readPoly(r, true), false); break;
    case U_EMR_POLYBEZIERTO: p.polyBezier(readPoly(r, false), true); break;
    case U_EMR_POLYBEZIERTO16: p.polyBezier(readPoly(r, true), true); break;
    case U_EMR_POLYGON: p.polygon(readPoly(r, false)); break;
    case U_EMR_POLYGON16: p.polygon(readPoly(r, true)); break;
    case U_EMR_POLYLINE: p.polyline(readPoly(r, false), false); break;
    case U_EMR_POLYLINE16: p.polyline(readPoly(r, true), false); break;
    case U_EMR_POLYLINETO: p.polyline(readPoly(r, false), true); break;
    case U_EMR_POLYLINETO16: p.polyline(readPoly(r, true), true); break;
    case U_EMR_POLYPOLYLINE: p.polyPolyline(readPolyPoly(r, false)); break;
    case U_EMR_POLYPOLYLINE16: p.polyPolyline(readPolyPoly(r, true)); break;
    case U_EMR_POLYPOLYGON: p.polyPolygon(readPolyPoly(r, false)); break;
    case U_EMR_POLYPOLYGON16: p.polyPolygon(readPolyPoly(r, true)); break;

    case U_EMR_SETWINDOWEXTEX: p.setWindowExt(readPointL(r)); break;
    case U_EMR_SETWINDOWORGEX: p.setWindowOrg(readPointL(r)); break;
    case U_EMR_SETVIEWPORTEXTEX: p.setViewportExt(readPointL(r)); break;
    case U_EMR_SETVIEWPORTORGEX: p.setViewportOrg(readPointL(r)); break;
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX: {
        // The record stores numerator and denominator of x, then those of y. Declarators are
        // evaluated in order, whereas the same reads as call arguments could run in any order.
        double xNum = r.readInt32("倍率"), xDenom = r.readInt32("倍率");
        double yNum = r.readInt32("倍率"), yDenom = r.readInt32("倍率");
        if (type == U_EMR_SCALEWINDOWEXTEX)
            p.scaleWindowExt(xNum, xDenom, yNum, yDenom);
        else
            p.scaleViewportExt(xNum, xDenom, yNum, yDenom);
        break;
    }
    case U_EMR_SETMAPMODE: p.setMapMode(r.readUInt32("写像モード")); break;
    case U_EMR_SETWORLDTRANSFORM: p.setWorldTransform(readXForm(r)); break;
    case U_EMR_MODIFYWORLDTRANSFORM: {
        // Read in its own statement: as arguments of one call, the transform and the mode could be
        // read in either order.
        QTransform t = readXForm(r);
        p.modifyWorldTransform(t, r.readUInt32("変換モード"));
        break;
    }
    case U_EMR_SAVEDC: p.saveDC(); break;
    // Signed, because in GDI a negative number counts back from the latest save: -1 is the last
    // one.
    case U_EMR_RESTOREDC: p.restoreDC(r.readInt32("復元")); break;

    case U_EMR_SETBKMODE: p.setBkMode(r.readUInt32("背景モード")); break;
    case U_EMR_SETPOLYFILLMODE: p.setPolyFillMode(r.readUInt32("塗りつぶしモード")); break;
    case U_EMR_SETROP2: p.setRop2(r.readUInt32("描画モード")); break;
    case U_EMR_SETMITERLIMIT: p.setMiterLimit(r.readUInt32("マイター")); break;
    case U_EMR_SETTEXTALIGN: p.setTextAlign(r.readUInt32("文字揃え")); break;
    case U_EMR_SETTEXTCOLOR: p.setTextColor(colorRef(r.readUInt32("文字色"))); break;
    case U_EMR_SETBKCOLOR: p.setBkColor(colorRef(r.readUInt32("背景色"))); break;

    case U_EMR_CREATEPEN: {
        uint32_t index = r.readUInt32("オブジェクト番号");
        PenObject pen;
        pen.style = r.readUInt32("ペン");
        pen.width = r.readInt32("ペン");
        // The width is stored as a point; its y is read only to reach the colour.
        r.readInt32("ペン");
        pen.color = colorRef(r.readUInt32("ペン"));
        p.createObject(index, pen);
        break;
    }
    case U_EMR_EXTCREATEPEN: {
        uint32_t index = r.readUInt32("オブジェクト番号");
        // Offsets and sizes of a pattern bitmap, which is not used.
        r.skip(16, "ペン");
        PenObject pen;
        pen.style = r.readUInt32("ペン");
        // Unsigned in the record. The cap of 1 << 20 below keeps it within the signed width of the
        // pen.
        uint32_t width = r.readUInt32("ペン");
        uint32_t brushStyle = r.readUInt32("ペン");
        pen.color = colorRef(r.readUInt32("ペン"));
        // A cosmetic pen is one pixel wide whatever its width says.
        pen.width = (pen.style & U_PS_GEOMETRIC) ? static_cast<int32_t>(std::min<uint32_t>(width, 1u << 20)) : 0;
        // A pen with a hollow brush draws nothing, so the null style replaces the whole style,
        // flags included.
        if (brushStyle == U_BS_NULL)
            pen.style = U_PS_NULL;
        p.createObject(index, pen);
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        uint32_t index = r.readUInt32("オブジェクト番号");
        BrushObject brush;
        brush.style = r.readUInt32("ブラシ");
        brush.color = colorRef(r.readUInt32("ブラシ"));
        p.createObject(index, brush);
        break;
    }
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
        // Pattern brushes paint a middle grey.
        p.createObject(r.readUInt32("オブジェクト番号"), BrushObject{U_BS_SOLID, rgb(0x80, 0x80, 0x80)});
        break;
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        uint32_t index = r.readUInt32("オブジェクト番号");
        p.createObject(index, FontObject{readLogFont(r)});
        break;
    }
    // An empty object takes the palette's index.
    case U_EMR_CREATEPALETTE: p.createObject(r.readUInt32("オブジェクト番号"), std::monostate{}); break;
    case U_EMR_SELECTOBJECT: p.selectObject(r.readUInt32("オブジェクト番号")); break;
    case U_EMR_DELETEOBJECT: p.deleteObject(r.readUInt32("オブジェクト番号")); break;

    case U_EMR_MOVETOEX: p.moveTo(readPointL(r)); break;
    case U_EMR_LINETO: p.lineTo(readPointL(r)); break;
    case U_EMR_RECTANGLE: p.rectangle(readRectL(r)); break;
    case U_EMR_ELLIPSE: p.ellipse(readRectL(r)); break;
    case U_EMR_ROUNDRECT: {
        // The box is read first on its own, since the order of reads among call arguments is not
        // fixed; the same holds for the arcs and the pixel below.
        QRectF box = readRectL(r);
        p.roundRect(box, readPointL(r));
        break;
    }
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE: {
        QRectF box = readRectL(r);
        QPointF start = readPointL(r);
        QPointF end = readPointL(r);
        p.arc(type == U_EMR_ARC ? ArcKind::Arc : type == U_EMR_CHORD ? ArcKind::Chord : ArcKind::Pie, box, start, end);
        break;
    }
    case U_EMR_ARCTO: {
        QRectF box = readRectL(r);
        QPointF start = readPointL(r);
        p.arcTo(box, start, readPointL(r));
        break;
    }
    case U_EMR_ANGLEARC: {
        QPointF centre = readPointL(r);
        double radius = r.readUInt32("半径");
        float angles[2];
        for (float& a : angles) {
            // The angle is a float stored as its 32 bits, so the bits are copied and not converted
            // as a number.
            uint32_t bits = r.readUInt32("角度");
            std::memcpy(&a, &bits, sizeof a);
        }
        p.angleArc(centre, radius, angles[0], angles[1]);
        break;
    }
    case U_EMR_POLYDRAW:
    case U_EMR_POLYDRAW16: {
        std::vector<QPointF> points = readPoly(r, type == U_EMR_POLYDRAW16);
        // One type byte per point follows directly after the points, where readPoly has left r.
        QByteArray kinds = r.readBytes(points.size(), "点の種類");
        p.polyDraw(points, std::vector<uint8_t>(kinds.begin(), kinds.end()));
        break;
    }
    case U_EMR_SETARCDIRECTION: p.setArcDirection(r.readUInt32("円弧の向き")); break;
    case U_EMR_SETPIXELV: {
        QPointF at = readPointL(r);
        p.setPixel(at, colorRef(r.readUInt32("色")));
        break;
    }
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW: {
        // The record does not name a character set, so the text is decoded by the font selected at
        // this moment. Skipping or reordering font records would change the text.
        TextRecord t = readText(r, type == U_EMR_EXTTEXTOUTW, p.fontCharSet());
        p.textOut(t.reference, t.run, t.options, t.rect);
        break;
    }
    case U_EMR_SMALLTEXTOUT: {
        TextRecord t = readSmallText(r, p.fontCharSet());
        p.textOut(t.reference, t.run, t.options, t.rect);
        break;
    }

    case U_EMR_STRETCHDIBITS:
    case U_EMR_SETDIBITSTODEVICE: {
        // The same fields up to the colour use; SetDIBitsToDevice copies unscaled.
        r.skip(16, "境界");
        QPointF dest = readPointL(r);
        int32_t xSrc = r.readInt32("転送元"), ySrc = r.readInt32("転送元");
        int32_t cxSrc = r.readInt32("転送元"), cySrc = r.readInt32("転送元");
        uint32_t offBmi = r.readUInt32("ビットマップ"), cbBmi = r.readUInt32("ビットマップ");
        uint32_t offBits = r.readUInt32("ビットマップ"), cbBits = r.readUInt32("ビットマップ");
        uint32_t usage = r.readUInt32("色の使い方");
        uint32_t rop = U_SRCCOPY;
        // For SetDIBitsToDevice the source size is also the target size, and the operation is a
        // plain copy. StretchDIBits stores both in fields of its own.
        QPointF size(cxSrc, cySrc);
        if (type == U_EMR_STRETCHDIBITS) {
            rop = r.readUInt32("ラスタ演算");
            size = readPointL(r);
        }
        QRectF target(dest, QSizeF(size.x(), size.y()));
        // Without a bitmap, only the raster operation and the brush are left to paint with.
        if (cbBmi == 0)
            return p.patBlt(target, rop);
        // Colour tables that do not hold RGB values are not resolved here; such a bitmap is not
        // drawn.
        if (usage != U_DIB_RGB_COLORS)
            return;
        // Comes after the last field has been read, because readDib moves r.
        DibImage dib = readDib(r, offBmi, cbBmi, offBits, cbBits);
        p.stretchImage(target, dib.image, dib.source(xSrc, ySrc, cxSrc, cySrc), rop);
        break;
    }
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_ALPHABLEND:
    case U_EMR_TRANSPARENTBLT: {
        r.skip(16, "境界");
        QPointF dest = readPointL(r);
        QPointF size = readPointL(r);
        // The raster operation; for the blend its function, for the transparent blit the
        // colour left out.
        uint32_t operation = r.readUInt32("ラスタ演算");
        QPointF sourceAt = readPointL(r);
        QTransform sourceTransform = readXForm(r);
        // A matrix of zeros would map the whole source to a single point; the identity takes its
        // place.
        if (!sourceTransform.isInvertible())
            sourceTransform.reset();  // a writer's zeros
        r.skip(4, "転送元");  // the source's background colour
        uint32_t usage = r.readUInt32("色の使い方");
        uint32_t offBmi = r.readUInt32("ビットマップ"), cbBmi = r.readUInt32("ビットマップ");
        uint32_t offBits = r.readUInt32("ビットマップ"), cbBits = r.readUInt32("ビットマップ");
        QRectF target(dest, QSizeF(size.x(), size.y()));
        // The two plain transfers can paint without a source. The blend and the transparent blit
        // need pixels, so without a bitmap they do nothing.
        if (cbBmi == 0)
            return type == U_EMR_BITBLT || type == U_EMR_STRETCHBLT ? p.patBlt(target, operation) : void();
        if (usage != U_DIB_RGB_COLORS)
            return;
        // The source is a device context holding the bitmap, top row first, under its own
        // transform; a bit-block transfer takes as many logical units from it as it fills.
        QPointF sourceSize = type == U_EMR_BITBLT ? size : readPointL(r);
        // Both corners go through the source's transform: at a scale of 2, a source at 10 with
        // width 5 covers 20 to 30 in the bitmap.
        QRectF source(sourceTransform.map(sourceAt), sourceTransform.map(sourceAt + sourceSize));
        // A blend's function: a constant opacity, and with AC_SRC_ALPHA the pixels' own.
        constexpr uint32_t sourceAlpha = 1;
        // The top byte is the alpha format and the one below it the opacity: 0x01800000 means the
        // pixels' own alpha at opacity 128.
        const bool ownAlpha = type == U_EMR_ALPHABLEND && ((operation >> 24) & 0xFF) == sourceAlpha;
        QImage image = readDib(r, offBmi, cbBmi, offBits, cbBits, ownAlpha).image;
        // Here the operation field holds the blend function, so it must not reach stretchImage as
        // a raster operation; a plain copy is passed. The transparent blit does the same, its
        // field being a colour.
        if (type == U_EMR_ALPHABLEND)
            return p.stretchImage(target, blended(image, (operation >> 16) & 0xFF), source, U_SRCCOPY);
        if (type == U_EMR_TRANSPARENTBLT)
            return p.stretchImage(target, withoutColour(image, colorRef(operation)), source, U_SRCCOPY);
        p.stretchImage(target, image, source, operation);
        break;
    }

    case U_EMR_INTERSECTCLIPRECT: p.intersectClipRect(readRectL(r)); break;
    case U_EMR_EXCLUDECLIPRECT: p.excludeClipRect(readRectL(r)); break;
    case U_EMR_OFFSETCLIPRGN: p.offsetClip(readPointL(r)); break;
    case U_EMR_EXTSELECTCLIPRGN: {
        uint32_t cb = r.readUInt32("領域の大きさ");
        uint32_t mode = r.readUInt32("領域の結合");
        // A record without region data passes a null pointer, which tells the player that there is
        // no region to combine.
        if (cb == 0)
            return p.selectDeviceClip(nullptr, mode);
        QRegion region = readRegionData(r, cb);
        p.selectDeviceClip(&region, mode);
        break;
    }
    case U_EMR_FILLRGN:
    case U_EMR_FRAMERGN: {
        r.skip(16, "境界");
        uint32_t cb = r.readUInt32("領域の大きさ");
        uint32_t brush = r.readUInt32("ブラシ");
        if (type == U_EMR_FILLRGN)
            return p.fillRegion(readRegionData(r, cb), brush);
        // FRAMERGN stores the size of the frame between the brush and the region data, so it has
        // to be read before the region.
        QPointF size = readPointL(r);
        p.frameRegion(readRegionData(r, cb), brush, size);
        break;
    }
    case U_EMR_INVERTRGN:
    case U_EMR_PAINTRGN: {
        r.skip(16, "境界");
        // The size is read before the call begins, so the region data starts right behind it.
        QRegion region = readRegionData(r, r.readUInt32("領域の大きさ"));
        if (type == U_EMR_INVERTRGN)
            p.invertRegion(region);
        else
            p.paintRegion(region);
        break;
    }
    case U_EMR_GRADIENTFILL: {
        auto [vertices, pieces, mode] = readGradient(r);
        p.gradientFill(vertices, pieces, mode);
        break;
    }

    case U_EMR_BEGINPATH: p.beginPath(); break;
    case U_EMR_ENDPATH: p.endPath(); break;
    case U_EMR_ABORTPATH: p.abortPath(); break;
    case U_EMR_CLOSEFIGURE: p.closeFigure(); break;
    case U_EMR_FILLPATH: p.fillPath(); break;
    case U_EMR_STROKEPATH: p.strokePath(); break;
    case U_EMR_STROKEANDFILLPATH: p.strokeAndFillPath(); break;
    case U_EMR_SELECTCLIPPATH: p.selectClipPath(r.readUInt32("領域の結合")); break;
    default: break;
    }
}

// The counts and texts of a record, checked against its size while reading the file.
void checkRecord(uint32_t type, ByteReader& r)
{
    // Runs the readers that playRecord uses and drops their results: only a failure matters. They
    // seek from the record's start, so r needs no positioning first. Types not listed pass here,
    // and if their fields do not fit, playEnhanced skips them.
    switch (type) {
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYLINETO: readPoly(r, false); break;
    case U_EMR_POLYDRAW:
    // The type bytes behind the points must fit as well, one for each point.
    case U_EMR_POLYDRAW16: r.skip(readPoly(r, type == U_EMR_POLYDRAW16).size(), "点の種類"); break;
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16: readPoly(r, true); break;
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON: readPolyPoly(r, false); break;
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16: readPolyPoly(r, true); break;
    case U_EMR_EXTTEXTOUTA:
    // No font is selected during the check, so the default character set is used.
    case U_EMR_EXTTEXTOUTW: readText(r, type == U_EMR_EXTTEXTOUTW, CharSet::Default); break;
    case U_EMR_SMALLTEXTOUT: readSmallText(r, CharSet::Default); break;
    case U_EMR_GRADIENTFILL: readGradient(r); break;
    default: break;
    }
}

}  // namespace

bool looksEnhanced(const QByteArray& bytes)
{
    // The signature ends at byte 44; shorter data answers false instead of failing in the reads
    // below.
    if (bytes.size() < 44)
        return false;
    ByteReader r(bytes);
    if (r.readUInt32("種類") != U_EMR_HEADER)
        return false;
    r.seek(40, "署名");
    return r.readUInt32("署名") == U_ENHMETA_SIGNATURE;
}

EnhancedHeader checkEnhanced(const QByteArray& bytes)
{
    try {
        // Reads the header's fields first and then walks every record up to the end record, so
        // that bad counts fail while the file is loaded and not while it is drawn.
        ByteReader r(bytes);
        if (!looksEnhanced(bytes))
            failInvalid(QStringLiteral("拡張メタファイルの見出しがありません"));
        r.seek(4, "見出し");
        uint32_t headerSize = r.readUInt32("見出しの大きさ");
        if (headerSize < kHeaderMinSize)
            failInvalid(QStringLiteral("見出しが短すぎます"));
        EnhancedHeader h;
        h.bounds = readRectL(r);
        h.frame = readRectL(r);
        // The description's length in characters and its offset, needed below to tell which later
        // fields exist.
        r.seek(60, "説明");
        const uint32_t descriptionChars = r.readUInt32("説明");
        const uint32_t descriptionOffset = r.readUInt32("説明");
        r.seek(72, "基準デバイス");
        QPointF device = readPointL(r), millimeters = readPointL(r);
        // The later header's fields exist only where the header reaches and neither the
        // description nor the pixel format lies over them: writers put the description
        // right after the first 88 bytes. The size in micrometres is the more precise one.
        auto clearUpTo = [&](uint32_t end, uint32_t count, uint32_t offset) {
            // True when the header reaches end and the block of count units at offset is empty or
            // starts no earlier. With a header size of 200 and a description at 88, clearUpTo(100)
            // is false and the millimetres are kept.
            return headerSize >= end && (count == 0 || offset >= end);
        };
        if (clearUpTo(100, descriptionChars, descriptionOffset)) {
            // Here r stands at byte 88, behind the two sizes just read.
            const uint32_t pixelFormatSize = r.readUInt32("画素形式");
            const uint32_t pixelFormatOffset = r.readUInt32("画素形式");
            if (clearUpTo(108, descriptionChars, descriptionOffset) &&
                clearUpTo(108, pixelFormatSize, pixelFormatOffset)) {
                r.seek(100, "基準デバイス");
                QPointF micrometers = readPointL(r);
                // Used only when both are positive: 190500 micrometres become 190.5 millimetres.
                if (micrometers.x() > 0 && micrometers.y() > 0)
                    millimeters = micrometers / 1000;
            }
        }
        // The fallback of 96 pixels per inch, for a header whose device sizes are not all
        // positive. Otherwise 1920 pixels over 480 millimetres give 4 per millimetre.
        h.pixelsPerMm = QPointF(96 / 25.4, 96 / 25.4);
        if (device.x() > 0 && device.y() > 0 && millimeters.x() > 0 && millimeters.y() > 0)
            h.pixelsPerMm = QPointF(device.x() / millimeters.x(), device.y() / millimeters.y());
        // Stops at the end record, so bytes after it are not looked at, here or when playing.
        forEachRecord(bytes, [](uint32_t type, ByteReader& record) {
            checkRecord(type, record);
            return type != U_EMR_EOF;
        });
        return h;
    } catch (const PendraError& e) {
        // Errors from failInvalid go on unchanged. A reader's own error is reworded, so that
        // callers see one kind for a bad metafile.
        if (e.kind() == ErrorKind::InvalidMetafile)
            throw;
        failInvalid(e.userMessage());
    }
}

void playEnhanced(const QByteArray& bytes, const EnhancedHeader& header, Canvas& canvas, const QRect& target)
{
    // The frame, converted to reference device pixels, is stretched onto the target; an
    // empty frame falls back to the bounds.
    QPointF ppmm = header.pixelsPerMm;
    const QRectF& frame = header.frame;
    // The frame is in hundredths of a millimetre: an edge at 21000 with 4 pixels per millimetre
    // lies at 840.
    QRectF source(QPointF(frame.left() * ppmm.x() / 100, frame.top() * ppmm.y() / 100),
                  QPointF(frame.right() * ppmm.x() / 100, frame.bottom() * ppmm.y() / 100));
    // The bounds include their last pixel, so one is added on the right and at the bottom.
    if (source.width() <= 0 || source.height() <= 0)
        source = header.bounds.adjusted(0, 0, 1, 1);
    // Nothing to show, and the scale below would divide by a zero width or height.
    if (source.width() <= 0 || source.height() <= 0 || target.isEmpty())
        return;
    // Qt applies these from left to right: source corner to the origin, scale, then move to the
    // target. With a source from 100, 400 wide, and a target from 10, 200 wide, x = 300 becomes
    // 200, then 100, then 110.
    QTransform toCanvas = QTransform::fromTranslate(-source.left(), -source.top()) *
                          QTransform::fromScale(target.width() / source.width(), target.height() / source.height()) *
                          QTransform::fromTranslate(target.left(), target.top());
    // One player serves the whole walk, since the pens, fonts, transforms and clips set by one
    // record apply to those after it.
    Player player(canvas, toCanvas, ppmm);
    forEachRecord(bytes, [&](uint32_t type, ByteReader& record) {
        if (type == U_EMR_EOF)
            return false;
        // The try covers a single record, so the walk goes on after a failed one. Errors of the
        // walk itself, such as a bad record size, still reach the caller.
        try {
            playRecord(player, type, record);
        } catch (const PendraError&) {
            // A record whose fields do not fit is skipped, as an unknown one.
        }
        return true;
    });
}

}  // namespace pendra::metafile
