/*
 * Checks a label's sizes and returns the first problem found as a message, or an empty string.
 */
#include "document/label_limits.h"

#include "raster/raster.h"

namespace pendra {

QString LabelSizeProblem(int32_t widthMm, int32_t heightMm, int32_t innerMm, int32_t ppi, bool unusedAllowed)
{
    if (innerMm < 0)
        return QStringLiteral("ラベルの内径 %1 mm は負の値です。").arg(innerMm);
    if (unusedAllowed && (widthMm == 0 || heightMm == 0) && widthMm >= 0 && heightMm >= 0)
        return {};
    if (widthMm <= 0 || heightMm <= 0)
        return QStringLiteral("%1 × %2 mm のラベルは幅か高さが 0 mm 以下です。").arg(widthMm).arg(heightMm);
    const auto px = [ppi](int32_t mm) { return MmToPixel(ppi, static_cast<float>(mm)); };
    // LabelFitsMm goes first because it works in floating point; when it fails, || skips px(),
    // whose int32 result could not hold the pixels of a huge width or height.
    if (!LabelFitsMm(widthMm, heightMm, ppi) || !LabelFits(px(widthMm), px(heightMm), px(innerMm)))
        return QStringLiteral("%1 × %2 mm のラベルは大きすぎて表示できません。").arg(widthMm).arg(heightMm);
    return {};
}

}  // namespace pendra
