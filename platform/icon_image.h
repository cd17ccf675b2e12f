#pragma once
// The "TIcon" graphic: the bytes of a Windows icon file kept as they are; it shows its best
// entry. Its data is the icon file itself, taking the rest of the picture's Data block.
#include "platform/picture.h"

#include <QImage>

namespace pendra {

class IconImage : public Graphic {
public:
    // Checks the directory and decodes the best entry; fails with a PendraError.
    explicit IconImage(const QByteArray& icon);
    // An icon holding the bitmap.
    static std::unique_ptr<IconImage> fromBitmap(const Bitmap& bitmap);

    static std::unique_ptr<Graphic> readData(ByteReader& data);
    static std::unique_ptr<Graphic> fromFile(const QByteArray& file);

    const QByteArray& data() const { return data_; }
    // The best entry with its transparency (ARGB32).
    const QImage& image() const { return image_; }

    const char* className() const override { return "TIcon"; }
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    int bitsPerPixel() const override { return 32; }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<IconImage>(*this); }
    void writeData(ByteWriter& out) const override { out.writeBytes(data_); }
    void draw(Canvas& canvas, const QRect& target) const override;
    // The icon drawn on white.
    Bitmap toBitmap() const override;

private:
    QByteArray data_;
    QImage image_;
};

}  // namespace pendra
