#pragma once
// The "TJPEGImage" graphic: the encoded JPEG file as it was read, written back unchanged,
// and its decoded pixels. One made from a bitmap holds pixels only and is encoded (with the
// encoder's default settings) when it is first written. Its data: int32 N, then N bytes.
#include "platform/picture.h"

namespace pendra {

class JpegImage : public Graphic {
public:
    // Decodes the file; fails with a PendraError.
    explicit JpegImage(const QByteArray& jpeg);
    // Pixels only.
    explicit JpegImage(const Bitmap& pixels);

    static std::unique_ptr<Graphic> readData(ByteReader& data);
    static std::unique_ptr<Graphic> fromFile(const QByteArray& file);

    // The encoded file, encoding the pixels first when there is none yet.
    const QByteArray& data() const;
    bool hasData() const { return !data_.isEmpty(); }
    const Bitmap& pixels() const { return pixels_; }

    const char* className() const override { return "TJPEGImage"; }
    int width() const override { return pixels_.width(); }
    int height() const override { return pixels_.height(); }
    int bitsPerPixel() const override { return 24; }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<JpegImage>(*this); }
    void writeData(ByteWriter& out) const override;
    void draw(Canvas& canvas, const QRect& target) const override;
    Bitmap toBitmap() const override { return pixels_; }

private:
    mutable QByteArray data_;
    Bitmap pixels_;
};

}  // namespace pendra
