#include "render/lazy_image.h"

#include <sys/mman.h>
#include <unistd.h>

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

// Gives back the whole pages within bytes [from, to) for which `give(page)` holds.
template <typename Give>
void givePages(uchar* from, uchar* to, Give give)
{
    const uintptr_t page = pageSize();
    for (uintptr_t start = (reinterpret_cast<uintptr_t>(from) + page - 1) / page * page;
         start + page <= reinterpret_cast<uintptr_t>(to); start += page)
        if (give(reinterpret_cast<const uint32_t*>(start)))
            madvise(reinterpret_cast<void*>(start), page, MADV_DONTNEED);
}

// The stretches of memory that hold `area`: one for whole rows, else one a row.
template <typename Stretch>
void eachStretch(QImage& image, const QRect& area, Stretch stretch)
{
    const QRect r = area & image.rect();
    if (r.isEmpty())
        return;
    uchar* first = image.scanLine(r.top()) + qsizetype{r.left()} * 4;
    if (r.width() == image.width()) {
        stretch(first, first + image.bytesPerLine() * r.height());
        return;
    }
    for (int y = 0; y < r.height(); ++y) {
        uchar* row = first + image.bytesPerLine() * y;
        stretch(row, row + qsizetype{r.width()} * 4);
    }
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
        return QImage();
    return QImage(static_cast<uchar*>(address), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, unmap,
                  new Mapping{address, bytes});
}

void ForgetPixels(QImage& image, const QRect& area)
{
    eachStretch(image, area, [](uchar* from, uchar* to) { givePages(from, to, [](const uint32_t*) { return true; }); });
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
    // Only the pages that hold nothing: marks drawn there stay.
    eachStretch(image, area & with.rect(), [](uchar* from, uchar* to) {
        givePages(from, to, [](const uint32_t* words) {
            for (uintptr_t i = 0; i < pageSize() / 4; ++i)
                if (words[i] != 0)
                    return false;
            return true;
        });
    });
}

}  // namespace pendra
