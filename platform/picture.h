#pragma once
// A picture of an image item: empty, or one graphic of the classes "TBitmap", "TIcon",
// "TJPEGImage" or "TMetafile" (enhanced or Windows). Its Data block is the byte layout of
// label files and clipboard blocks: the class name as a short string, then the graphic's
// data.
#include "platform/bitmap.h"
#include "platform/bytes.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <memory>
#include <string>

namespace pendra {

class Canvas;

// The formats an image keeps its picture in (its FormatCode), after the file it was loaded
// from; a turned picture is put back into its image's format.
enum class PictureFormat : uint8_t { Bitmap = 0, Icon = 1, Jpeg = 2, EnhancedMetafile = 3, WindowsMetafile = 4 };

class Graphic {
public:
    virtual ~Graphic() = default;
    virtual const char* className() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int bitsPerPixel() const = 0;
    virtual std::unique_ptr<Graphic> clone() const = 0;
    virtual void writeData(ByteWriter& out) const = 0;
    // Stretched into (x1, y1)-(x2, y2).
    virtual void draw(Canvas& canvas, const QRect& target) const = 0;
    // The graphic rendered at its own size.
    virtual Bitmap toBitmap() const = 0;
};

class Picture {
public:
    Picture() = default;
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;

    bool isEmpty() const { return !graphic_; }
    // The graphic's class name, or an empty string for none.
    std::string className() const;
    int width() const;
    int height() const;
    const Graphic* graphic() const { return graphic_.get(); }
    Graphic* graphic() { return graphic_.get(); }
    // The bitmap, when the graphic is one (for the transparency of image items).
    Bitmap* bitmap();
    const Bitmap* bitmap() const;

    void clear() { graphic_.reset(); }
    void setGraphic(std::unique_ptr<Graphic> g) { graphic_ = std::move(g); }
    void setBitmap(const Bitmap& bitmap);

    // The Data block. Reading sees only `block`: an unknown class name leaves the picture
    // as it was; bad data of a known class fails with a PendraError.
    void writeData(ByteWriter& out) const;
    void readData(ByteReader& block);

    // Loads a picture file of the kind its content shows, else of the kind its extension
    // names in any case, as LoadPictureFile does (platform/picture_file.h); anything else is
    // read as a bitmap. Fails with a PendraError.
    void loadFromFile(const QString& path);

    void draw(Canvas& canvas, const QRect& target) const;
    Bitmap toBitmap() const;

    bool operator==(const Picture& other) const;

private:
    std::unique_ptr<Graphic> graphic_;
};

}  // namespace pendra
