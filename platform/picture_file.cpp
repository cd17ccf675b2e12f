/*
 * Turns file bytes or a decoded image into a picture together with its sizes. The kind found from
 * the bytes and suffix picks one of three ways: the graphic is kept as read, a raster image is
 * decoded and converted to a bitmap, or an SVG goes to its own reader. The pixel size and any
 * stated inches then decide how large an image item becomes.
 */
#include "platform/picture_file.h"

#include "platform/bitmap_graphic.h"
#include "platform/file_io.h"
#include "platform/icon_image.h"
#include "platform/jpeg_image.h"
#include "platform/metafile.h"
#include "platform/picture_signature.h"
#include "platform/raster_picture.h"
#include "platform/svg_picture.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace pendra {

namespace {

LoadedPicture kept(std::unique_ptr<Graphic> graphic)
{
    LoadedPicture loaded;
    // Measured before the move below, which leaves `graphic` null.
    loaded.pixelSize = QSize(graphic->width(), graphic->height());
    loaded.picture.setGraphic(std::move(graphic));
    return loaded;
}

LoadedPicture converted(const QByteArray& bytes, PictureKind kind, std::optional<PictureCorner> corner)
{
    const QImage image = ReadRasterPicture(bytes, kind);
    LoadedPicture loaded = ConvertedPicture(image, corner);
    // Set after the conversion because ConvertedPicture returns a fresh result without inches; GIF
    // and WebP state none.
    loaded.inches = StatedInches(bytes, kind, image.size());
    return loaded;
}

// At least 1, so a tiny picture keeps an extent: 0.001 inches at 96 ppi rounds to 0 and becomes 1.
int labelPixels(double inches, int ppi) { return std::max(1, static_cast<int>(std::lround(inches * ppi))); }

}  // namespace

QSize LoadedPicture::itemSize(int ppi) const
{
    // Without stated inches one picture pixel becomes one label pixel, whatever the ppi. A 600 ×
    // 300 picture stating 2 × 1 inches becomes 400 × 200 at 200 ppi.
    if (!inches)
        return pixelSize;
    return {labelPixels(inches->width(), ppi), labelPixels(inches->height(), ppi)};
}

LoadedPicture LoadPicture(const QByteArray& bytes, const QString& suffix, std::optional<PictureCorner> corner)
{
    switch (const PictureKind kind = PictureKindOf(bytes, suffix)) {
    case PictureKind::Jpeg: return kept(JpegImage::fromFile(bytes));
    case PictureKind::Icon: return kept(IconImage::fromFile(bytes));
    case PictureKind::Metafile: return kept(Metafile::fromFile(bytes));
    case PictureKind::Png:
    case PictureKind::Gif:
    case PictureKind::Webp:
    case PictureKind::Tiff: return converted(bytes, kind, corner);
    case PictureKind::Svg: return ReadSvgPicture(bytes, corner);
    default: return kept(BitmapGraphic::fromFile(bytes));  // whose reader names what is wrong
    }
}

LoadedPicture LoadPictureFile(const QString& path, std::optional<PictureCorner> corner)
{
    return LoadPicture(readFile(path), QFileInfo(path).suffix(), corner);
}

LoadedPicture ConvertedPicture(const QImage& image, std::optional<PictureCorner> corner)
{
    // Repeats the check for files, but for an already decoded image it is the first one, made
    // before the conversion allocates its bitmap.
    RequirePictureFits(image.size());
    ConvertedImage c = ConvertImage(image, corner);
    LoadedPicture loaded;
    loaded.pixelSize = image.size();
    loaded.seeThroughCorner = c.seeThroughCorner;
    loaded.picture.setGraphic(std::make_unique<BitmapGraphic>(std::move(c.bitmap)));
    return loaded;
}

}  // namespace pendra
