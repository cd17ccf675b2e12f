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

// An area of the image's own pixels as the device pixels that hold it.
QRect devicePixels(const QImage& image, const QRect& area)
{
    const auto ratio = static_cast<int>(image.devicePixelRatio());
    return ratio == 1 ? area : QRect(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
}

// Calls `row(pixels, others, count)` for each row of `area` in both images.
template <typename Row>
void eachRow(QImage& image, const QImage& other, const QRect& area, Row row)
{
    const QRect r = devicePixels(image, area) & image.rect() & other.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        row(reinterpret_cast<uint32_t*>(image.scanLine(y)) + r.left(),
            reinterpret_cast<const uint32_t*>(other.constScanLine(y)) + r.left(), r.width());
}

}  // namespace

QImage LazyImage(const QSize& size, int ratio)
{
    const QSize pixels = size * ratio;
    QImage image;
    if (pixels.isEmpty()) {
        image = QImage(pixels, QImage::Format_RGB32);
    } else {
        const qsizetype bytesPerLine = qsizetype{pixels.width()} * 4;
        const size_t bytes = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(pixels.height());
        void* address =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (address == MAP_FAILED)
            throw PendraError(imageMemoryMessage(pixels.width(), pixels.height()));
        image = QImage(static_cast<uchar*>(address), pixels.width(), pixels.height(), bytesPerLine,
                       QImage::Format_RGB32, unmap, new Mapping{address, bytes});
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void ForgetPixels(QImage& image, const QRect& area, const QRect& kept)
{
    const QRect keptPixels = devicePixels(image, kept);
    givePages(image, devicePixels(image, area), [&](uintptr_t page) { return !holds(image, page, keptPixels); });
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
    givePages(image, devicePixels(image, area) & with.rect(), [&](uintptr_t page) {
        const auto* words = reinterpret_cast<const uint32_t*>(bits + page);
        return std::all_of(words, words + pageSize() / 4, [](uint32_t word) { return word == 0; });
    });
}

}  // namespace pendra
