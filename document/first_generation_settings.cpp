/*
 * Turns the print position presets of an old settings file into layout files, first in memory and
 * then on disk. The bytes are accepted by their length and read into presets; each preset's name
 * is decoded and made into a usable, unique file name, and its two rectangles become two
 * placements behind a layout header. Reading and naming finish before the separate writing step is
 * handed the list, so input that cannot be read fails before a file is touched.
 */
#include "document/first_generation_settings.h"

#include "document/label_document.h"
#include "document/layout_records.h"
#include "document/settings_file.h"
#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/sjis.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace pendra {

namespace {

// Room for a length byte and the 255 bytes it can count.
constexpr int kMostNameBytes = 256;
// A new placement's hole: 140 pixels at 96 pixels per inch, in whole millimetres.
constexpr int32_t kFreshInnerMm = 37;

PresetRect readRect(ByteReader& in, const char* what)
{
    PresetRect r;
    r.Left = in.readInt32(what);
    r.Top = in.readInt32(what);
    r.Right = in.readInt32(what);
    r.Bottom = in.readInt32(what);
    return r;
}

// The longest file name a folder takes, in bytes, with the layout's extension.
constexpr qsizetype kMostFileNameBytes = 255;

// The length is measured in encoded bytes with the extension, not in characters: 251 ASCII letters
// and ".vpf" make 255 and pass, 252 do not.
bool plainFileName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")) ||
        name.contains(QChar::ReplacementCharacter) ||
        QFile::encodeName(name + QStringLiteral(".vpf")).size() > kMostFileNameBytes)
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// The placement of a label of `r` as a new, empty placement holds it.
void writeEmptyPlacement(ByteWriter& out, const PresetRect& r)
{
    // This document serves only to carry the values to WritePlacementRecord and is dropped
    // afterwards.
    LabelDocument label;
    label.Kind = lkRect;
    // Subtracted in 64 bits because the edges come from the file and their difference can exceed
    // 32 bits; a tenth of it fits again. Division drops the rest: 105 to 1014 is 909 tenths, so 90
    // mm.
    label.LabelWidthMm = static_cast<int32_t>((int64_t{r.Right} - r.Left) / 10);
    label.LabelHeightMm = static_cast<int32_t>((int64_t{r.Bottom} - r.Top) / 10);
    label.InnerDiameterMm = kFreshInnerMm;
    label.BackFill = bfNone;
    label.BackColor1 = 0;
    label.BackColor2 = 0;
    WritePlacementRecord(out, label, PlacementPosition{r.Left / 10, r.Top / 10, false});
}

}  // namespace

bool IsFirstGenerationSettings(const QByteArray& bytes) { return bytes.size() > kSettingsFileSize; }

std::array<FirstGenerationPreset, 5> ReadFirstGenerationSettings(const QByteArray& bytes)
{
    if (!IsFirstGenerationSettings(bytes))
        throw PendraError(QStringLiteral("このファイルは \"Pendra ver1.x\" の設定ファイルではありません。"));
    ByteReader in(bytes);
    in.skip(20 + 128, "設定ファイルの先頭");
    std::array<FirstGenerationPreset, 5> presets;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        FirstGenerationPreset& p = presets[i];
        // Taken before the length is read, so that the error message points at the length field
        // itself.
        const std::size_t at = in.absoluteOffset();
        const int32_t n = in.readInt32("印刷位置の名前の長さ");
        if (n < 0 || n > kMostNameBytes)
            throw PendraError(QStringLiteral("印刷位置 %1 の名前の長さ %2 バイトは不正です (オフセット %3、最大 %4 バイト)。")
                                  .arg(i + 1)
                                  .arg(n)
                                  .arg(at)
                                  .arg(kMostNameBytes));
        // The name area gets its own reader, so the main one stands behind all n bytes whatever
        // the length byte says. With n = 21, a length byte of 30 gives the 20 bytes present, and
        // one of 5 gives five and ignores the rest. An area of zero bytes has no length byte, and
        // the name stays empty.
        ByteReader name = in.readBlock(static_cast<std::size_t>(n), "印刷位置の名前");
        if (n > 0) {
            const uint8_t length = name.readUInt8("印刷位置の名前");
            p.Name = name.readString(std::min<std::size_t>(length, name.remaining()), "印刷位置の名前");
        }
        p.Upper = readRect(in, "上のラベルの位置");
        in.skip(16, "印刷位置");
        p.Lower = readRect(in, "下のラベルの位置");
        in.skip(16, "印刷位置");
    }
    return presets;
}

std::vector<ImportedLayout> ImportFirstGenerationSettings(const QByteArray& bytes)
{
    std::vector<ImportedLayout> layouts;
    int number = 0;
    // Holds the list by reference, so each call sees the layouts added by earlier rounds.
    const auto taken = [&](const QString& fileName) {
        // Compared as a folder that ignores case would: two of them must not be one file.
        return std::any_of(layouts.begin(), layouts.end(), [&](const ImportedLayout& l) {
            return l.FileName.compare(fileName, Qt::CaseInsensitive) == 0;
        });
    };
    for (const FirstGenerationPreset& preset : ReadFirstGenerationSettings(bytes)) {
        // Counts every preset, also those with a usable name: the third one falls back to "User3"
        // even if it is the first to need it.
        ++number;
        QString name = sjisToUnicode(preset.Name);
        if (!plainFileName(name))
            name = QStringLiteral("User%1").arg(number);
        // A name given twice: the later one takes a number in brackets, the first free one.
        const QString base = name;
        // Each try starts again from the base, giving "Disc(2)" and then "Disc(3)", not
        // "Disc(2)(3)". The loop ends because k makes a new name each time and at most four
        // layouts are there before.
        for (int k = 2; taken(name + QStringLiteral(".vpf")); ++k) {
            name = QStringLiteral("%1(%2)").arg(base).arg(k);
            // The brackets can push a name over the length limit: 250 bytes fit with the
            // extension, but 253 do not. The replacement name goes through the same test for
            // duplicates.
            if (!plainFileName(name))
                name = QStringLiteral("User%1(%2)").arg(number).arg(k);
        }
        ByteWriter out;
        WriteLayoutHeader(out, LayoutHeader{1, 1, 210, 297, 1});
        writeEmptyPlacement(out, preset.Upper);
        writeEmptyPlacement(out, preset.Lower);
        layouts.push_back(ImportedLayout{name + QStringLiteral(".vpf"), out.take()});
    }
    return layouts;
}

void WriteImportedLayouts(const std::vector<ImportedLayout>& layouts, const QString& folder)
{
    const QDir dir(folder);
    std::vector<std::pair<QString, QByteArray>> files;
    for (const ImportedLayout& layout : layouts)
        files.emplace_back(dir.filePath(layout.FileName), layout.Bytes);
    // One call takes the whole set; writing file by file could leave earlier layouts behind when a
    // later one fails.
    writeFilesAtomically(files);
}

}  // namespace pendra
