/*
 * Tells the kind of a picture from its leading bytes, falling back on the file extension when they
 * match nothing. The content tests run in a fixed order and the first match wins, with the loose
 * text test for SVG after the binary signatures. No test decodes the picture, so a match promises
 * only how the data begins.
 */
#include "platform/picture_signature.h"

#include "platform/metafile_records.h"

#include <QtEndian>
#include <array>
#include <utility>

namespace pendra {

namespace {

// The length is passed in because some signatures contain zero bytes, where a C string would end
// early. Checking it first keeps the comparison inside short input.
bool startsWith(const QByteArray& bytes, const char* signature, qsizetype size)
{
    return bytes.size() >= size && std::equal(signature, signature + size, bytes.constData());
}

// The 18-byte header of a Windows metafile without the placeable one: type 1 (memory) or
// 2 (disk), nine words of header, version 1.0 or 3.0.
bool looksWindowsMetafile(const QByteArray& bytes)
{
    if (bytes.size() < 18)
        return false;
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    // The fields are little-endian on disk whatever the host: the bytes 01 00 09 00 00 03 give
    // type 1, 9 words and version 0x0300, which is accepted.
    const uint16_t type = qFromLittleEndian<uint16_t>(b), words = qFromLittleEndian<uint16_t>(b + 2),
                   version = qFromLittleEndian<uint16_t>(b + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// XML text whose first markup may open an SVG document: a declaration, a comment, a
// document type or the element itself, after an optional byte order mark and white space.
bool looksSvg(const QByteArray& bytes)
{
    QByteArrayView text(bytes);
    // Dropped before trimming, since the mark is not white space and would hide the markup from
    // the tests below.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    text = text.trimmed();
    return text.startsWith("<?xml") || text.startsWith("<svg") || text.startsWith("<!--") ||
           text.startsWith("<!DOCTYPE svg");
}

}  // namespace

PictureKind PictureKindOfContent(const QByteArray& bytes)
{
    if (startsWith(bytes, "BM", 2))
        return PictureKind::Bitmap;
    if (startsWith(bytes, "\xFF\xD8\xFF", 3))
        return PictureKind::Jpeg;
    // The third byte is the type, 1 for icons; a cursor file has 2 there and does not match.
    if (startsWith(bytes, "\0\0\1\0", 4))
        return PictureKind::Icon;
    if (metafile::looksEnhanced(bytes) || metafile::looksPlaceable(bytes) || looksWindowsMetafile(bytes))
        return PictureKind::Metafile;
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n", 8))
        return PictureKind::Png;
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6))
        return PictureKind::Gif;
    // RIFF is a container shared with other formats such as WAV, so the form name at offset 8,
    // after the four size bytes, has to agree.
    if (startsWith(bytes, "RIFF", 4) && bytes.size() >= 12 && bytes.mid(8, 4) == "WEBP")
        return PictureKind::Webp;
    // The same number 42 in either byte order, little-endian after II and big-endian after MM.
    if (startsWith(bytes, "II*\0", 4) || startsWith(bytes, "MM\0*", 4))
        return PictureKind::Tiff;
    if (looksSvg(bytes))
        return PictureKind::Svg;
    return PictureKind::Unknown;
}

PictureKind PictureKindOfExtension(const QString& suffix)
{
    static constexpr std::array<std::pair<const char*, PictureKind>, 12> kinds = {{
        {"bmp", PictureKind::Bitmap},
        {"jpg", PictureKind::Jpeg},
        {"jpeg", PictureKind::Jpeg},
        {"ico", PictureKind::Icon},
        {"emf", PictureKind::Metafile},
        {"wmf", PictureKind::Metafile},
        {"png", PictureKind::Png},
        {"gif", PictureKind::Gif},
        {"webp", PictureKind::Webp},
        {"tif", PictureKind::Tiff},
        {"tiff", PictureKind::Tiff},
        {"svg", PictureKind::Svg},
    }};
    // The whole suffix must match, so an empty one or "jpg2" ends as Unknown.
    for (const auto& [extension, kind] : kinds)
        if (suffix.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
            return kind;
    return PictureKind::Unknown;
}

PictureKind PictureKindOf(const QByteArray& bytes, const QString& suffix)
{
    // Content outranks the name: PNG data in a file called photo.jpg is Png, and the extension is
    // not looked at.
    const PictureKind kind = PictureKindOfContent(bytes);
    return kind != PictureKind::Unknown ? kind : PictureKindOfExtension(suffix);
}

}  // namespace pendra
