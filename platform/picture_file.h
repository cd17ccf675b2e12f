#pragma once
// A picture as an image item takes it from a file, a drop or the clipboard: read by the kind
// its content shows, and, for today's formats (PNG, GIF, WebP, TIFF, SVG), converted into
// one the label file holds, so that every installation reads the label: a 24-bit bitmap
// for the raster formats, an enhanced metafile (or a bitmap) for SVG. Bitmaps, JPEG
// images, icons and metafiles are kept as they are.
#include "platform/image_conversion.h"
#include "platform/picture.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace pendra {

struct LoadedPicture {
    Picture picture;
    // The size the picture has in pixels of its own (an SVG's in its CSS pixels), and the
    // physical size its file states, where it states one.
    QSize pixelSize;
    std::optional<QSizeF> inches;
    // The corner whose pixel holds the colour of the wholly see-through pixels (a converted
    // picture's only); none when it has none.
    std::optional<PictureCorner> seeThroughCorner;

    // The size an image item gives it, in label pixels at `ppi`.
    QSize itemSize(int ppi) const;
};

// `suffix` is the file's extension without its dot, any case: it decides only where the
// content shows no kind. `corner`: as ConvertImage takes it. Fails with a PendraError.
LoadedPicture LoadPicture(const QByteArray& bytes, const QString& suffix, std::optional<PictureCorner> corner = {});
LoadedPicture LoadPictureFile(const QString& path, std::optional<PictureCorner> corner = {});
// An image already decoded (by Qt, from another program's clipboard), converted as a
// picture file's is; it states no physical size. Fails when it is too large.
LoadedPicture ConvertedPicture(const QImage& image, std::optional<PictureCorner> corner = {});

}  // namespace pendra
