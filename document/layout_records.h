#pragma once
// The byte layout of the print layout file (".vpf"): a 14-byte header with the sheet, then
// one record per placement holding a full copy of its label (kind, sizes, items,
// background; no layer names) and its position on the sheet. No signature, no version.
#include "document/label_document.h"
#include "platform/bytes.h"

#include <cstdint>

namespace pendra {

class PixelBudget;

struct LayoutHeader {
    uint8_t PaperKind = 1;    // 0 A3, 1 A4, 2 B4, 3 B5, 4 postcard, 5 user size
    uint8_t Orientation = 1;  // 1 portrait, 0 landscape
    int32_t SheetWidthMm = 210;
    int32_t SheetHeightMm = 297;
    int32_t LastIndex = -1;  // the number of placements minus 1
};

constexpr int kLayoutHeaderSize = 14;

void WriteLayoutHeader(ByteWriter& out, const LayoutHeader& header);
LayoutHeader ReadLayoutHeader(ByteReader& in);

// What a placement record holds besides the label.
struct PlacementPosition {
    int32_t TrueLeft = 0;  // mm from the sheet's left edge
    int32_t TrueTop = 0;   // mm from the sheet's top edge
    bool PntFlg = false;   // the placement holds a loaded label
};

void WritePlacementRecord(ByteWriter& out, const LabelDocument& label, const PlacementPosition& position);
// Reads the label's kind, millimetre sizes (with their pixels at `ppi`), items and
// background into `label`, which must be empty; layer indexes are kept as they are, as
// a placement has no layers. The label's rendering at `ppi`, its shapes and its pictures
// are charged to `budget`, the rendering first. Fails with a PendraError.
PlacementPosition ReadPlacementRecord(ByteReader& in, LabelDocument& label, int ppi, PixelBudget& budget);

// The message for a file whose extension is not the layout file's.
QString notLayoutFileMessage();

}  // namespace pendra
