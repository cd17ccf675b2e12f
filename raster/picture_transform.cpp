#include "raster/picture_transform.h"

#include "platform/icon_image.h"
#include "platform/jpeg_image.h"
#include "platform/metafile.h"
#include "platform/picture.h"
#include "raster/raster.h"

#include <memory>

namespace pendra {

void TransformPicture(Picture& picture, uint8_t code, uint8_t format)
{
    if (format > 4)
        return;
    Bitmap bitmap = picture.toBitmap();
    TransformBitmap(bitmap, code);
    Picture result;
    switch (format) {
    case 0: result.setBitmap(bitmap); break;
    case 1: result.setGraphic(IconImage::fromBitmap(bitmap)); break;
    case 2: result.setGraphic(std::make_unique<JpegImage>(bitmap)); break;
    case 3: result.setGraphic(std::make_unique<Metafile>(Metafile::fromBitmap(bitmap, Metafile::Kind::Enhanced))); break;
    case 4: result.setGraphic(std::make_unique<Metafile>(Metafile::fromBitmap(bitmap, Metafile::Kind::Windows))); break;
    }
    picture = std::move(result);
}

}  // namespace pendra
