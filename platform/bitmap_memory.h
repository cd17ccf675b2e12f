#pragma once
// Memory for the pixels of large bitmaps and their files.
#include <QByteArray>

namespace pendra {

// `size` bytes, zeroed or left unset. Large buffers ask for huge pages where the system
// has them: a photo-sized bitmap is written once right after it is allocated (by a decoder
// or encoder), and faulting it in page by page would cost as much as the decoding.
QByteArray allocateBitmapMemory(qsizetype size, bool zeroed);

}  // namespace pendra
