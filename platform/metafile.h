#pragma once
// The "TMetafile" graphic: an enhanced metafile or a Windows metafile, played onto a
// Canvas by our own player (records decoded with libuemf's safety checks).
//
// It keeps the bytes of its written layout: the enhanced metafile as it is, or a Windows
// metafile behind its 22-byte placeable header. A metafile read from that layout writes
// back the same bytes. A Windows metafile that came without a placeable header gets one:
// bounding box 0, 0 and its window's extent in hundredths of a millimetre (taking the
// window's logical units as pixels at 96 per inch), 2540 units per inch; one that sets no
// window gets the box of what its records draw, in their units at 96 per inch.
#include "platform/bitmap.h"
#include "platform/metafile_records.h"
#include "platform/picture.h"

#include <QByteArray>
#include <QRect>
#include <memory>

namespace pendra {

class Metafile : public Graphic {
public:
    enum class Kind : uint8_t { Enhanced, Windows };

    // A metafile file: enhanced, or Windows with or without the placeable header. Fails
    // with a PendraError ("メタファイルが不正です: ...") for anything else, and for
    // records that run past the data or hold more than they have room for.
    static Metafile fromBytes(const QByteArray& bytes);
    // The "TMetafile" data: int32 N counting its own four bytes, then N - 4 bytes of
    // metafile.
    static Metafile fromData(ByteReader& in);
    // The same, as a picture's graphic readers give them.
    static std::unique_ptr<Graphic> readData(ByteReader& data) { return std::make_unique<Metafile>(fromData(data)); }
    static std::unique_ptr<Graphic> fromFile(const QByteArray& file) { return std::make_unique<Metafile>(fromBytes(file)); }
    // A metafile that draws `bitmap` at its size: an enhanced metafile with one
    // StretchDIBits record, or a placeable Windows metafile with one StretchDIB record.
    static Metafile fromBitmap(const Bitmap& bitmap, Kind kind);

    Kind kind() const { return kind_; }
    bool enhanced() const { return kind_ == Kind::Enhanced; }
    // The metafile as the data layout holds it after the length.
    const QByteArray& bytes() const { return bytes_; }

    const char* className() const override { return "TMetafile"; }
    // The size in pixels at 96 pixels per inch: the enhanced frame, or the placeable box
    // at its units per inch.
    int width() const override { return width_; }
    int height() const override { return height_; }
    int bitsPerPixel() const override { return 24; }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<Metafile>(*this); }
    void writeData(ByteWriter& out) const override;
    void draw(Canvas& canvas, const QRect& target) const override;
    // Played on white at its own size.
    Bitmap toBitmap() const override;

    bool operator==(const Metafile& other) const { return bytes_ == other.bytes_; }

private:
    Metafile() = default;

    Kind kind_ = Kind::Enhanced;
    QByteArray bytes_;
    int width_ = 0;
    int height_ = 0;
    metafile::EnhancedHeader enhancedHeader_;
    metafile::WindowsHeader windowsHeader_;
};

}  // namespace pendra
