// Small label files made to hang or exhaust the renderer, kept as fixtures: each renders
// at once or is refused with a message. They hold a multi-line text whose Font.Height is a
// cell height of 20000 pixels; multi-line texts of Font.Height -2147483648; images clipped
// to a round rectangle and an ellipse 2147483647 pixels high; texts of every arrangement
// at 2147483646 points; a label 2147483647 mm wide.
#include "render_test_support.h"

#include <QFile>
#include <QTemporaryDir>

namespace pendra {
namespace {

using test::fixturePath;
using test::runTool;
using test::ToolRun;

TEST(HostileLabels, RenderOrAreRefusedWithAMessage)
{
    struct Case {
        const char* file;
        QSize rendered;        // empty: refused
        const char* message;   // what the refusal says
    };
    const Case cases[] = {
        {"text_list_cell_height_20000.vrx", {378, 227}, ""},
        {"text_list_height_int_min.vrx", {378, 227}, ""},
        {"clipped_images_height_int_max.vrx", {378, 227}, ""},
        {"texts_font_size_int_max.vrx", {378, 227}, ""},
        {"label_width_int_max_mm.vrx", {}, "2147483647 × 227 ピクセルのラベルは画像にできません"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString out = dir.filePath(QStringLiteral("out.png"));
        QFile::remove(out);
        const ToolRun run = runTool({fixturePath(QStringLiteral("labels/hostile/") + QLatin1String(c.file)),
                                     QStringLiteral("-o"), out});
        if (c.rendered.isEmpty()) {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
            EXPECT_FALSE(QFile::exists(out));
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
            EXPECT_EQ(QImage(out).size(), c.rendered);
        }
    }
}

}  // namespace
}  // namespace pendra
