/*
 * Gives the standard sheet sizes and explains in a message why a size cannot be shown.
 */
#include "printing/paper.h"

#include "document/label_limits.h"

#include <array>

namespace pendra {

SheetSize PaperSize(TPaperKind kind)
{
    // Indexed by TPaperKind, so the order must follow the enum. pkUser is 5, just past the end,
    // and gets 0 × 0.
    static constexpr std::array<SheetSize, 5> sizes = {{{297, 420}, {210, 297}, {257, 364}, {182, 257}, {100, 148}}};
    return kind < sizes.size() ? sizes[kind] : SheetSize{};
}

bool SheetFits(SheetSize sheet, int32_t ppi) { return LabelFitsMm(sheet.WidthMm, sheet.HeightMm, ppi); }

QString SheetProblem(SheetSize sheet, int32_t ppi)
{
    // Tested first so that a zero or negative side is not reported as too large.
    if (sheet.WidthMm <= 0 || sheet.HeightMm <= 0)
        return QStringLiteral("%1 × %2 mm の用紙は幅か高さが 0 mm 以下です。").arg(sheet.WidthMm).arg(sheet.HeightMm);
    if (!SheetFits(sheet, ppi))
        return QStringLiteral("%1 × %2 mm の用紙は大きすぎて表示できません。").arg(sheet.WidthMm).arg(sheet.HeightMm);
    return {};
}

}  // namespace pendra
