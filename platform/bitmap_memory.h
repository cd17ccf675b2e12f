#pragma once
// Memory for the pixels of large bitmaps, their files and images. A picture a file claims
// may be larger than the memory there is: every allocation here either succeeds or fails
// with a PendraError that says which picture could not be made, never with a null buffer
// that the next row copy would write through.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace pendra {

// The message of a picture of `width` × `height` pixels that could not be made.
QString imageMemoryMessage(int width, int height);

// `size` bytes, zeroed or left unset, for the pixels of a picture of `picture` pixels.
// Large buffers ask for huge pages where the system has them: a photo-sized bitmap is
// written once right after it is allocated (by a decoder or encoder), and faulting it in
// page by page would cost as much as the decoding.
QByteArray allocateBitmapMemory(qsizetype size, bool zeroed, QSize picture);

// A new image, its pixels unset. Qt gives a null image when the memory is not there or the
// size passes its own limit: that fails here.
QImage newImage(QSize size, QImage::Format format);
inline QImage newImage(int width, int height, QImage::Format format) { return newImage(QSize(width, height), format); }

// The result of a conversion, copy or mirror of an image of `size`: a null result of a
// non-empty image fails. Returns the result.
QImage requireImage(QImage result, QSize size);

}  // namespace pendra
