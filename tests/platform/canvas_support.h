#pragma once
// Small helpers for canvas tests: white images to draw on and pixel counts.
#include <QImage>
#include <QRect>
#include <functional>

#include "platform/canvas.h"

namespace pendra::test {

inline QImage whiteImage(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(Qt::white);
    return image;
}

// Draws on a fresh white image through a canvas and returns the image.
inline QImage drawn(int w, int h, const std::function<void(Canvas&)>& draw,
                    QImage::Format format = QImage::Format_RGB32)
{
    QImage image = whiteImage(w, h, format);
    {
        Canvas canvas(&image, 96);
        draw(canvas);
    }
    return image;
}

inline bool isWhite(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

inline int countNonWhite(const QImage& image, const QRect& area = {})
{
    QRect r = area.isNull() ? image.rect() : area;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += !isWhite(image, x, y);
    return n;
}

// The bounding box of the pixels that are not white (null when there are none).
inline QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isWhite(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace pendra::test
