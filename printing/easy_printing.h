#pragma once
// Easy print: the editor's CD label printed on one page at the upper position of the
// sheet, the lower one or both, at the distances of one of the five presets.
#include "document/easy_print_presets.h"
#include "printing/paper.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

namespace pendra {

class Canvas;
class LabelDocument;
class Printer;
struct PrintGeometry;

// The parts of the sheet printed, as the dialog's radio group lists them: "上のみ",
// "下のみ", "上下共".
enum class EasyPrintOption : uint8_t { Upper, Lower, Both };

// The label's top-left corners, whole millimetres from the sheet's, that preset `preset`
// (0-based) gives for `option`, the upper one first. A preset outside 0 to 4 (none chosen)
// and a distance that is no whole number fail with a PendraError that says so.
std::vector<QPoint> PresetPositions(const PresetLines& presets, int preset, EasyPrintOption option);

// The CD label with its top-left corner `leftMm`, `topMm` from the sheet's: its background
// filled at `ppi` (the resolution of its item coordinates), stretched and clipped to the
// ring, then every item of every layer, shown or hidden. A label without items prints
// nothing.
void PrintCdLabel(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                  int32_t leftMm, int32_t topMm);

// The job of the dialog's OK: the printer's resolution, scale and offsets read now, one page
// called `title` with the label at each position of the preset. A label that is not a CD
// label or cannot be held, a position that is no number and a printer that cannot print
// fail with a PendraError before the job begins; a failing item ends the job with what was
// printed before it, and its error is passed on.
void EasyPrint(Printer& printer, const LabelDocument& label, int32_t ppi, const PresetLines& presets, int preset,
               EasyPrintOption option, const QString& title, SheetSize sheet);

// The message for a label of another kind.
QString notCdLabelMessage();
// The message for a combo text that names no preset.
QString noPresetChosenMessage();

}  // namespace pendra
