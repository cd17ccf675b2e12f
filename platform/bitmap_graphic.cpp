/*
 * Moves a bitmap between a length-prefixed byte layout, memory and a canvas. The static readers
 * build the graphic from parsed data, writing reverses them, and an empty bitmap becomes a bare
 * zero length that reads back as empty.
 */
#include "platform/bitmap_graphic.h"

#include "platform/canvas.h"
#include "platform/error.h"

namespace pendra {

Bitmap BitmapGraphic::readBitmapData(ByteReader& data)
{
    const int32_t size = data.readInt32("ビットマップの大きさ");
    // Tested before the cast to size_t, which would turn -1 into an enormous length.
    if (size < 0)
        throw PendraError(QStringLiteral("ビットマップが不正です: 大きさ %1").arg(size));
    if (size == 0)
        return {};
    return Bitmap::readFile(data.readBytes(static_cast<std::size_t>(size), "ビットマップ"));
}

void BitmapGraphic::writeBitmapData(ByteWriter& out, const Bitmap& bitmap)
{
    const QByteArray file = bitmap.writeFile();
    out.writeInt32(static_cast<int32_t>(file.size()));
    out.writeBytes(file);
}

std::unique_ptr<Graphic> BitmapGraphic::readData(ByteReader& data)
{
    return std::make_unique<BitmapGraphic>(readBitmapData(data));
}

std::unique_ptr<Graphic> BitmapGraphic::fromFile(const QByteArray& file)
{
    return std::make_unique<BitmapGraphic>(Bitmap::readFile(file));
}

void BitmapGraphic::writeData(ByteWriter& out) const { writeBitmapData(out, bitmap_); }

void BitmapGraphic::draw(Canvas& canvas, const QRect& target) const
{
    if (bitmap_.isEmpty())
        return;
    // x2 and y2 lie one past the last pixel: x = 10 with width 5 gives 15, where QRect::right()
    // gives 14.
    const int x2 = target.x() + target.width(), y2 = target.y() + target.height();
    if (bitmap_.transparent())
        canvas.drawTransparentImage(target.x(), target.y(), x2, y2, bitmap_.toImage(), bitmap_.transparentColor());
    else
        canvas.stretchImage(target.x(), target.y(), x2, y2, bitmap_.toImage());
}

}  // namespace pendra
