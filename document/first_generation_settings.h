#pragma once
// The first-generation settings file (".opt", like the editor's own settings file): only
// its five print position presets are read, and the import turns each into a layout file
// of an A4 portrait sheet with two empty placements, the upper and the lower label.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pendra {

// A label's rectangle in tenths of a millimetre.
struct PresetRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

struct FirstGenerationPreset {
    std::string Name;  // CP932, as stored
    PresetRect Upper;
    PresetRect Lower;
};

// The most bytes the presets can take: the reader needs no more of a file.
constexpr int kMostFirstGenerationSettingsBytes = 148 + 5 * (4 + 256 + 64);

// The editor's settings file is never longer than 100 bytes; a first-generation file needs
// more than that for its five presets alone.
bool IsFirstGenerationSettings(const QByteArray& bytes);

// The five presets in file order. The editor's settings file, a name area of a negative length or of more than 256
// bytes, and a file that ends before the fifth preset, fail with a PendraError. A name's
// length byte beyond its area gives the area's bytes.
std::array<FirstGenerationPreset, 5> ReadFirstGenerationSettings(const QByteArray& bytes);

struct ImportedLayout {
    QString FileName;  // the preset's name and ".vpf"
    QByteArray Bytes;  // the layout file
};

// The layouts of the five presets, named after them: a name that is empty, too long for a
// file name, or that could name a file outside the folder or is not a plain text (a "/",
// "..", a control character, bytes that are no CP932), becomes "User" with the preset's
// number. A name that an earlier preset has (whatever the case of its letters) takes the
// first free number in brackets: "Disc(2)". Fails as the reader.
std::vector<ImportedLayout> ImportFirstGenerationSettings(const QByteArray& bytes);

// Writes all layouts into `folder` or none, each replacing a file of its name; a symbolic
// link of that name is replaced, never written through. Fails with a PendraError naming the
// first that cannot be written, the folder left as it was.
void WriteImportedLayouts(const std::vector<ImportedLayout>& layouts, const QString& folder);

}  // namespace pendra
