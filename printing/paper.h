#pragma once
// The paper kinds of the print layout, its orientations and their sheet sizes.
#include <QString>
#include <cstdint>

namespace pendra {

enum TPaperKind : uint8_t { pkA3, pkA4, pkB4, pkB5, pkPostcard, pkUser };

// The sheet's orientation as the layout file stores it: 0 landscape (横), 1 portrait (縦).
enum TPaperWay : uint8_t { pwHorz = 0, pwVert = 1 };

struct SheetSize {
    int32_t WidthMm = 0;
    int32_t HeightMm = 0;
    bool operator==(const SheetSize&) const = default;
};

// The portrait size of a standard kind (pkA3 to pkPostcard).
SheetSize PaperSize(TPaperKind kind);
// The sheet turned a quarter: width and height exchanged.
inline SheetSize Turned(SheetSize sheet) { return {sheet.HeightMm, sheet.WidthMm}; }
// A standard kind's sheet in an orientation.
inline SheetSize PaperSize(TPaperKind kind, TPaperWay way)
{
    return way == pwVert ? PaperSize(kind) : Turned(PaperSize(kind));
}

// Whether a sheet of this size can be shown: positive, and its picture at `ppi` within
// the size a label may have.
bool SheetFits(SheetSize sheet, int32_t ppi);
// Why a sheet cannot be shown at `ppi`, in the user's words; empty when it can.
QString SheetProblem(SheetSize sheet, int32_t ppi);

}  // namespace pendra
