#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace pendra {

BitmapPainter::BitmapPainter(Bitmap& bitmap, int ppi)
    : bitmap_(bitmap), image_(bitmap.toImage()), canvas_(std::make_unique<Canvas>(&image_, ppi))
{
}

BitmapPainter::~BitmapPainter()
{
    canvas_.reset();  // ends painting on the image before its pixels are taken back
    bitmap_.assignPixels(image_);
}

Canvas& BitmapPainter::canvas() { return *canvas_; }

}  // namespace pendra
