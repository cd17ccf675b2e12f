/*
 * Encodes an item's properties as named, typed values and decodes them again. WriteObjectStream
 * walks the property table of the item's kind, and writeProperty adds a name, a type code and a
 * value for each property worth storing. ReadObjectStream looks each name up in the same table and
 * hands it to readProperty, which rejects a type code that does not fit the property. A property
 * absent from the stream keeps the value the item already had, and an error midway leaves the
 * earlier properties changed.
 */
#include "document/object_stream.h"

#include "document/item_properties.h"
#include "platform/error.h"
#include "platform/sjis.h"

#include <cstring>

namespace pendra {

namespace {

// The byte in front of each value; it tells the reader how the bytes after it are laid out.
enum ValueCode : uint8_t {
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
};

constexpr char kSignature[] = "TPF0";

// Being noreturn, this and invalidValue can end a branch of a function that returns a value.
[[noreturn]] void invalidStream()
{
    throw PendraError(QStringLiteral("ストリームの形式が正しくありません。"));
}

[[noreturn]] void invalidValue(const PropertyInfo& p)
{
    throw PendraError(QStringLiteral("プロパティ %1 の値が正しくありません。").arg(QString::fromLatin1(p.name)));
}

// ---- writing

void writeInteger(ByteWriter& out, int32_t v)
{
    // Picks the narrowest form that holds the value: 127 takes one byte after the code, 128 takes
    // two and 32768 takes four.
    if (v >= -128 && v <= 127) {
        out.writeUInt8(vaInt8);
        out.writeInt8(static_cast<int8_t>(v));
    } else if (v >= -32768 && v <= 32767) {
        out.writeUInt8(vaInt16);
        out.writeInt16(static_cast<int16_t>(v));
    } else {
        out.writeUInt8(vaInt32);
        out.writeInt32(v);
    }
}

void writeIdent(ByteWriter& out, std::string_view name)
{
    out.writeUInt8(vaIdent);
    out.writeShortString(name);
}

void writeStringValue(ByteWriter& out, const std::string& s)
{
    // A short string has a single length byte, so 255 bytes is its limit; from 256 on the length
    // takes four bytes.
    if (s.size() < 256) {
        out.writeUInt8(vaString);
        out.writeShortString(s);
    } else {
        out.writeUInt8(vaLString);
        out.writeInt32(static_cast<int32_t>(s.size()));
        out.writeBytes(s);
    }
}

// Code 10 and the count, patched once `body` has written the data in place.
template <class Body>
void writeBinary(ByteWriter& out, Body body)
{
    // The count covers the data without itself. If the code is written at offset 0, `at` is 1 and
    // the data starts at 5; ten bytes of data make the size 15, and 15 - 1 - 4 gives 10.
    out.writeUInt8(vaBinary);
    const std::size_t at = out.size();
    out.writeInt32(0);
    body();
    out.patchUInt32(at, static_cast<uint32_t>(out.size() - at - 4));
}

// Writes the property's entry, or nothing when the rules leave it out.
void writeProperty(ByteWriter& out, const PropertyInfo& p, const TLabelItem& item)
{
    // Called in each case once the entry is certain to be written, because a name with no value
    // after it would make the reader take the next entry's bytes for the value.
    auto name = [&] { out.writeShortString(p.name); };
    switch (p.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Color:
    case PropertyKind::Charset: {
        int32_t v = p.ordinal(item);
        // The reader cannot tell that a default was left out, so the item it fills must already
        // hold that default.
        if (p.defaultValue && *p.defaultValue == v)
            return;
        name();
        std::optional<std::string> ident;
        if (p.kind == PropertyKind::Color)
            ident = colorName(v);
        else if (p.kind == PropertyKind::Charset)
            if (auto n = CharsetName(v))
                ident = std::string(*n);
        // Colours and character sets with a known name are stored by name, the others as plain
        // numbers.
        if (ident)
            writeIdent(out, *ident);
        else
            writeInteger(out, v);
        return;
    }
    case PropertyKind::Enumeration: {
        int32_t v = p.ordinal(item);
        if (p.defaultValue && *p.defaultValue == v)
            return;
        if (v < 0 || static_cast<std::size_t>(v) >= p.names.size())
            invalidValue(p);
        name();
        writeIdent(out, p.names[static_cast<std::size_t>(v)]);
        return;
    }
    // The type code is itself the value, so no payload follows.
    case PropertyKind::Boolean:
        name();
        out.writeUInt8(p.ordinal(item) ? vaTrue : vaFalse);
        return;
    case PropertyKind::Set: {
        name();
        out.writeUInt8(vaSet);
        int32_t bits = p.ordinal(item);
        // Name i stands for bit i: a value of 5 writes names 0 and 2. The zero byte after the loop
        // reads back as an empty name and ends the set.
        for (std::size_t i = 0; i < p.names.size(); ++i)
            if (bits & (1 << i))
                out.writeShortString(p.names[i]);
        out.writeUInt8(0);
        return;
    }
    case PropertyKind::String: {
        const auto& s = p.of<std::string>(item);
        if (s.empty())
            return;
        name();
        writeStringValue(out, s);
        return;
    }
    case PropertyKind::Strings: {
        const auto& lines = p.of<std::vector<std::string>>(item);
        if (lines.empty())
            return;
        name();
        out.writeUInt8(vaList);
        // Each line carries its own type code, which is never 0, so an empty line is not mistaken
        // for the zero byte that ends the list.
        for (const std::string& line : lines)
            writeStringValue(out, line);
        out.writeUInt8(0);
        return;
    }
    case PropertyKind::PictureData: {
        const auto& picture = p.of<Picture>(item);
        if (picture.isEmpty())
            return;
        name();
        writeBinary(out, [&] { picture.writeData(out); });
        return;
    }
    case PropertyKind::BitmapData: {
        const auto& bitmap = p.of<Bitmap>(item);
        if (bitmap.isEmpty())
            return;
        name();
        // The bitmap's bytes have their own size in front, inside the outer count, which is
        // therefore four larger.
        writeBinary(out, [&] {
            const QByteArray file = bitmap.writeFile();
            out.writeInt32(static_cast<int32_t>(file.size()));
            out.writeBytes(file);
        });
        return;
    }
    }
}

// ---- reading

int32_t readIntegerPayload(ByteReader& in, uint8_t code)
{
    switch (code) {
    case vaInt8: return in.readInt8("整数値");
    case vaInt16: return in.readInt16("整数値");
    case vaInt32: return in.readInt32("整数値");
    default: invalidStream();
    }
}

int32_t lookupName(const PropertyInfo& p, std::string_view name)
{
    // The position in the table is the result: the ordinal of an enumeration, or the bit number of
    // a set member.
    for (std::size_t i = 0; i < p.names.size(); ++i)
        if (SameTextIgnoringCase(p.names[i], name))
            return static_cast<int32_t>(i);
    invalidValue(p);
}

// A string value (code 6 or 12); `code` has been read.
std::string readStringPayload(ByteReader& in, uint8_t code, const PropertyInfo& p)
{
    if (code == vaString)
        return in.readShortString("文字列");
    if (code == vaLString) {
        uint32_t length = in.readUInt32("文字列の長さ");
        return in.readString(length, "文字列");
    }
    invalidValue(p);
}

Bitmap readBitmapData(ByteReader& block)
{
    uint32_t size = block.readUInt32("ビットマップの大きさ");
    if (size == 0)
        return Bitmap();
    return Bitmap::readFile(block.readBytes(size, "ビットマップ"));
}

void readProperty(ByteReader& in, const PropertyInfo& p, TLabelItem& item)
{
    uint8_t code = in.readUInt8("値の型");
    switch (p.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Color:
    case PropertyKind::Charset: {
        int32_t v;
        // A name is accepted for colours and character sets. For a plain integer `named` stays
        // empty, so a name there is an error.
        if (code == vaIdent) {
            std::string ident = in.readShortString("識別子");
            std::optional<int32_t> named;
            if (p.kind == PropertyKind::Color)
                named = colorFromName(ident);
            else if (p.kind == PropertyKind::Charset)
                named = CharsetFromName(ident);
            if (!named)
                invalidValue(p);
            v = *named;
        } else if (code == vaInt8 || code == vaInt16 || code == vaInt32) {
            v = readIntegerPayload(in, code);
        } else {
            invalidValue(p);
        }
        if (p.kind == PropertyKind::Charset && (v < 0 || v > 255))
            invalidValue(p);
        p.setOrdinal(item, v);
        return;
    }
    case PropertyKind::Enumeration:
        if (code != vaIdent)
            invalidValue(p);
        p.setOrdinal(item, lookupName(p, in.readShortString("識別子")));
        return;
    case PropertyKind::Boolean:
        if (code != vaFalse && code != vaTrue)
            invalidValue(p);
        p.setOrdinal(item, code == vaTrue);
        return;
    case PropertyKind::Set: {
        if (code != vaSet)
            invalidValue(p);
        int32_t bits = 0;
        for (;;) {
            std::string member = in.readShortString("集合の要素");
            if (member.empty())
                break;
            // Repeating a member sets the same bit again and changes nothing.
            bits |= 1 << lookupName(p, member);
        }
        p.setOrdinal(item, bits);
        return;
    }
    case PropertyKind::String:
        p.of<std::string>(item) = readStringPayload(in, code, p);
        return;
    case PropertyKind::Strings: {
        if (code != vaList)
            invalidValue(p);
        auto& lines = p.of<std::vector<std::string>>(item);
        lines.clear();
        // The byte is peeked because, unless it is 0, it is the type code of the next line and is
        // still to be read as such. The ending 0 is consumed after the loop.
        while (in.peekUInt8("文字列リスト") != 0)
            lines.push_back(readStringPayload(in, in.readUInt8("値の型"), p));
        in.readUInt8("文字列リスト");
        return;
    }
    case PropertyKind::PictureData:
    case PropertyKind::BitmapData: {
        if (code != vaBinary)
            invalidValue(p);
        uint32_t count = in.readUInt32("データの大きさ");
        // The picture and bitmap readers get a reader confined to this block, so a wrong size
        // inside the data cannot make them run into the next property.
        ByteReader block = in.readBlock(count, "データ");
        if (p.kind == PropertyKind::PictureData)
            p.of<Picture>(item).readData(block);
        else
            p.of<Bitmap>(item) = readBitmapData(block);
        return;
    }
    }
}

}  // namespace

void WriteObjectStream(ByteWriter& stream, const TLabelItem& item)
{
    stream.writeBytes(kSignature, 4);
    stream.writeShortString(item.ClassName());
    stream.writeShortString("");
    for (const PropertyInfo& p : ItemProperties(item.Kind()))
        writeProperty(stream, p, item);
    stream.writeUInt8(0);  // end of properties
    stream.writeUInt8(0);  // end of children
}

void ReadObjectStream(ByteReader& stream, TLabelItem& item)
{
    // The comparison below reads raw memory at the current position, so four bytes must be known
    // to be there first.
    stream.require(4, "ストリームの識別子");
    if (std::memcmp(stream.current(), kSignature, 4) != 0)
        invalidStream();
    stream.skip(4, "ストリームの識別子");
    // This byte is normally the length of the class name. From 0xF0 up it is taken as flags
    // instead, and bit 0x02 announces an integer, which is read and dropped. After 0xF2, a code 2
    // and one more byte are passed over before the class name.
    uint8_t prefix = stream.peekUInt8("クラス名");
    if (prefix >= 0xF0) {
        stream.skip(1, "前置バイト");
        if (prefix & 0x02)
            readIntegerPayload(stream, stream.readUInt8("値の型"));
    }
    // Both names are read just to get past them; neither is compared with the item.
    stream.readShortString("クラス名");
    stream.readShortString("オブジェクト名");
    for (;;) {
        std::string name = stream.readShortString("プロパティ名");
        if (name.empty())
            break;
        const PropertyInfo* p = FindItemProperty(item.Kind(), name);
        if (!p)
            throw PendraError(QStringLiteral("プロパティ %1 は存在しません。").arg(sjisToPrintable(name)));
        readProperty(stream, *p, item);
    }
    // Items own no child objects: the list of children must be empty.
    if (stream.readUInt8("子オブジェクトの終わり") != 0)
        invalidStream();
}

}  // namespace pendra
