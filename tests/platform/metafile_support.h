#pragma once
// Small metafiles written record by record for the metafile tests, and playing them.
#include "platform/bytes.h"
#include "platform/canvas.h"
#include "platform/metafile.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "canvas_support.h"
#include "test_support.h"

namespace pendra::test {

inline QByteArray readFixture(const QString& name)
{
    QFile f(fixturePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// An enhanced metafile: a header whose frame is `widthMm100` × `heightMm100` hundredths
// of a millimetre on a reference device of 96 pixels per inch, the records, EOF.
class EmfBuilder {
public:
    EmfBuilder(int widthMm100, int heightMm100) : width_(widthMm100), height_(heightMm100) {}

    EmfBuilder& record(uint32_t type, std::initializer_list<int32_t> values)
    {
        records_.writeUInt32(type);
        records_.writeUInt32(static_cast<uint32_t>(8 + 4 * values.size()));
        for (int32_t v : values)
            records_.writeInt32(v);
        ++count_;
        return *this;
    }
    // A record of raw bytes after type and size.
    EmfBuilder& raw(uint32_t type, uint32_t size, const QByteArray& body)
    {
        records_.writeUInt32(type);
        records_.writeUInt32(size);
        records_.writeBytes(body);
        ++count_;
        return *this;
    }
    // A description (UTF-16, NUL-terminated) inside the header, right after its first 88
    // bytes, as some writers place it.
    EmfBuilder& descriptionInHeader(const QString& text)
    {
        description_ = text;
        return *this;
    }

    QByteArray bytes(bool withEof = true) const
    {
        ByteWriter description;
        for (QChar c : description_ + QChar(0))
            description.writeUInt16(c.unicode());
        while (description.size() % 4)
            description.writeUInt8(0);
        const bool described = !description_.isEmpty();
        ByteWriter out;
        out.writeUInt32(1);
        out.writeUInt32(static_cast<uint32_t>(88 + (described ? description.size() : 0)));
        for (int v : {0, 0, width_ * 96 / 2540, height_ * 96 / 2540, 0, 0, width_, height_})
            out.writeInt32(v);
        out.writeUInt32(0x464D4520);
        out.writeUInt32(0x10000);
        out.writeUInt32(0);  // total size, not needed by readers
        out.writeUInt32(count_ + 2);
        out.writeUInt16(16);
        out.writeUInt16(0);
        out.writeUInt32(described ? static_cast<uint32_t>(description_.size() + 1) : 0);
        out.writeUInt32(described ? 88 : 0);
        for (int v : {0, 960, 960, 254, 254})
            out.writeInt32(v);
        if (described)
            out.writeBytes(description.bytes());
        out.writeBytes(records_.bytes());
        if (withEof) {
            for (uint32_t v : {14u, 20u, 0u, 16u, 20u})
                out.writeUInt32(v);
        }
        return out.take();
    }

private:
    int width_, height_;
    uint32_t count_ = 0;
    ByteWriter records_;
    QString description_;
};

// A Windows metafile with a placeable header of `width` × `height` logical units at
// `inch` units per inch; records take 16-bit parameters as they are stored.
class WmfBuilder {
public:
    WmfBuilder(int width, int height, int inch = 96) : width_(width), height_(height), inch_(inch) {}

    WmfBuilder& record(uint16_t function, std::initializer_list<int32_t> words)
    {
        return record(function, std::vector<int32_t>(words));
    }
    WmfBuilder& record(uint16_t function, const std::vector<int32_t>& words)
    {
        records_.writeUInt32(static_cast<uint32_t>(3 + words.size()));
        records_.writeUInt16(function);
        for (int32_t w : words)
            records_.writeUInt16(static_cast<uint16_t>(w));
        return *this;
    }

    QByteArray bytes(bool placeable = true, bool withEof = true) const
    {
        ByteWriter out;
        if (placeable) {
            out.writeUInt32(0x9AC6CDD7);
            for (int v : {0, 0, 0, width_, height_, inch_, 0, 0})
                out.writeUInt16(static_cast<uint16_t>(v));
            ByteReader words(out.bytes());
            uint16_t sum = 0;
            for (int i = 0; i < 10; ++i)
                sum ^= words.readUInt16("sum");
            out.writeUInt16(sum);
        }
        out.writeUInt16(1);
        out.writeUInt16(9);
        out.writeUInt16(0x0300);
        out.writeUInt32(static_cast<uint32_t>(9 + records_.size() / 2 + 3));
        out.writeUInt16(8);
        out.writeUInt32(64);
        out.writeUInt16(0);
        out.writeBytes(records_.bytes());
        if (withEof) {
            out.writeUInt32(3);
            out.writeUInt16(0);
        }
        return out.take();
    }

private:
    int width_, height_, inch_;
    ByteWriter records_;
};

// Enhanced metafile record types and a stock object.
constexpr uint32_t kSetMapMode = 17, kSetWindowExt = 9, kSetViewportExt = 11, kSetWindowOrg = 10, kSaveDC = 33,
                   kRestoreDC = 34, kSetWorldTransform = 35, kCreateBrush = 39, kSelectObject = 37,
                   kRectangle = 43, kIntersectClip = 30, kPolyPolygon16 = 91, kNullPen = 0x80000008;

inline int32_t floatBits(float f)
{
    int32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// A solid red brush and no pen.
inline EmfBuilder& redFill(EmfBuilder& b)
{
    return b.record(kCreateBrush, {1, 0, 0x0000FF, 0}).record(kSelectObject, {1}).record(kSelectObject, {int32_t(kNullPen)});
}

// The metafile played into `target` on a white image of w × h.
inline QImage played(const Metafile& m, int w, int h, const QRect& target, const std::function<void(Canvas&)>& before = {})
{
    return drawn(w, h, [&](Canvas& c) {
        if (before)
            before(c);
        m.draw(c, target);
    });
}

inline uint32_t rgbAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

}  // namespace pendra::test
