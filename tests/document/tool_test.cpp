// pendra-tool info and convert on label files of both generations; its command list.
#include "document/label_file.h"
#include "document_samples.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pendra;

namespace {

// The two output streams are kept apart, so a test can require that an error message leaves
// standard output empty.
struct ToolRun {
    int code;
    QByteArray out, err;
};

// Runs the tool to its end and collects what it printed. A run over 60 seconds is recorded as a
// failure, but the function still returns, because an ASSERT cannot be used in a function that
// returns a value.
ToolRun tool(const QStringList& args)
{
    QProcess p;
    p.start(test::toolPath(), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// If the file does not open, the failure is recorded and an empty array comes back, so a
// comparison in the caller goes on with no bytes.
QByteArray contents(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A failed ASSERT leaves this function and not the calling test. The file is closed, and so
// flushed, when f goes out of scope, which is before the caller starts the tool.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(LabelTool, ConvertOfItsOwnFileGivesTheSameBytes)
{
    QTemporaryDir dir;
    auto d = test::sampleDocument(5);
    const QString in = dir.filePath(QStringLiteral("in.vrx"));
    const QString out = dir.filePath(QStringLiteral("out.vrx"));
    SaveLabelFile(*d, in);
    const ToolRun r = tool({QStringLiteral("convert"), in, QStringLiteral("-o"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Equal bytes mean that loading and saving in the tool lost nothing, changed no order and
    // filled in no different default.
    EXPECT_EQ(contents(out), contents(in));
}

TEST(LabelTool, InfoShowsEveryStoredField)
{
    QTemporaryDir dir;
    auto d = test::sampleDocument(2);
    const QString path = dir.filePath(QStringLiteral("label.vrx"));
    SaveLabelFile(*d, path);
    const ToolRun r = tool({QStringLiteral("info"), path, QStringLiteral("--ppi"), QStringLiteral("120")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["Kind"].toInt(), lkEllipse);
    EXPECT_EQ(o["LabelWidthMm"].toInt(), 90);
    // 90 * 120 / 25.4 = 425.2, which gives 425.
    EXPECT_EQ(o["LabelWidthPx"].toInt(), 425);  // 90 mm at 120 ppi
    EXPECT_EQ(o["BackFill"].toInt(), bfEllipseGradient);
    EXPECT_EQ(o["BackColor1"].toInt(), clYellow);
    EXPECT_EQ(o["Layers"].toArray().size(), 2);
    EXPECT_EQ(o["Layers"][1]["Name"].toString(), QStringLiteral("layer 1"));
    EXPECT_TRUE(o["Layers"][1]["Visible"].toBool());

    const QJsonArray items = o["Items"].toArray();
    // The order is fixed by the sample document: bitmap image, line, shape, text, text list, then
    // the images with other picture classes. The indexes below depend on it.
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[5]["Picture"]["Class"].toString(), QStringLiteral("TJPEGImage"));
    EXPECT_EQ(items[5]["Picture"]["Width"].toInt(), 16);
    EXPECT_EQ(items[5]["Picture"]["Height"].toInt(), 12);
    EXPECT_EQ(items[6]["Picture"]["Class"].toString(), QStringLiteral("TIcon"));
    EXPECT_EQ(items[7]["Picture"]["Class"].toString(), QStringLiteral("TMetafile"));
    EXPECT_EQ(items[8]["Picture"]["Class"].toString(), QStringLiteral("TMetafile"));
    // An absent key would read as undefined, for which isNull is false, so the tool has to print
    // the key with a null value.
    EXPECT_TRUE(items[9]["Picture"]["Class"].isNull());
    const QJsonObject image = items[0].toObject();
    EXPECT_EQ(image["Class"].toString(), QStringLiteral("TImageItem"));
    EXPECT_EQ(image["ScanPos"].toInt(), spRightBottom);
    EXPECT_EQ(image["Picture"]["Class"].toString(), QStringLiteral("TBitmap"));
    EXPECT_EQ(image["Picture"]["Width"].toInt(), 5);
    EXPECT_EQ(image["Picture"]["BitsPerPixel"].toInt(), 24);
    EXPECT_EQ(image["FormatCode"].toInt(), 0);
    const QJsonObject line = items[1].toObject();
    EXPECT_EQ(line["Layer"].toInt(), 1);
    // A negative coordinate and one beyond 16 bits show that points are printed at full width.
    EXPECT_EQ(line["EndPoint"].toArray(), (QJsonArray{-4, 70000}));
    EXPECT_EQ(line["PenStyle"].toInt(), psDashDot);
    const QJsonObject shape = items[2].toObject();
    EXPECT_EQ(shape["ItemKind"].toInt(), ikShape);
    EXPECT_EQ(shape["E_Color"].toInt(), clBtnFace);
    EXPECT_EQ(shape["Image"]["Width"].toInt(), 30);
    const QJsonObject text = items[3].toObject();
    EXPECT_TRUE(text["Text"].toString().startsWith(QStringLiteral("日本xx")));
    EXPECT_EQ(text["FontName"].toString(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(text["TextStyle"].toArray(), (QJsonArray{"tsBold", "tsUnderLine", "tsScan", "tsGrad"}));
    const QJsonObject list = items[4].toObject();
    EXPECT_EQ(list["Lines"].toArray().size(), 4);
    EXPECT_EQ(list["Lines"][3].toString(), QStringLiteral("テキスト"));
    EXPECT_EQ(list["Font"]["Height"].toInt(), -27);
    EXPECT_EQ(list["Font"]["Pitch"].toInt(), fpFixed);
    EXPECT_EQ(list["Font"]["Style"].toArray(), (QJsonArray{"fsItalic", "fsStrikeOut"}));
    EXPECT_TRUE(list["Vertical"].toBool());
}

TEST(LabelTool, FirstGenerationFileShowsTheConvertedDocument)
{
    QTemporaryDir dir;
    // The header is 20 bytes, zero except for the two set below, and the text record follows
    // directly after it.
    QByteArray vrf(20, '\0');
    vrf[4] = 1;  // one text
    vrf[8] = 3;  // rectangular gradient
    // The explicit length 11 keeps the embedded zero bytes; without it the string would stop after
    // its first byte. The whole record has 16 + 11 + 68 = 95 bytes.
    const QByteArray text = test::bytesOf(std::string(16, '\0') + std::string("\x02\0\0\0\x01Q\x01\0\0\0\0", 11) +
                                          std::string(68, '\0'));
    const QString path = dir.filePath(QStringLiteral("old.vrf"));
    writeFile(path, vrf + text);
    const ToolRun r = tool({QStringLiteral("info"), path, QStringLiteral("--ppi"), QStringLiteral("120")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["Kind"].toInt(), lkCD);
    // The width of 460 pixels is the fixed value, and the millimetres follow from the resolution:
    // 460 * 25.4 / 120 = 97.4, cut to 97.
    EXPECT_EQ(o["LabelWidthMm"].toInt(), 97);
    EXPECT_EQ(o["InnerDiameterMm"].toInt(), 29);
    EXPECT_EQ(o["LabelWidthPx"].toInt(), 460);
    EXPECT_EQ(o["BackFill"].toInt(), bfRectGradient);
    EXPECT_EQ(o["Layers"][0]["Name"].toString(), QStringLiteral("画像ﾚｲﾔ"));
    EXPECT_EQ(o["Layers"][1]["Name"].toString(), QStringLiteral("ﾃｷｽﾄﾚｲﾔ"));
    EXPECT_EQ(o["Items"][0]["Text"].toString(), QStringLiteral("Q"));
    // Half of the 460 pixel width.
    EXPECT_EQ(o["Items"][0]["ZeroX"].toInt(), 230);

    const QString out = dir.filePath(QStringLiteral("old.vrx"));
    ASSERT_EQ(tool({QStringLiteral("convert"), path, QStringLiteral("-o"), out}).code, 0);
    LabelDocument d;
    ASSERT_EQ(OpenLabelFile(d, out, 96), OpenResult::Opened);
    // This conversion was started without --ppi, and the width fits 96 instead of 120 pixels per
    // inch: 460 * 25.4 / 96 = 121.7, cut to 121. The same old file thus gives other millimetres at
    // another resolution.
    EXPECT_EQ(d.LabelWidthMm, 121);
    ASSERT_EQ(d.ItemCount(), 1);
    // The text lands on the second layer, the one named for texts above.
    EXPECT_EQ(d.Header(0).Layer, 1);
}

TEST(LabelTool, BadInputFailsWithAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.vrx"));
    // The length is given because the bytes contain zeros. Five bytes are too few for a label, so
    // reading stops at the early end of the data.
    writeFile(path, QByteArray("\x05\0\0\0\x01", 5));
    const ToolRun r = tool({QStringLiteral("info"), path});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("途中で終わっています")));
    const ToolRun c = tool({QStringLiteral("convert"), path, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.vrx"))});
    EXPECT_NE(c.code, 0);
    // The input has to be read successfully before the output is created, so a failed conversion
    // leaves no file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.vrx"))));
}

TEST(Tool, HelpListsEveryCommandAndUnknownCommandsFail)
{
    const ToolRun help = tool({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"info", "convert", "render"})
        EXPECT_TRUE(help.out.contains(QByteArray("\n  ") + command + " ")) << command << "\n" << help.out.toStdString();
    const ToolRun version = tool({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith("pendra-tool ")) << version.out.toStdString();
    const ToolRun unknown = tool({QStringLiteral("frobnicate")});
    // Unknown commands have their own exit code, and the message goes to the error stream so that
    // a caller reading standard output gets nothing.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.err.contains("frobnicate")) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.out.isEmpty());
}

TEST(Tool, PrintsOnlyItsOwnOutput)
{
    // As started from a service or a remote shell, with no runtime folder for the toolkit.
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is taken from a copy of the environment that goes to the child alone; this
    // process keeps its own.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString label = test::fixturePath(QStringLiteral("labels/sample.vrx"));
    const QStringList runs[] = {
        {QStringLiteral("--version")},
        {QStringLiteral("info"), label},
        {QStringLiteral("render"), label, QStringLiteral("-o"), dir.filePath(QStringLiteral("out.png"))},
    };
    for (const QStringList& args : runs) {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(test::toolPath(), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString();
        // Exit code 0 is not enough here: a single warning from the toolkit on the error stream
        // fails the run.
        EXPECT_EQ(p.readAllStandardError().toStdString(), "") << args.join(' ').toStdString();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.png"))));
}
