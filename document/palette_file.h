#pragma once
// The palette file: the colour palette's cells, grid shape, look and size, beside the
// editor's executable. Widget-free, so that the batch tool and the fuzzer read it too.
//
// Layout (little-endian int32 throughout): cell count n, n colours, Col, Row, Ctl3D
// (boolean in the low byte), Style (ordinal in the low byte), width, height.
#include "platform/color.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace pendra {

// Shape of every cell of the colour palette.
enum TPalStyle : uint8_t { psRect, psEllipse, psDiamond, psTriangleT, psTriangleB, psTriangleL, psTriangleR };
constexpr int kPalStyleCount = 7;

// The 32 colours a new palette starts with.
extern const std::array<Color, 32> DefaultPaletteColors;

struct PaletteFile {
    std::vector<Color> cells;
    int32_t col = 8;
    int32_t row = 4;
    bool ctl3D = true;
    TPalStyle style = psRect;
    int32_t width = 208;
    int32_t height = 108;
};

// Reads palette file bytes. A file shorter than its cell count says, a negative count, a
// grid whose Col × Row differs from the cell count, an unknown style or a size outside
// 0..32767 raises PendraError; bytes after the last field are ignored.
PaletteFile readPaletteFile(const QByteArray& bytes);
QByteArray writePaletteFile(const PaletteFile& palette);

// Reads the file at `path` (PendraError when it cannot be opened or is bad).
PaletteFile loadPaletteFile(const QString& path);
// Writes through a temporary file renamed over `path`, so a failed write keeps the old file.
void savePaletteFile(const QString& path, const PaletteFile& palette);

}  // namespace pendra
