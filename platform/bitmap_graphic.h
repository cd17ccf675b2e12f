#pragma once
// The "TBitmap" graphic of a picture: a bitmap, drawn stretched, without its transparent
// colour when it is marked transparent. Its data: int32 N, then N bytes of a Windows bitmap
// file (N = 0 for an empty bitmap).
#include "platform/picture.h"

namespace pendra {

class BitmapGraphic : public Graphic {
public:
    BitmapGraphic() = default;
    explicit BitmapGraphic(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}

    // The bitmap data alone (int32 N, then the file), as a shape's Image.Data holds it.
    static Bitmap readBitmapData(ByteReader& data);
    static void writeBitmapData(ByteWriter& out, const Bitmap& bitmap);

    static std::unique_ptr<Graphic> readData(ByteReader& data);
    static std::unique_ptr<Graphic> fromFile(const QByteArray& file);

    Bitmap& bitmap() { return bitmap_; }
    const Bitmap& bitmap() const { return bitmap_; }

    const char* className() const override { return "TBitmap"; }
    int width() const override { return bitmap_.width(); }
    int height() const override { return bitmap_.height(); }
    int bitsPerPixel() const override { return bitmap_.bitsPerPixel(); }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<BitmapGraphic>(*this); }
    void writeData(ByteWriter& out) const override;
    void draw(Canvas& canvas, const QRect& target) const override;
    Bitmap toBitmap() const override { return bitmap_; }

private:
    Bitmap bitmap_;
};

}  // namespace pendra
