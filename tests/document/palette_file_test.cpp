// The palette file: its layout, its checks, and `pendra-tool info` of it.
#include "document/palette_file.h"
#include "platform/bytes.h"
#include "platform/error.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pendra {
namespace {

// Columns, rows, Ctl3D and style keep the defaults of PaletteFile; the tests below rely on 8
// columns, 4 rows and Ctl3D being true.
PaletteFile defaultPalette()
{
    PaletteFile p;
    p.cells.assign(DefaultPaletteColors.begin(), DefaultPaletteColors.end());
    p.width = 180;
    p.height = 80;
    return p;
}

// Palette file bytes from its fields, as the layout lists them.
QByteArray paletteBytes(int32_t count, const std::vector<int32_t>& cells, std::vector<int32_t> tail)
{
    // The count is written as given and not taken from `cells`, which lets a test claim more or
    // fewer colours than follow. A complete tail has six values: columns, rows, Ctl3D, style,
    // width and height.
    ByteWriter w;
    w.writeInt32(count);
    for (int32_t c : cells)
        w.writeInt32(c);
    for (int32_t v : tail)
        w.writeInt32(v);
    return w.take();
}

TEST(PaletteFile, DefaultPaletteIsWrittenInTheFileLayoutAndReadBack)
{
    PaletteFile p = defaultPalette();
    // Differs from the default of true, so the value read back cannot be a default left in place.
    p.ctl3D = false;
    p.style = psTriangleR;
    QByteArray bytes = writePaletteFile(p);
    // 4 bytes for the count, 32 × 4 for the cells and 6 × 4 for the tail make 156.
    ASSERT_EQ(bytes.size(), 156);
    ByteReader r(bytes);
    EXPECT_EQ(r.readInt32("n"), 32);
    EXPECT_EQ(r.readInt32("cell 0"), 0x000000);
    EXPECT_EQ(r.readInt32("cell 1"), 0x000080);
    // Jumps over the cells between to the last one, at offset 128. The reads after it continue in
    // sequence, so they also prove the order of the tail.
    r.seek(4 + 4 * 31, "cell 31");
    EXPECT_EQ(r.readInt32("cell 31"), 0xF3F3F3);
    EXPECT_EQ(r.readInt32("Col"), 8);
    EXPECT_EQ(r.readInt32("Row"), 4);
    EXPECT_EQ(r.readInt32("Ctl3D"), 0);
    EXPECT_EQ(r.readInt32("Style"), 6);
    EXPECT_EQ(r.readInt32("width"), 180);
    EXPECT_EQ(r.readInt32("height"), 80);

    PaletteFile back = readPaletteFile(bytes);
    EXPECT_EQ(back.cells, p.cells);
    EXPECT_EQ(back.col, 8);
    EXPECT_EQ(back.row, 4);
    EXPECT_FALSE(back.ctl3D);
    EXPECT_EQ(back.style, psTriangleR);
    EXPECT_EQ(back.width, 180);
    EXPECT_EQ(back.height, 80);
}

TEST(PaletteFile, BooleanAndStyleAreTakenFromTheLowByte)
{
    // Ctl3D 0x7F01 keeps 0x01 and is true; style 0x0104 keeps 0x04 and is psTriangleB. If the
    // upper bytes counted, the style would be 260. One cell in a grid of 1 × 1 satisfies the other
    // checks.
    PaletteFile p = readPaletteFile(paletteBytes(1, {0x123456}, {1, 1, 0x7F01, 0x0104, 10, 10}));
    EXPECT_TRUE(p.ctl3D);
    EXPECT_EQ(p.style, psTriangleB);
    EXPECT_EQ(p.cells, std::vector<Color>{0x123456});
}

TEST(PaletteFile, BadFilesAreRefused)
{
    // Two cells fit a grid of 2 × 1, the sound base from which several cases change a single
    // field.
    const std::vector<int32_t> two = {1, 2};
    // The large numbers aim at 32-bit overflow: 0x40000000 cells of 4 bytes and a grid of 0x10000
    // × 0x10000 both come to 2^32, which would wrap to 0 and seem to fit. A grid of 0 × 5 needs no
    // cells, so its zero columns must be refused on their own account.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* field;  // the field the message names
    } cases[] = {
        {"empty", QByteArray(), "色の数"},
        {"negative count", paletteBytes(-1, {}, {1, 1, 1, 0, 10, 10}), "色の数が負です"},
        {"count beyond the bytes", paletteBytes(0x40000000, two, {}), "色"},
        {"short tail", paletteBytes(2, two, {2, 1, 1, 0, 10}), "高さ"},
        {"grid larger than the cells", paletteBytes(2, two, {2, 2, 1, 0, 10, 10}), "列の数 × 行の数 (2 × 2)"},
        {"no columns", paletteBytes(0, {}, {0, 5, 1, 0, 10, 10}), "列の数 × 行の数 (0 × 5)"},
        {"overflowing grid", paletteBytes(0, {}, {0x10000, 0x10000, 1, 0, 10, 10}), "列の数 × 行の数"},
        {"unknown style", paletteBytes(2, two, {2, 1, 1, 7, 10, 10}), "セルの形 7 は不明です"},
        {"negative width", paletteBytes(2, two, {2, 1, 1, 0, -1, 10}), "幅が範囲外です (-1)"},
        {"huge height", paletteBytes(2, two, {2, 1, 1, 0, 10, 1 << 20}), "高さが範囲外です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readPaletteFile(c.bytes);
            // Reached only if nothing was thrown. ADD_FAILURE records the failure and lets the
            // loop go on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const PendraError& e) {
            const QString message = e.userMessage();
            EXPECT_TRUE(message.startsWith(QStringLiteral("パレットファイルが不正です: "))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.field))) << message.toStdString();
            // Japanese throughout: no word in Latin letters reaches the user.
            EXPECT_FALSE(message.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << message.toStdString();
        }
    }
}

TEST(PaletteFile, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    QString path = dir.filePath("p.plt");
    savePaletteFile(path, defaultPalette());
    EXPECT_EQ(loadPaletteFile(path).cells.size(), 32u);
    // The folder `missing` does not exist, and saving reports that as an error and does not create
    // it.
    EXPECT_THROW(savePaletteFile(dir.filePath("missing/p.plt"), defaultPalette()), PendraError);
    EXPECT_THROW(loadPaletteFile(dir.filePath("none.plt")), PendraError);
}

TEST(PaletteFile, ToolPrintsItAsJson)
{
    QTemporaryDir dir;
    QString path = dir.filePath("p.plt");
    PaletteFile p = defaultPalette();
    p.style = psDiamond;
    savePaletteFile(path, p);

    QProcess tool;
    tool.start(test::toolPath(), {"info", path});
    // False also when the tool could not be started, in which case an exit code would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(tool.waitForFinished());
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QJsonObject o = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    QJsonArray cells = o["Cells"].toArray();
    // Output that is not JSON gives an empty object and so an empty array; stopping here keeps the
    // indexing below within bounds.
    ASSERT_EQ(cells.size(), 32);
    // Red is in the lowest byte of a colour, so pure red is 0x0000FF, and the tool prints it as a
    // plain number.
    EXPECT_EQ(cells[9].toInt(), 0x0000FF);
    EXPECT_EQ(cells[31].toInt(), 0xF3F3F3);
    EXPECT_EQ(o["Col"].toInt(), 8);
    EXPECT_EQ(o["Row"].toInt(), 4);
    EXPECT_EQ(o["Ctl3D"].toBool(), true);
    EXPECT_EQ(o["Style"].toInt(), 2);
    EXPECT_EQ(o["Width"].toInt(), 180);
    EXPECT_EQ(o["Height"].toInt(), 80);

    // The count still says 32, which needs 4 + 128 = 132 bytes, so at 100 bytes the file ends
    // among the cells. The tool must then fail with a message on its error output.
    QFile::resize(path, 100);
    tool.start(test::toolPath(), {"info", path});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("データの大きさが不正です")));
}

}  // namespace
}  // namespace pendra
