/*
 * Keeps an icon's bytes beside its decoded best entry, so that writing returns the file unchanged
 * while drawing uses the image.
 */
#include "platform/icon_image.h"

#include "platform/bitmap_memory.h"
#include "platform/canvas.h"
#include "platform/icon_codec.h"

#include <QPainter>

namespace pendra {

IconImage::IconImage(const QByteArray& icon)
    : data_(icon), image_(decodeIconEntry(icon, bestIconEntry(readIconDirectory(icon))))
{
}

std::unique_ptr<IconImage> IconImage::fromBitmap(const Bitmap& bitmap)
{
    // The encoded bytes are decoded again by the constructor, so the image always matches the
    // data.
    return std::make_unique<IconImage>(encodeIcon(bitmap));
}

std::unique_ptr<Graphic> IconImage::readData(ByteReader& data)
{
    return fromFile(data.readBytes(data.remaining(), "アイコン"));
}

std::unique_ptr<Graphic> IconImage::fromFile(const QByteArray& file) { return std::make_unique<IconImage>(file); }

void IconImage::draw(Canvas& canvas, const QRect& target) const
{
    canvas.stretchImage(target.x(), target.y(), target.x() + target.width(), target.y() + target.height(), image_);
}

Bitmap IconImage::toBitmap() const
{
    QImage onWhite = newImage(image_.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter p(&onWhite);
    p.drawImage(0, 0, image_);
    // Painting must end before the pixels are read.
    p.end();
    return Bitmap::fromImage(onWhite, 24);
}

}  // namespace pendra
