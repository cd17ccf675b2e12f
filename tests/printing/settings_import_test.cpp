// The import of first-generation settings: five presets become five layouts named after
// them, names that could leave the folder are replaced, and bad files write nothing.
#include "document/first_generation_settings.h"
#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "printing/layout_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// The data one preset contributes to a built settings file. Left at its defaults it has an empty
// name area, which the import answers with a name made from the preset's number, so a test sets
// just the fields it is about.
struct Preset {
    QByteArray nameArea;  // the n bytes: a length byte and the characters
    // Left, top, right and bottom in tenths of a millimetre: {80, 230, 1280, 1430} is expected to
    // become a box at 8 mm, 23 mm that is 120 mm wide and high.
    std::array<int32_t, 4> upper{0, 0, 100, 100};
    std::array<int32_t, 4> lower{0, 0, 100, 100};
};

// The size has to fit in one byte: 255 characters is the limit, and 256 would wrap to a length
// byte of 0.
QByteArray named(const QByteArray& name) { return char(name.size()) + name; }

// `firstLength` replaces the length written ahead of the first preset's name while the name bytes
// stay as they are, so the two can disagree. A negative value means the true size, so a negative
// length cannot be written this way.
QByteArray settingsFile(const std::array<Preset, 5>& presets, int32_t firstLength = -1)
{
    ByteWriter out;
    out.writeBytes(QByteArray(148, '\x11'));
    for (const Preset& p : presets) {
        out.writeInt32(&p == &presets[0] && firstLength >= 0 ? firstLength : static_cast<int32_t>(p.nameArea.size()));
        out.writeBytes(p.nameArea);
        for (int32_t v : p.upper)
            out.writeInt32(v);
        // These four values are no coordinates. 7 differs from the coordinates the tests use, so a
        // reader out of step by a field shows up.
        for (int i = 0; i < 4; ++i)
            out.writeInt32(7);
        for (int32_t v : p.lower)
            out.writeInt32(v);
        for (int i = 0; i < 4; ++i)
            out.writeInt32(7);
    }
    return out.take();
}

// Empty means the import accepted the bytes. Exceptions other than PendraError are not caught here
// and fail the calling test.
QString importError(const QByteArray& bytes)
{
    try {
        ImportFirstGenerationSettings(bytes);
    } catch (const PendraError& e) {
        return e.userMessage();
    }
    return {};
}

TEST(SettingsImport, PresetsBecomeA4LayoutsWithTheUpperAndLowerLabel)
{
    std::array<Preset, 5> presets;
    // The lower rectangle is not in whole millimetres, to pin down that fractions are dropped:
    // left 85 gives 8, and the width 1289 - 85 = 1204 gives 120.
    presets[0] = {named(QByteArray::fromStdString(unicodeToSjis(QStringLiteral("ＣＤ上下")))), {80, 230, 1280, 1430},
                  {85, 1480, 1289, 2689}};
    const std::vector<ImportedLayout> layouts = ImportFirstGenerationSettings(settingsFile(presets));
    ASSERT_EQ(layouts.size(), 5u);
    EXPECT_EQ(layouts[0].FileName, QStringLiteral("ＣＤ上下.vpf"));
    // Empty names take the preset's number.
    EXPECT_EQ(layouts[2].FileName, QStringLiteral("User3.vpf"));
    const Layout layout = ReadLayoutFile(layouts[0].Bytes, 96);
    EXPECT_EQ(layout.PaperKind, pkA4);
    EXPECT_EQ(layout.PaperWay, pwVert);
    EXPECT_EQ(layout.Sheet, (SheetSize{210, 297}));
    ASSERT_EQ(layout.Placements.size(), 2u);
    const TPendraBox& upper = *layout.Placements[0];
    EXPECT_EQ(upper.TrueLeft, 8);
    EXPECT_EQ(upper.TrueTop, 23);
    EXPECT_EQ(upper.TrueWidth(), 120);
    EXPECT_EQ(upper.TrueHeight(), 120);
    EXPECT_EQ(upper.TrueSize(), 37);
    EXPECT_EQ(upper.Label().Kind, lkRect);
    EXPECT_FALSE(upper.PntFlg);
    const TPendraBox& lower = *layout.Placements[1];
    EXPECT_EQ(lower.TrueLeft, 8);
    EXPECT_EQ(lower.TrueTop, 148);
    EXPECT_EQ(lower.TrueWidth(), 120);
}

TEST(SettingsImport, NamesThatCouldLeaveTheFolderAreReplacedByTheirNumber)
{
    QTemporaryDir root;
    // The folder lies one level below the root, so a file written to "../escaped" would land in
    // the root, where the last check looks for it.
    const QString folder = root.filePath(QStringLiteral("layouts"));
    ASSERT_TRUE(QDir().mkpath(folder));
    std::array<Preset, 5> presets;
    presets[0].nameArea = named("../escaped");
    presets[1].nameArea = named("a/b");
    // The explicit size keeps the zero byte and what follows it; without it the array would end at
    // "nul".
    presets[2].nameArea = named(QByteArray("nul\0end", 7));
    presets[3].nameArea = named("tab\there");
    // A length byte beyond the name's area gives the area's bytes: "..".
    presets[4].nameArea = QByteArray("\x09..", 3);
    const std::vector<ImportedLayout> layouts = ImportFirstGenerationSettings(settingsFile(presets));
    WriteImportedLayouts(layouts, folder);
    const QStringList written = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, (QStringList{"User1.vpf", "User2.vpf", "User3.vpf", "User4.vpf", "User5.vpf"}));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList());
}

class SettingsImportFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }
    // Presets named `names`, the n-th at n centimetres from the sheet's corner.
    std::vector<ImportedLayout> layoutsNamed(const std::array<QByteArray, 5>& names)
    {
        std::array<Preset, 5> presets;
        for (int i = 0; i < 5; ++i) {
            presets[i].nameArea = names[i].isEmpty() ? QByteArray() : named(names[i]);
            // Each preset gets its own left edge, 100 to 500, so the layouts differ in content and
            // a file written under another preset's name is noticed.
            presets[i].upper = {100 * (i + 1), 100, 100 * (i + 1) + 500, 600};
        }
        return ImportFirstGenerationSettings(settingsFile(presets));
    }
    QByteArray contentOf(const QString& name) const
    {
        QFile f(QDir(folder).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden and system entries are listed too, so that leftover temporary files are seen. Folders
    // are not listed.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
    QTemporaryDir root;
    // Initialised from `root`, so it must stay declared after it.
    const QString folder = root.filePath(QStringLiteral("layouts"));
};

TEST_F(SettingsImportFolder, AnObstacleAtAnyNameWritesNoneOfTheFiles)
{
    const std::vector<ImportedLayout> layouts = layoutsNamed({});
    // The obstacle is at the third name, so an import that replaced files one by one would already
    // have overwritten User1.vpf before failing.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("User3.vpf")));
    QFile old(QDir(folder).filePath(QStringLiteral("User1.vpf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous layout");
    old.close();
    try {
        WriteImportedLayouts(layouts, folder);
        ADD_FAILURE() << "a folder in the place of a layout was written over";
    } catch (const PendraError& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("User3.vpf"))) << e.userMessage().toStdString();
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("User1.vpf")}) << "no layout and no temporary file";
    EXPECT_EQ(contentOf(QStringLiteral("User1.vpf")), QByteArray("the previous layout"));
    // Without the obstacle, all five are written.
    ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("User3.vpf")));
    WriteImportedLayouts(layouts, folder);
    EXPECT_EQ(files().size(), 5);
    EXPECT_EQ(contentOf(QStringLiteral("User1.vpf")), layouts[0].Bytes);
}

TEST_F(SettingsImportFolder, NamesGivenTwiceOrTooLongStillGiveFiveFiles)
{
    // Names near the longest a folder takes: the temporary files beside them are short.
    const QByteArray longest(251, 'n'), tooLong(252, 'n');
    // The first three names differ at most in case and would collide on a file system that ignores
    // it. With ".vpf", 251 characters make 255, which is still accepted; 252 make 256, and the
    // preset's number is used instead.
    const std::vector<ImportedLayout> layouts = layoutsNamed({"Disc", "disc", "Disc", longest, tooLong});
    WriteImportedLayouts(layouts, folder);
    const QStringList expected{QStringLiteral("Disc.vpf"), QStringLiteral("disc(2).vpf"), QStringLiteral("Disc(3).vpf"),
                               QString::fromLatin1(longest) + QStringLiteral(".vpf"), QStringLiteral("User5.vpf")};
    // `expected` stays in preset order for comparing contents by index; the folder listing is in
    // name order, where "Disc(3).vpf" comes before "Disc.vpf".
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(files(), sorted);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(contentOf(expected[i]), layouts[i].Bytes) << expected[i].toStdString();
}

TEST_F(SettingsImportFolder, ALinkOfALayoutsNameIsReplacedNotWrittenThrough)
{
    const QString outside = root.filePath(QStringLiteral("elsewhere.txt"));
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a layout");
    f.close();
    ASSERT_TRUE(QFile::link(outside, QDir(folder).filePath(QStringLiteral("User2.vpf"))));
    const std::vector<ImportedLayout> layouts = layoutsNamed({});
    WriteImportedLayouts(layouts, folder);
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a layout"));
    // Created after the import because QFileInfo caches what it reads about a file.
    const QFileInfo written(QDir(folder).filePath(QStringLiteral("User2.vpf")));
    EXPECT_FALSE(written.isSymLink());
    EXPECT_EQ(contentOf(QStringLiteral("User2.vpf")), layouts[1].Bytes);
}

TEST(SettingsImport, BadFilesAreRefusedBeforeAnythingIsWritten)
{
    std::array<Preset, 5> presets;
    presets[1].nameArea = named("kept");
    const QByteArray good = settingsFile(presets);
    // Shows that the undamaged file is accepted, so the refusals below come from the damage.
    EXPECT_TRUE(importError(good).isEmpty());
    EXPECT_TRUE(importError(settingsFile(presets, 257)).contains(QStringLiteral("257")));
    // After the first length 341 bytes follow, but a name area of 256 bytes and the rest of five
    // presets need at least 592.
    EXPECT_FALSE(importError(settingsFile(presets, 256)).isEmpty()) << "256 name bytes that the file lacks";
    QByteArray negative = good;
    // The first preset's length directly follows the 148 header bytes; four 0xff bytes make it -1.
    negative.replace(148, 4, QByteArray("\xff\xff\xff\xff", 4));
    EXPECT_FALSE(importError(negative).isEmpty());
    // The cuts leave nothing, part of the header, the header less one byte, the header without
    // presets, and a last preset one byte short.
    for (qsizetype n : {qsizetype(0), qsizetype(100), qsizetype(147), qsizetype(148), good.size() - 1})
        EXPECT_FALSE(importError(good.left(n)).isEmpty()) << n;
    // The editor's own settings file shares the extension.
    EXPECT_TRUE(importError(QByteArray(100, '\0')).contains(QStringLiteral("ver1.x")));
}

TEST(SettingsImport, TheLongestNameIsKept)
{
    std::array<Preset, 5> presets;
    const QByteArray longest(255, 'n');
    // The length byte is 0xff here, which must be read as 255 and not as -1; the area of 256 bytes
    // is the largest accepted.
    presets[0].nameArea = named(longest);
    const std::array<FirstGenerationPreset, 5> read = ReadFirstGenerationSettings(settingsFile(presets));
    EXPECT_EQ(read[0].Name, longest.toStdString());
    // The rectangle follows the name, so a correct value shows that exactly 256 bytes were passed
    // over.
    EXPECT_EQ(read[0].Upper.Right, 100);
    EXPECT_TRUE(IsFirstGenerationSettings(settingsFile(presets)));
    EXPECT_FALSE(IsFirstGenerationSettings(QByteArray(100, '\0')));
}

}  // namespace
}  // namespace pendra
