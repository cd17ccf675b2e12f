#include "render/lazy_image.h"

#include "platform/bitmap_memory.h"
#include "platform/error.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pendra {

namespace {

struct Mapping {
    void* address;
    size_t bytes;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->bytes);
    delete mapping;
}

uintptr_t pageSize()
{
    static const auto size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// Gives back each page of `image` that holds pixels of `area` and for which `give(page)`
// holds, once. A page holds parts of several rows; only pages wholly within the image are
// given back, so that no memory beyond it is touched.
template <typename Give>
void givePages(QImage& image, const QRect& area, Give give)
{
    const QRect r = area & image.rect();
    if (r.isEmpty())
        return;
    const uintptr_t page = pageSize();
    const auto bits = reinterpret_cast<uintptr_t>(image.bits());
    const uintptr_t first = (bits + page - 1) / page * page;
    const uintptr_t end = bits + static_cast<uintptr_t>(image.sizeInBytes());
    // Runs of pages together: each call makes every thread's view of memory current.
    uintptr_t run = 0, runEnd = 0;
    auto flush = [&] {
        if (runEnd > run)
            madvise(reinterpret_cast<void*>(run), runEnd - run, MADV_DONTNEED);
        run = runEnd = 0;
    };
    uintptr_t last = 0;  // the last page looked at, plus one page
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uintptr_t from = bits + static_cast<uintptr_t>(image.bytesPerLine()) * y + uintptr_t(r.left()) * 4;
        const uintptr_t to = from + uintptr_t(r.width()) * 4;
        for (uintptr_t start = std::max({from / page * page, first, last}); start < to && start + page <= end;
             start += page) {
            if (give(start - bits)) {
                if (start != runEnd)
                    flush();
                if (runEnd == 0)
                    run = start;
                runEnd = start + page;
            }
            last = start + page;
        }
    }
    flush();
}

// Whether the page at byte `offset` of `image` holds a pixel of `area`.
bool holds(const QImage& image, uintptr_t offset, const QRect& area)
{
    if (area.isEmpty())
        return false;
    const auto line = static_cast<uintptr_t>(image.bytesPerLine());
    const uintptr_t end = offset + pageSize();
    for (uintptr_t y = offset / line; y * line < end; ++y) {
        if (y < uintptr_t(std::max(area.top(), 0)) || y > uintptr_t(area.bottom()))
            continue;
        const uintptr_t from = std::max(offset, y * line) - y * line;
        const uintptr_t to = std::min(end, (y + 1) * line) - y * line;
        if (from / 4 <= uintptr_t(area.right()) && (to - 1) / 4 >= uintptr_t(std::max(area.left(), 0)))
            return true;
    }
    return false;
}

// Calls `row(pixels, others, count)` for each row of `area` in both images.
template <typename Row>
void eachRow(QImage& image, const QImage& other, const QRect& area, Row row)
{
    const QRect r = area & image.rect() & other.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        row(reinterpret_cast<uint32_t*>(image.scanLine(y)) + r.left(),
            reinterpret_cast<const uint32_t*>(other.constScanLine(y)) + r.left(), r.width());
}

}  // namespace

QImage LazyImage(const QSize& size)
{
    if (size.isEmpty())
        return QImage(size, QImage::Format_RGB32);
    const qsizetype bytesPerLine = qsizetype{size.width()} * 4;
    const size_t bytes = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(size.height());
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (address == MAP_FAILED)
        throw PendraError(imageMemoryMessage(size.width(), size.height()));
    return QImage(static_cast<uchar*>(address), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, unmap,
                  new Mapping{address, bytes});
}

void ForgetPixels(QImage& image, const QRect& area, const QRect& kept)
{
    givePages(image, area, [&](uintptr_t page) { return !holds(image, page, kept); });
}

void CopyPixels(const QImage& from, QImage& to, const QRect& area)
{
    eachRow(to, from, area, [](uint32_t* pixels, const uint32_t* source, int count) {
        std::memcpy(pixels, source, static_cast<size_t>(count) * 4);
    });
}

void XorPixels(QImage& image, const QImage& with, const QRect& area, bool shown)
{
    const uint32_t alpha = shown ? 0xFF000000u : 0;
    eachRow(image, with, area, [&](uint32_t* pixels, const uint32_t* other, int count) {
        for (int x = 0; x < count; ++x)
            pixels[x] = ((pixels[x] ^ other[x]) & 0x00FFFFFFu) | alpha;
    });
    if (shown)
        return;
    // Only the pages that hold nothing: marks drawn there stay, and a pixel drawn is opaque.
    const uchar* bits = image.constBits();
    givePages(image, area & with.rect(), [&](uintptr_t page) {
        const auto* words = reinterpret_cast<const uint32_t*>(bits + page);
        return std::all_of(words, words + pageSize() / 4, [](uint32_t word) { return word == 0; });
    });
}

}  // namespace pendra
