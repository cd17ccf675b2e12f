/*
 * Draws an image item in one pass: the item's scan settings are first written into its bitmap,
 * then the picture is stretched under a clip that lasts until the function returns.
 */
#include "render/image_drawing.h"

#include "document/items.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "render/clip_scope.h"
#include "render/label_units.h"

namespace pendra {

namespace {

void applyTransparency(TImageItem& item)
{
    Bitmap* bitmap = item.Picture.bitmap();
    if (!bitmap)
        return;
    bitmap->setTransparent(item.Scan);
    // An empty bitmap has no corner pixel to read.
    if (!item.Scan || bitmap->isEmpty())
        return;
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
    // A style past dsRound draws nothing, though the bitmap has already taken its transparency
    // settings by then.
    if (item.DrawStyle > dsRound)
        return;
    const ClipScope clip(canvas, OutlineRegion(canvas, item.DrawStyle, item.Left, item.Top, item.Width, item.Height));
    item.Picture.draw(canvas, QRect(Bounded(item.Left), Bounded(item.Top), Bounded(item.Width), Bounded(item.Height)));
}

}  // namespace pendra
