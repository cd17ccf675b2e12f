/*
 * Turns or mirrors a picture by way of a bitmap, then wraps the result in the graphic type its
 * format calls for.
 */
#include "raster/picture_transform.h"

#include "platform/icon_image.h"
#include "platform/jpeg_image.h"
#include "platform/metafile.h"

#include <memory>

namespace pendra {

void TransformPicture(Picture& picture, BitmapTransform transform, PictureFormat format)
{
    // Tested before any conversion; a format added with a higher code would be turned away here
    // until this bound is raised.
    if (static_cast<uint8_t>(format) > static_cast<uint8_t>(PictureFormat::WindowsMetafile))
        return;
    Bitmap bitmap = picture.toBitmap();
    TransformBitmap(bitmap, transform);
    Picture result;
    switch (format) {
    case PictureFormat::Bitmap: result.setBitmap(bitmap); break;
    case PictureFormat::Icon: result.setGraphic(IconImage::fromBitmap(bitmap)); break;
    case PictureFormat::Jpeg: result.setGraphic(std::make_unique<JpegImage>(bitmap)); break;
    case PictureFormat::EnhancedMetafile:
        result.setGraphic(std::make_unique<Metafile>(Metafile::fromBitmap(bitmap, Metafile::Kind::Enhanced)));
        break;
    case PictureFormat::WindowsMetafile:
        result.setGraphic(std::make_unique<Metafile>(Metafile::fromBitmap(bitmap, Metafile::Kind::Windows)));
        break;
    }
    // Replaced only at the end, so a conversion that throws has not touched the picture.
    picture = std::move(result);
}

}  // namespace pendra
