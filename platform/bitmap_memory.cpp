/*
 * Turns both ways a pixel allocation can fail, an exception from QByteArray and a null QImage,
 * into one PendraError naming the picture's size.
 */
#include "platform/bitmap_memory.h"

#include "platform/error.h"

#include <cstdint>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace pendra {

QString imageMemoryMessage(int width, int height)
{
    return QStringLiteral("%1 × %2 ピクセルの画像を作れません: メモリが足りません。").arg(width).arg(height);
}

QByteArray allocateBitmapMemory(qsizetype size, bool zeroed, QSize picture)
{
    QByteArray bytes;
    try {
        bytes = QByteArray(size, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        throw PendraError(imageMemoryMessage(picture.width(), picture.height()));
    }
#ifdef __linux__
    // Only whole 2 MiB pages inside the buffer are advised, so the start rounds up and the end
    // down: 3 MiB starting at 1 MiB gives 2 to 4 MiB.
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t last = (begin + static_cast<uintptr_t>(size)) & ~(kHuge - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    // Zeroing waits until after the advice because these writes are the first to touch the pages.
    if (zeroed)
        std::memset(bytes.data(), 0, static_cast<size_t>(size));
    return bytes;
}

QImage newImage(QSize size, QImage::Format format) { return requireImage(QImage(size, format), size); }

QImage requireImage(QImage result, QSize size)
{
    if (result.isNull() && !size.isEmpty())
        throw PendraError(imageMemoryMessage(size.width(), size.height()));
    return result;
}

}  // namespace pendra
