/*
 * Allocates a pixel buffer and, on Linux, requests huge pages before filling it.
 */
#include "platform/bitmap_memory.h"

#include <cstdint>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace pendra {

QByteArray allocateBitmapMemory(qsizetype size, bool zeroed)
{
    QByteArray bytes(size, Qt::Uninitialized);
#ifdef __linux__
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<uintptr_t>(bytes.data());
    // Only whole 2 MiB pages inside the buffer are advised: 4 MiB starting at 1 MiB gives first =
    // 2 MiB and last = 4 MiB.
    const uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t last = (begin + static_cast<uintptr_t>(size)) & ~(kHuge - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    if (zeroed)
        std::memset(bytes.data(), 0, static_cast<size_t>(size));
    return bytes;
}

}  // namespace pendra
