/*
 * Keeps a running total of the pixels one read asks for and throws once it passes kMostReadPixels.
 * The public calls turn a shape, picture or label into an area and hand it to charge.
 */
#include "document/pixel_budget.h"

#include "document/items.h"
#include "document/label_limits.h"
#include "platform/error.h"
#include "platform/picture.h"

#include <algorithm>

namespace pendra {

namespace {

// Widened before the multiplication, so two large int32 sides cannot overflow; a negative side
// counts as 0.
int64_t area(int32_t width, int32_t height) { return int64_t{std::max(0, width)} * std::max(0, height); }

}  // namespace

void PixelBudget::chargeShape(const TShapeItem& item)
{
    const int64_t pixels = area(item.Width, item.Height);
    if (pixels > kMostShapePixels)
        throw PendraError(QStringLiteral("図形が大きすぎます（%1 × %2）。").arg(item.Width).arg(item.Height));
    charge(pixels);
}

void PixelBudget::chargePicture(const Picture& picture)
{
    if (!picture.isEmpty() && picture.className() != "TMetafile")
        charge(area(picture.width(), picture.height()));
}

void PixelBudget::chargeLabel(int32_t widthPx, int32_t heightPx)
{
    labels_ = true;
    charge(area(widthPx, heightPx));
}

void PixelBudget::charge(int64_t pixels)
{
    // Capped at one over the limit, which still fails but keeps the sum from overflowing.
    used_ += std::min(pixels, kMostReadPixels + 1);
    if (used_ > kMostReadPixels)
        throw PendraError(labels_ ? QStringLiteral("ラベルと図形と画像の大きさの合計が大きすぎます。")
                                  : QStringLiteral("図形と画像の大きさの合計が大きすぎます。"));
}

}  // namespace pendra
