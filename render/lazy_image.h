#pragma once
// Images of a whole paint box whose memory is taken only where they are drawn. The paint
// box of a metre-wide label at 200 % is thousands of pixels square; the window shows a
// small part of it. Drawing only that part onto an image of the whole size keeps the
// drawing exactly what it is on the whole image (the painter clips figures against the
// device, and its thin lines and dashes follow where that clip falls), while the system
// gives memory only to the pages written.
#include <QImage>
#include <QRect>

namespace pendra {

// An RGB32 image of `size` whose pixels are all 0 until drawn, of `ratio` device pixels
// per pixel (its device pixel ratio): painters on it draw at device resolution. The areas
// below are in pixels of `size`. Fails with a PendraError when the system has no room for it.
QImage LazyImage(const QSize& size, int ratio = 1);

// Gives back the memory of the pages that hold pixels of `area` and none of `kept`; their
// pixels become 0.
void ForgetPixels(QImage& image, const QRect& area, const QRect& kept);

// Copies the pixels of `area` from `from` to `to` (both of one size and ratio).
void CopyPixels(const QImage& from, QImage& to, const QRect& area);

// The pixels of `area` of `image` xor `with`, colour bits only: what was drawn by
// inversion on one picture then lies on the other. With `shown` the result is opaque;
// without it transparent, and a page that holds nothing but 0 is given back.
void XorPixels(QImage& image, const QImage& with, const QRect& area, bool shown);

}  // namespace pendra
