/*
 * Holds at most one graphic and copies, draws, saves and compares it; an empty picture gives zero
 * sizes or empty results. Saving writes the class name and then the graphic's own data, and
 * reading looks that name up in a table to pick the reader for the rest of the block. Comparison
 * goes through the same saved bytes.
 */
#include "platform/picture.h"

#include "platform/bitmap_graphic.h"
#include "platform/error.h"
#include "platform/icon_image.h"
#include "platform/jpeg_image.h"
#include "platform/metafile.h"
#include "platform/picture_file.h"

#include <string_view>

namespace pendra {

namespace {

// The graphic classes a Data block may name, with the readers of their data.
struct GraphicClass {
    // Must equal what the class's className() returns, since writeData stores that text and
    // readData finds the reader by it.
    const char* name;
    std::unique_ptr<Graphic> (*readData)(ByteReader& data);
};
const GraphicClass kGraphicClasses[] = {
    {"TBitmap", BitmapGraphic::readData},
    {"TIcon", IconImage::readData},
    {"TJPEGImage", JpegImage::readData},
    {"TMetafile", Metafile::readData},
};


}  // namespace

Picture::Picture(const Picture& other) : graphic_(other.graphic_ ? other.graphic_->clone() : nullptr) {}

Picture& Picture::operator=(const Picture& other)
{
    // The clone is finished before the old graphic is released, so a clone that throws leaves this
    // picture unchanged.
    if (this != &other)
        graphic_ = other.graphic_ ? other.graphic_->clone() : nullptr;
    return *this;
}

std::string Picture::className() const { return graphic_ ? graphic_->className() : std::string(); }
int Picture::width() const { return graphic_ ? graphic_->width() : 0; }
int Picture::height() const { return graphic_ ? graphic_->height() : 0; }

Bitmap* Picture::bitmap()
{
    auto* g = dynamic_cast<BitmapGraphic*>(graphic_.get());
    return g ? &g->bitmap() : nullptr;
}

const Bitmap* Picture::bitmap() const
{
    auto* g = dynamic_cast<const BitmapGraphic*>(graphic_.get());
    return g ? &g->bitmap() : nullptr;
}

void Picture::setBitmap(const Bitmap& bitmap) { graphic_ = std::make_unique<BitmapGraphic>(bitmap); }

void Picture::writeData(ByteWriter& out) const
{
    // An empty picture writes no bytes, not even an empty name.
    if (!graphic_)
        return;
    out.writeShortString(graphic_->className());
    graphic_->writeData(out);
}

void Picture::readData(ByteReader& block)
{
    const std::string name = block.readShortString("グラフィックのクラス名");
    for (const GraphicClass& c : kGraphicClasses) {
        if (name == c.name) {
            // Assigned only once the reader has returned, so bad data that throws leaves the old
            // graphic in place.
            graphic_ = c.readData(block);
            return;
        }
    }
    block.skip(block.remaining(), "グラフィック");  // unknown class: the picture stays as it was
}

void Picture::loadFromFile(const QString& path)
{
    *this = LoadPictureFile(path).picture;
}

void Picture::draw(Canvas& canvas, const QRect& target) const
{
    if (graphic_)
        graphic_->draw(canvas, target);
}

Bitmap Picture::toBitmap() const { return graphic_ ? graphic_->toBitmap() : Bitmap(); }

bool Picture::operator==(const Picture& other) const
{
    if (!graphic_ || !other.graphic_)
        return !graphic_ && !other.graphic_;
    // The class name is part of the bytes, so graphics of different classes differ even when their
    // data agree.
    ByteWriter a, b;
    writeData(a);
    other.writeData(b);
    return a.bytes() == b.bytes();
}

}  // namespace pendra
