/*
 * The tests fix the packed little-endian layout of the editor settings, and check the rules for
 * files that are too short, too long or absent. Most of them take their input from
 * changedSettings, encode it, then look at single byte offsets or decode it into a fresh
 * EditorSettings, so a field that was not read shows up as its default. The last test runs the
 * command line tool on a cut file and reads its JSON, which ties the printed fields to the same
 * layout.
 */
#include "document/settings_file.h"
#include "platform/error.h"
#include "test_support.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pendra;

namespace {

// Reads four bytes, lowest first: the loop starts at the highest address so that the byte at
// offset ends in the low bits. Bytes 78 00 00 00 (hex) give 120. The cast matters because a plain
// char may be signed, and its sign bits would flood the upper bytes. The caller must leave four
// bytes from offset on.
uint32_t int32At(const QByteArray& b, int offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[offset + i]);
    return v;
}

EditorSettings changedSettings()
{
    // Fields not set here keep their defaults, so the layout test sees changed and default values
    // side by side.
    EditorSettings s;
    s.WindowWidth = 1024;
    s.WindowTop = -20;
    s.PixelsPerInch = 120;
    s.ReturnToSelect = true;
    s.SavePaletteOnExit = false;
    s.PaletteStyle = 6;
    s.UndoDepth = 0;
    s.ToolPaletteAlign = 3;
    s.ShowGridAtStart = false;
    s.GridHeightMm = 7;
    s.VertRulerNumberColor = 0x123456;
    s.StartLabelKind = 2;
    s.StartInnerMm = 21;
    s.StartBackgroundFill = 5;
    // With the top bit set, this colour shows whether the whole 32-bit value survives the trip.
    s.StartColor2 = static_cast<Color>(0x8000000F);
    return s;
}

}  // namespace

TEST(SettingsFile, LayoutIsHundredBytesWithReservedZeroes)
{
    const QByteArray b = encodeSettings(changedSettings());
    ASSERT_EQ(b.size(), 100);
    EXPECT_EQ(b.left(9), QByteArray(9, '\0'));
    // Fields follow each other without padding. One-byte fields at 29 to 31 put later four-byte
    // fields at offsets such as 42 and 50, which are not multiples of four.
    EXPECT_EQ(int32At(b, 9), 1024u);
    EXPECT_EQ(int32At(b, 21), static_cast<uint32_t>(-20));
    EXPECT_EQ(int32At(b, 25), 120u);
    EXPECT_EQ(b[29], 1);
    EXPECT_EQ(b[30], 0);
    EXPECT_EQ(b[31], 6);
    EXPECT_EQ(int32At(b, 36), 0xD0EAE9u);
    EXPECT_EQ(b[40], 3);
    EXPECT_EQ(int32At(b, 42), 0x80u);
    EXPECT_EQ(int32At(b, 50), 7u);
    EXPECT_EQ(int32At(b, 54), 0x80000005u);
    EXPECT_EQ(int32At(b, 62), 0x80000012u);
    EXPECT_EQ(int32At(b, 74), 0x123456u);
    EXPECT_EQ(b[78], 2);
    EXPECT_EQ(int32At(b, 87), 21u);
    EXPECT_EQ(b[91], 5);
    EXPECT_EQ(int32At(b, 92), 0xFFFFFFu);
    EXPECT_EQ(int32At(b, 96), 0x8000000Fu);

    EditorSettings back;
    decodeSettings(b, back);
    EXPECT_EQ(back, changedSettings());
}

TEST(SettingsFile, ShortFileSuppliesOnlyTheFieldsItHolds)
{
    QByteArray b = encodeSettings(changedSettings());
    // Cut inside the grid height: the fields before it are read, it and all after keep defaults.
    EditorSettings s;
    // The grid height starts at offset 50, so 52 bytes hold two of its four. The half value is
    // dropped, and the field stays at 5 instead of 7.
    decodeSettings(b.left(52), s);
    EXPECT_EQ(s.GridWidthMm, 5);
    EXPECT_EQ(s.ShowGridAtStart, false);
    EXPECT_EQ(s.UndoDepth, 0);
    EXPECT_EQ(s.GridHeightMm, 5);
    EXPECT_EQ(s.StartLabelKind, 1);
    EXPECT_EQ(s.StartColor2, clWhite);

    EditorSettings empty;
    decodeSettings(QByteArray(), empty);
    EXPECT_EQ(empty, EditorSettings());

    // Bytes past the layout are ignored; the reserved bytes are not read.
    QByteArray longer = b;
    // The replacement has the same length as the bytes it replaces, so the fields from offset 9 on
    // do not move.
    longer.replace(0, 9, QByteArray(9, '\x7f'));
    longer.append(QByteArray(50, '\x55'));
    EditorSettings l;
    decodeSettings(longer, l);
    EXPECT_EQ(l, changedSettings());
}

TEST(SettingsFile, PixelsPerInchRule)
{
    // Zero gives the third argument, other values below 36 (negative ones too) give the first, and
    // from 36 up the file's value stands. The pair 35 and 36 marks the border.
    struct Case { int32_t fileValue, expected; } cases[] = {
        {0, 144}, {20, 96}, {1, 96}, {35, 96}, {-96, 96}, {36, 36}, {120, 120},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acceptPixelsPerInch(96, c.fileValue, 144), c.expected) << c.fileValue;
}

TEST(SettingsFile, ReadAndWriteFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pendra.opt"));
    EditorSettings s;
    // A missing file is reported by the result, not by an exception, and leaves the settings
    // untouched.
    EXPECT_FALSE(readSettingsFile(path, s));
    EXPECT_EQ(s, EditorSettings());

    writeSettingsFile(path, changedSettings());
    EXPECT_EQ(QFileInfo(path).size(), 100);
    EXPECT_TRUE(readSettingsFile(path, s));
    EXPECT_EQ(s, changedSettings());

    // Writing does throw: the parent folder does not exist and is not created.
    EXPECT_THROW(writeSettingsFile(dir.filePath(QStringLiteral("missing/pendra.opt")), s), PendraError);
}

TEST(SettingsFile, ToolPrintsTheFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.opt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Bytes 0 to 30 end with SavePaletteOnExit, so PaletteStyle at offset 31 is the first field
    // the file lacks.
    f.write(encodeSettings(changedSettings()).left(31));
    // Closing flushes the buffered bytes before the other process opens the file.
    f.close();

    QProcess p;
    p.start(test::toolPath(), {QStringLiteral("info"), path});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(o[QStringLiteral("FileSize")].toInt(), 31);
    EXPECT_EQ(o[QStringLiteral("WindowWidth")].toInt(), 1024);
    EXPECT_EQ(o[QStringLiteral("PixelsPerInch")].toInt(), 120);
    EXPECT_EQ(o[QStringLiteral("ReturnToSelect")], QJsonValue(true));
    EXPECT_EQ(o[QStringLiteral("SavePaletteOnExit")], QJsonValue(false));
    // Past the end of the short file: the defaults.
    EXPECT_EQ(o[QStringLiteral("PaletteStyle")].toInt(), 0);
    EXPECT_EQ(o[QStringLiteral("ShowGridAtStart")], QJsonValue(true));
    // The tool prints colours as signed numbers, so 0x80000005 appears as -2147483643 and the
    // expected value needs the cast.
    EXPECT_EQ(o[QStringLiteral("HorzRulerColor")].toInteger(), static_cast<int32_t>(0x80000005));
    EXPECT_EQ(o[QStringLiteral("StartColor2")].toInteger(), 0xFFFFFF);
    // Both lists are sorted, so the order of the keys is free, but a missing or an extra key
    // fails.
    QStringList keys = o.keys();
    keys.sort();
    QStringList expected = QStringLiteral(
        "WindowWidth WindowHeight WindowLeft WindowTop PixelsPerInch ReturnToSelect SavePaletteOnExit PaletteStyle "
        "UndoDepth WorkspaceColor ToolPaletteAlign ShowGridAtStart GridColor GridWidthMm GridHeightMm HorzRulerColor "
        "HorzRulerLineColor HorzRulerNumberColor VertRulerColor VertRulerLineColor VertRulerNumberColor StartLabelKind "
        "StartWidthMm StartHeightMm StartInnerMm StartBackgroundFill StartColor1 StartColor2 FileSize").split(u' ');
    expected.sort();
    EXPECT_EQ(keys, expected);
}
