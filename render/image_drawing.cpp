/*
 * Draws image items and re-encodes their pictures after a rotation or mirror. Drawing first writes
 * the transparency into the item's own bitmap, then clips to the outline and stretches the picture
 * into the rectangle. A transformation goes through a bitmap whatever the graphic was, and
 * replaces the picture only as its last step.
 */
#include "render/image_drawing.h"

#include "document/items.h"
#include "platform/canvas.h"
#include "platform/icon_image.h"
#include "platform/jpeg_image.h"
#include "platform/metafile.h"
#include "platform/picture.h"
#include "render/clip_scope.h"
#include "render/label_units.h"
#include "render/raster.h"

namespace pendra {

namespace {

void applyTransparency(TImageItem& item)
{
    Bitmap* bitmap = item.Picture.bitmap();
    if (!bitmap)
        return;
    // Set also when Scan is off, so that transparency from an earlier draw is switched off again.
    bitmap->setTransparent(item.Scan);
    if (!item.Scan || bitmap->isEmpty())
        return;
    // The bitmap is not empty here, so the last column and row exist: 40 by 30 pixels put the
    // right bottom corner at (39, 29).
    const int right = bitmap->width() - 1, bottom = bitmap->height() - 1;
    switch (item.ScanPos) {
    case spLeftTop: bitmap->setTransparentColor(bitmap->pixel(0, 0)); break;
    case spLeftBottom: bitmap->setTransparentColor(bitmap->pixel(0, bottom)); break;
    case spRightTop: bitmap->setTransparentColor(bitmap->pixel(right, 0)); break;
    case spRightBottom: bitmap->setTransparentColor(bitmap->pixel(right, bottom)); break;
    }
}

}  // namespace

void DrawImageItem(TImageItem& item, Canvas& canvas)
{
    applyTransparency(item);
    if (item.DrawStyle > dsRound)
        return;
    const ClipScope clip(canvas, OutlineRegion(canvas, item.DrawStyle, item.Left, item.Top, item.Width, item.Height));
    item.Picture.draw(canvas, QRect(Bounded(item.Left), Bounded(item.Top), Bounded(item.Width), Bounded(item.Height)));
}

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
