/*
 * Looks up standard sheet sizes by paper kind and holds sheets to the limits set for labels.
 */
#include "printing/paper.h"

#include "document/label_limits.h"

#include <array>

namespace pendra {

SheetSize PaperSize(TPaperKind kind)
{
    // Indexed by TPaperKind, so the order must follow the enum. pkUser is 5, past the end, and
    // gives 0 × 0.
    static constexpr std::array<SheetSize, 5> sizes = {{{297, 420}, {210, 297}, {257, 364}, {182, 257}, {100, 148}}};
    return kind < sizes.size() ? sizes[kind] : SheetSize{};
}

bool SheetFits(SheetSize sheet, int32_t ppi) { return LabelFitsMm(sheet.WidthMm, sheet.HeightMm, ppi); }

}  // namespace pendra
