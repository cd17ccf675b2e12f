#pragma once
// Items and documents for the document tests: every field away from its default.
#include "document/label_document.h"
#include "document/object_stream.h"
#include "platform/bytes.h"
#include "platform/sample_bitmap.h"

#include <QByteArray>
#include <memory>
#include <string>
#include <string_view>

namespace pendra::test {

// A short string as streams and records store it: its length byte, then its bytes.
inline std::string shortString(std::string_view s) { return std::string(1, static_cast<char>(s.size())) + std::string(s); }
inline QByteArray bytesOf(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

inline QByteArray streamOf(const TLabelItem& item)
{
    ByteWriter out;
    WriteObjectStream(out, item);
    return out.take();
}


std::unique_ptr<TImageItem> sampleImage();
std::unique_ptr<TLineItem> sampleLine();
std::unique_ptr<TShapeItem> sampleShape();
std::unique_ptr<TTextItem> sampleText();
std::unique_ptr<TTextListItem> sampleTextList();

// An elliptical label with every item kind, long texts, `layers` layers, and after them
// images holding a JPEG picture, an icon, an enhanced and a Windows metafile, and none.
std::unique_ptr<LabelDocument> sampleDocument(int layers = 12);

}  // namespace pendra::test
