/*
 * Reads and writes the sized strings of label records, and moves items with an invalid layer index
 * to the base layer when a LayerIndexClamp goes out of scope.
 */
#include "document/label_records.h"

#include "platform/error.h"

#include <algorithm>

namespace pendra {

void WriteRecordString(ByteWriter& out, const std::string& text)
{
    if (text.size() > 255)
        throw PendraError(QStringLiteral("文字列が 255 バイトを超えています（%1 バイト）。").arg(text.size()));
    // The size includes the length byte: "abc" is stored as size 4, length 3 and three characters.
    out.writeInt32(static_cast<int32_t>(text.size()) + 1);
    out.writeShortString(text);
}

std::string ReadRecordString(ByteReader& in, const char* what)
{
    const std::size_t at = in.absoluteOffset();
    const int32_t size = in.readInt32(what);
    if (size < 1 || size > 256)
        throw PendraError(QStringLiteral("%1 の長さ %2 が正しくありません（1～256、オフセット %3）。")
                              .arg(QString::fromUtf8(what))
                              .arg(size)
                              .arg(at));
    ByteReader field = in.readBlock(static_cast<std::size_t>(size), what);
    // The first byte is the string's own length; it cannot claim more than the field holds.
    const std::size_t length = field.readUInt8(what);
    // Size 4 with a length byte of 9 yields 3 characters. Unused bytes of the field are already
    // consumed from `in`.
    return field.readString(std::min(length, field.remaining()), what);
}

LayerIndexClamp::~LayerIndexClamp()
{
    // Counted at scope exit, also during an exception, so layers replaced meanwhile are the ones
    // that apply.
    const auto layers = static_cast<int32_t>(document_.Layers.size());
    for (int i = 0; i < document_.ItemCount(); ++i) {
        ItemHeader& header = document_.Header(i);
        if (header.Layer < 0 || header.Layer >= layers)
            header.Layer = 0;
    }
}

}  // namespace pendra
