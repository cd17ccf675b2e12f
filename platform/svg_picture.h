#pragma once
// SVG drawings placed as pictures. The document is first written anew without what could
// reach outside it (scripts, event handlers, foreign objects, references to other files
// or addresses, style imports, its document type with its entities): such parts are left
// out, never fetched. It is then drawn with Qt SVG: onto an enhanced metafile of filled
// paths when every part of it is a solid fill, stroke or text, else onto a bitmap of
// 300 pixels per inch (fewer where that would exceed the largest picture).
#include "platform/picture_file.h"

#include <QByteArray>
#include <QSizeF>
#include <optional>

namespace pendra {

struct SvgDocument {
    QByteArray safe;  // the document without its outside references
    QSizeF pixels;    // CSS pixels, 96 per inch
    std::optional<QSizeF> inches;  // where width and height are in absolute units
};

// Fails with a PendraError ("SVG 画像が不正です: ...") for text that is not a well-formed
// SVG document, and for one without a usable size.
SvgDocument ReadSvgDocument(const QByteArray& bytes);

LoadedPicture ReadSvgPicture(const QByteArray& bytes, std::optional<PictureCorner> corner = {});

}  // namespace pendra
