// The easy print presets file: 25 text lines with CR LF, the defaults, damaged files, and
// `pendra-tool info` of it.
#include "document/easy_print_presets.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// Each line holds its own number counted from 0, so a line read into the wrong place shows:
// `lines(3)` gives 0, 1 and 2, each with its end.
QByteArray lines(int count, const QByteArray& end = "\r\n")
{
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += QByteArray::number(n) + end;
    return bytes;
}

TEST(EasyPrintPresets, DefaultsAreWrittenAsTwentyFiveLinesWithCrLfAndReadBack)
{
    const PresetLines defaults = DefaultPresets();
    const QByteArray one = "\r\n8\r\n23\r\n80\r\n151\r\n";
    EXPECT_EQ(writePresets(defaults), "User1" + one + "User2" + one + "User3" + one + "User4" + one + "User5" + one);
    EXPECT_EQ(readPresets(writePresets(defaults)), defaults);
}

TEST(EasyPrintPresets, LinesEndByCrLfCrOrLfAndWhatFollowsTheTwentyFifthIsIgnored)
{
    // A CP932 name, mixed ends, a file cut between the last CR and its LF, an empty line,
    // extra lines.
    const std::string name = unicodeToSjis(QStringLiteral("事務所"));
    // Four lines with four kinds of ending: the name by LF, 10 by CR, 20 and an empty line by CR
    // LF. Twenty more and "last" make 25, so the number 19 lands at index 4 + 19 = 23.
    QByteArray bytes = QByteArray::fromStdString(name) + "\n10\r20\r\n\r\n";
    bytes += lines(20) + "last\r";
    PresetLines read = readPresets(bytes);
    EXPECT_EQ(read[0], name);
    EXPECT_EQ(read[1], "10");
    EXPECT_EQ(read[2], "20");
    EXPECT_EQ(read[3], "");
    EXPECT_EQ(read[23], "19");
    EXPECT_EQ(read[24], "last");
    // The 5000 bytes after the 25th line are over the limit for a line, yet do no harm, as reading
    // stops before them.
    bytes = lines(25) + "more\r\n" + QByteArray(5000, 'x');
    read = readPresets(bytes);
    EXPECT_EQ(read[24], "24");
    // A distance that is no number is kept as text: it is refused only where it is used.
    bytes = "User1\r\nabc\r\n" + lines(23);
    EXPECT_EQ(readPresets(bytes)[1], "abc");
}

TEST(EasyPrintPresets, DamagedFilesAreRefusedWithAMessageThatSaysWhy)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty", QByteArray(), "0 行しかありません"},
        {"24 lines", lines(24), "24 行しかありません"},
        {"24 lines by LF", lines(24, "\n"), "24 行しかありません"},
        {"cut inside the last line", lines(24) + "15", "25 行目の途中で終わっています"},
        {"cut inside a line", lines(10) + "15", "11 行目の途中で終わっています"},
        {"a line of 1025 bytes", lines(3) + QByteArray(1025, '7') + "\r\n" + lines(21), "4 行目が 1024 バイトより長い"},
        {"a 10 MB line", QByteArray(10 * 1024 * 1024, 'A'), "1 行目が"},
    };
    for (const auto& c : cases) {
        try {
            readPresets(c.bytes);
            // Reached only if nothing was thrown; an exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << c.what << " was read";
        } catch (const PendraError& e) {
            EXPECT_TRUE(e.userMessage().startsWith(QStringLiteral("簡易印刷の設定ファイルが不正です"))) << c.what;
            EXPECT_TRUE(e.userMessage().contains(QString::fromUtf8(c.says))) << c.what << ": " << e.userMessage().toStdString();
        }
    }
    // The longest line allowed.
    EXPECT_EQ(readPresets(QByteArray(1024, '7') + "\r\n" + lines(24))[0].size(), 1024u);
}

TEST(EasyPrintPresets, FilesAreSavedWholeAndAMissingOneIsToldApart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pendra.dat"));
    try {
        loadPresetsFile(path);
        ADD_FAILURE() << "a missing file was read";
    } catch (const PendraError& e) {
        // The kind, not the message, is what lets a caller tell a missing file from a damaged one.
        EXPECT_EQ(e.kind(), ErrorKind::FileNotFound);
    }
    PresetLines presets = DefaultPresets();
    // The last line of the third preset: 5 × 2 + 4 = 14.
    presets[14] = "160";
    savePresetsFile(path, presets);
    EXPECT_EQ(loadPresetsFile(path), presets);
    // A file of 10 MB in one line is refused, not read whole.
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(10 * 1024 * 1024, 'A'));
    // Closed before loading, so that all the bytes are in the file and not in a buffer.
    big.close();
    EXPECT_THROW(loadPresetsFile(path), PendraError);
}

TEST(EasyPrintPresets, ToolInfoGivesEveryPresetWithNumbersWhereTheLinesReadAsNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pendra.dat"));
    PresetLines presets = DefaultPresets();
    presets[0] = unicodeToSjis(QStringLiteral("事務所"));
    presets[1] = " 12 ";
    presets[8] = "abc";
    presets[9] = "";
    savePresetsFile(path, presets);
    QProcess tool;
    tool.start(test::toolPath(), {QStringLiteral("info"), path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonArray list = QJsonDocument::fromJson(tool.readAllStandardOutput()).object()[QStringLiteral("Presets")].toArray();
    ASSERT_EQ(list.size(), 5);
    const QJsonObject first = list[0].toObject();
    EXPECT_EQ(first[QStringLiteral("Name")].toString(), QStringLiteral("事務所"));
    EXPECT_EQ(first[QStringLiteral("UpperLeft")], QJsonValue(12));
    EXPECT_EQ(first[QStringLiteral("UpperTop")], QJsonValue(23));
    EXPECT_EQ(first[QStringLiteral("LowerLeft")], QJsonValue(80));
    EXPECT_EQ(first[QStringLiteral("LowerTop")], QJsonValue(151));
    const QJsonObject second = list[1].toObject();
    EXPECT_EQ(second[QStringLiteral("Name")].toString(), QStringLiteral("User2"));
    // A line that does not read as a number comes out as a JSON string with its text, and the
    // empty line as an empty string, not as 0 or null.
    EXPECT_EQ(second[QStringLiteral("LowerLeft")], QJsonValue(QStringLiteral("abc")));
    EXPECT_EQ(second[QStringLiteral("LowerTop")], QJsonValue(QString()));
    EXPECT_EQ(list[4].toObject()[QStringLiteral("Name")].toString(), QStringLiteral("User5"));

    QFile shortFile(path);
    // Opening for writing cuts the file to nothing first, so only the three new lines remain. The
    // tool must then fail with exit code 1 and say why on its error output.
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(lines(3));
    shortFile.close();
    tool.start(test::toolPath(), {QStringLiteral("info"), path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("3 行しかありません")));
}

}  // namespace
}  // namespace pendra
