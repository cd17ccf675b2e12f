#pragma once
// The easy print presets file beside the executable: five presets of five text lines each
// (a name, then the upper label's distances from the sheet's left and top edges and the
// lower label's, in whole millimetres as decimal text), CP932, lines ended by CR LF.
// Widget-free, so that the batch tool and the fuzzer read it too.
#include <QByteArray>
#include <QString>
#include <array>
#include <string>

namespace pendra {

constexpr int kPresetCount = 5;
constexpr int kLinesPerPreset = 5;
constexpr int kPresetLineCount = kPresetCount * kLinesPerPreset;
// No line the dialog writes comes near it; a longer one is damage.
constexpr qsizetype kMostPresetLineBytes = 1024;

// Preset p (0-based) holds lines 5p to 5p + 4. The lines are kept as text, as the file has
// them: a distance that is no number is refused only where it is used.
using PresetLines = std::array<std::string, kPresetLineCount>;

// For each n from 1 to 5: "User" n, "8", "23", "80", "151".
PresetLines DefaultPresets();

// The first 25 lines of the bytes, each ended by CR LF, CR or LF (the last one may have no
// end); what follows them is ignored. Fewer lines, or a line longer than
// kMostPresetLineBytes, fail with a PendraError that says so.
PresetLines readPresets(const QByteArray& bytes);
QByteArray writePresets(const PresetLines& lines);

// Reads the file at `path`; fails with a PendraError, of kind FileNotFound when it does
// not exist.
PresetLines loadPresetsFile(const QString& path);
// Writes through a temporary file renamed over `path`, so a failed write keeps the old file.
void savePresetsFile(const QString& path, const PresetLines& lines);

}  // namespace pendra
