#pragma once
// The paper kinds of the print layout and their sheet sizes.
#include <QString>
#include <cstdint>

namespace pendra {

enum TPaperKind : uint8_t { pkA3, pkA4, pkB4, pkB5, pkPostcard, pkUser };

struct SheetSize {
    int32_t WidthMm = 0;
    int32_t HeightMm = 0;
    bool operator==(const SheetSize&) const = default;
};

// The portrait size of a standard kind (pkA3 to pkPostcard).
SheetSize PaperSize(TPaperKind kind);

// Whether a sheet of this size can be shown: positive, and its picture at `ppi` within
// the size a label may have.
bool SheetFits(SheetSize sheet, int32_t ppi);
// Why a sheet cannot be shown at `ppi`, in the user's words; empty when it can.
QString SheetProblem(SheetSize sheet, int32_t ppi);

}  // namespace pendra
