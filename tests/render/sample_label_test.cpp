// The sample label of the fixtures through pendra-tool render: the rendering is compared
// with the committed reference image. PENDRA_UPDATE_FIXTURES=1 rewrites both fixtures.
#include "document/label_file.h"
#include "render_test_support.h"
#include "sample_label.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::runTool;
using test::ToolRun;

// Both paths are shared by the tests below. The files are written only by the first test, and only
// in update mode.
const QString kLabel = test::fixturePath(QStringLiteral("labels/sample.vrx"));
const QString kReference = test::fixturePath(QStringLiteral("labels/sample.png"));

// Builds a new document on each call. The result is compared byte for byte with the fixture, so a
// change to BuildSampleLabel or to the file format needs the fixtures rewritten.
QByteArray sampleBytes()
{
    LabelDocument doc;
    test::BuildSampleLabel(doc);
    return WriteLabelFile(doc);
}

TEST(SampleLabel, FixtureIsWhatTheGeneratorMakes)
{
    // The label is written first because the tool renders the reference image from that file. The
    // comparison below then runs in this mode as well.
    if (qEnvironmentVariableIsSet("PENDRA_UPDATE_FIXTURES")) {
        QFile out(kLabel);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(sampleBytes());
        // Closing flushes the bytes to disk before the tool opens the same file.
        out.close();
        // Counted from 0 in the order of appending, number 13 of the sample is the upward arc
        // text. The rendering test passes the same options, as the two images must agree.
        ASSERT_EQ(runTool({kLabel, QStringLiteral("-o"), kReference, QStringLiteral("--select"), QStringLiteral("13")})
                      .exitCode,
                  0);
    }
    QFile in(kLabel);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), sampleBytes());
}

TEST(SampleLabel, RenderingMatchesTheReference)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sample.png"));
    const ToolRun run = runTool({kLabel, QStringLiteral("-o"), out, QStringLiteral("--select"), QStringLiteral("13")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage got(out), expected(kReference);
    // A reference that fails to load gives a null image; stopping here tells that apart from a
    // size mismatch.
    ASSERT_FALSE(expected.isNull());
    // 128 mm at 96 ppi is 483.8 pixels, rounded to 484. Equal sizes also keep the pixel loop
    // inside both images.
    ASSERT_EQ(got.size(), QSize(484, 484));
    ASSERT_EQ(got.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QColor a = got.pixelColor(x, y), b = expected.pixelColor(x, y);
            // Adds 1 when the three channel differences together exceed 24: (10, 8, 6) still
            // passes, (10, 8, 7) counts. Small differences in smoothing are thus tolerated.
            differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24;
        }
    // 484 * 484 / 200 is 1171, so up to 1170 pixels may differ.
    EXPECT_LT(differing, got.width() * got.height() / 200);  // under 0.5 %
}

TEST(SampleLabel, ToolOptionsChangeThePaintBox)
{
    QTemporaryDir dir;
    auto render = [&](const QStringList& options) {
        const QString out = dir.filePath(QStringLiteral("out.png"));
        // The runs share one file name. Without the removal, a run that wrote nothing would hand
        // back the picture of the run before.
        QFile::remove(out);
        const ToolRun run = runTool(QStringList{kLabel, QStringLiteral("-o"), out} + options);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return QImage(out);
    };
    const QImage plain = render({});
    EXPECT_EQ(render({QStringLiteral("--zoom"), QStringLiteral("50")}).size(), QSize(242, 242));
    // Twice the resolution at half the zoom gives the size of the plain rendering again.
    EXPECT_EQ(render({QStringLiteral("--ppi"), QStringLiteral("192"), QStringLiteral("--zoom"), QStringLiteral("50")})
                  .size(),
              QSize(484, 484));
    const QImage grid = render({QStringLiteral("--grid")});
    EXPECT_EQ(grid.pixelColor(0, 0), QColor(0x80, 0, 0));  // a dot in the grid's maroon
    EXPECT_NE(grid, plain);
    // Selecting an item must leave a visible mark in the picture.
    EXPECT_NE(render({QStringLiteral("--select"), QStringLiteral("0")}), plain);
}

TEST(SampleLabel, ToolRefusesBadArguments)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.png"));
    // Exit code 2 stands for unusable arguments: no output, a zoom of 120, or item 99 when the
    // sample holds 18. Code 1 stands for an input that is missing or is no label.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{kLabel}, 2},
        {{kLabel, QStringLiteral("-o"), out, QStringLiteral("--zoom"), QStringLiteral("120")}, 2},
        {{kLabel, QStringLiteral("-o"), out, QStringLiteral("--select"), QStringLiteral("99")}, 2},
        {{dir.filePath(QStringLiteral("missing.vrx")), QStringLiteral("-o"), out}, 1},
        {{test::fixturePath(QStringLiteral("labels/sample.png")), QStringLiteral("-o"), out}, 1},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_FALSE(run.errors.isEmpty());
    }
    // A label whose width (after LastIndex and the kind) gives no image at all.
    for (const int32_t widthMm : {0, 2000000}) {
        // Starts from the good fixture each time, so the width is the only thing wrong with the
        // label.
        QFile in(kLabel);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // Overwrites bytes 5 to 8, lowest byte first: 2000000 becomes 80 84 1E 00 in hexadecimal.
        // The four bytes of LastIndex and one byte of kind come before them.
        for (int i = 0; i < 4; ++i)
            bytes[5 + i] = static_cast<char>((widthMm >> (8 * i)) & 0xFF);
        const QString odd = dir.filePath(QStringLiteral("odd.vrx"));
        QFile label(odd);
        ASSERT_TRUE(label.open(QIODevice::WriteOnly));
        label.write(bytes);
        label.close();
        const ToolRun run = runTool({odd, QStringLiteral("-o"), out});
        EXPECT_EQ(run.exitCode, 1) << widthMm;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("画像にできません"))) << run.errors.toStdString();
    }
    // All the runs above were given this one output path, so a single one that wrote an image
    // would show here.
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
}  // namespace pendra
