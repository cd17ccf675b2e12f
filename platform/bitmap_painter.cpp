#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace pendra {

namespace {

QImage paintedImage(Bitmap& bitmap)
{
    if (bitmap.bitsPerPixel() != 24 || bitmap.isEmpty())
        return bitmap.toImage();
    return QImage(bitmap.scanLine(0), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(), QImage::Format_BGR888);
}

}  // namespace

BitmapPainter::BitmapPainter(Bitmap& bitmap, int ppi)
    : bitmap_(bitmap), image_(paintedImage(bitmap)), canvas_(std::make_unique<Canvas>(&image_, ppi))
{
}

BitmapPainter::~BitmapPainter()
{
    canvas_.reset();  // ends painting on the image before its pixels are taken back
    if (image_.format() != QImage::Format_BGR888)
        bitmap_.assignPixels(image_);
}

Canvas& BitmapPainter::canvas() { return *canvas_; }

}  // namespace pendra
