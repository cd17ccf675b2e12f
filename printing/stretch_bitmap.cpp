/*
 * Stretches a bitmap onto a canvas under a temporary clip, and splits a bitmap with a transparent
 * colour into the mask and picture for two such prints.
 */
#include "printing/stretch_bitmap.h"

#include "platform/bitmap_memory.h"
#include "render/clip_scope.h"

namespace pendra {

void StretchBitmapClipped(Canvas& canvas, int x1, int y1, int x2, int y2, const QImage& bitmap, uint8_t clipKind,
                          CopyMode mode)
{
    const QRect box = normalizedBox(x1, y1, x2, y2);
    std::optional<Region> outline;
    if (clipKind == dsEllipse || clipKind == dsRound)
        outline = OutlineRegion(canvas, static_cast<TDrawStyle>(clipKind), box.left(), box.top(), box.width(),
                                box.height());
    // Whether there was a clip is kept apart from its region, so that a canvas without one gets
    // none back.
    const bool hadClip = canvas.hasClip();
    const Region previous = canvas.clipRegion();
    if (outline)
        canvas.combineClipRegion(*outline, ClipCombine::And);
    canvas.stretchImage(x1, y1, x2, y2, bitmap, mode);
    if (outline)
        canvas.selectClipRegion(hadClip ? &previous : nullptr);
}

MaskedBitmap MaskBitmap(const QImage& bitmap, Color key)
{
    // The top byte is set here and in the comparison below, so that only red, green and blue
    // decide a match.
    const QRgb keyRgb = toQColor(key).rgb() | 0xFF000000u;
    MaskedBitmap out{newImage(bitmap.size(), QImage::Format_RGB32),
                     requireImage(bitmap.convertToFormat(QImage::Format_RGB32), bitmap.size())};
    for (int y = 0; y < out.picture.height(); ++y) {
        auto* mask = reinterpret_cast<QRgb*>(out.mask.scanLine(y));
        // Writable scanLine detaches shared pixels, so the caller's bitmap stays unchanged even if
        // the conversion had nothing to convert.
        auto* picture = reinterpret_cast<QRgb*>(out.picture.scanLine(y));
        for (int x = 0; x < out.picture.width(); ++x) {
            const bool transparent = (picture[x] | 0xFF000000u) == keyRgb;
            mask[x] = transparent ? 0xFFFFFFFFu : 0xFF000000u;
            if (transparent)
                picture[x] = 0xFF000000u;
        }
    }
    return out;
}

}  // namespace pendra
