/*
 * Keeps a JPEG picture as its encoded file, its decoded pixels or both: a file is decoded on
 * construction, while pixels from a bitmap are encoded when data() first needs them.
 */
#include "platform/jpeg_image.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/jpeg_codec.h"

namespace pendra {

JpegImage::JpegImage(const QByteArray& jpeg) : data_(jpeg), pixels_(decodeJpeg(jpeg)) {}

JpegImage::JpegImage(const Bitmap& pixels) : pixels_(pixels)
{
    // bitsPerPixel() reports 24 for any source, so the bitmap is brought to that depth before it
    // is kept.
    pixels_.convertTo(24);
    pixels_.setTransparent(false);
}

std::unique_ptr<Graphic> JpegImage::readData(ByteReader& data)
{
    const int32_t size = data.readInt32("JPEG イメージの大きさ");
    if (size <= 0)
        throw PendraError(QStringLiteral("JPEG イメージが不正です: 大きさ %1").arg(size));
    return fromFile(data.readBytes(static_cast<std::size_t>(size), "JPEG イメージ"));
}

std::unique_ptr<Graphic> JpegImage::fromFile(const QByteArray& file) { return std::make_unique<JpegImage>(file); }

const QByteArray& JpegImage::data() const
{
    // data_ is mutable so that this const method can keep the encoding; later calls return the
    // same bytes.
    if (data_.isEmpty())
        data_ = encodeJpeg(pixels_);
    return data_;
}

void JpegImage::writeData(ByteWriter& out) const
{
    const QByteArray& jpeg = data();
    out.writeInt32(static_cast<int32_t>(jpeg.size()));
    out.writeBytes(jpeg);
}

void JpegImage::draw(Canvas& canvas, const QRect& target) const
{
    canvas.stretchImage(target.x(), target.y(), target.x() + target.width(), target.y() + target.height(),
                        pixels_.toImage());
}

}  // namespace pendra
