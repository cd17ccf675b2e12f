// Files dropped on the editor window through Qt's drag and drop: label files open after
// the save question, picture files become images, anything else is refused.
#include "document/label_file.h"
#include "document/editing_support.h"
#include "document/layer_ops.h"
#include "editor_fixture.h"
#include "file_drops.h"
#include "test_support.h"

#include <QAction>
#include "editor/paint_box.h"
#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::dropFiles;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::labelOf;
using pendra::test::zoom;

namespace {

void writeImage(const QString& path, int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

}  // namespace

// Of three pictures only the first becomes an image, at 0, 0 of the chosen layer, also
// while another tool is active; the selection stays.
TEST_F(EditorTest, ADroppedPictureBecomesAnImageOnTheChosenLayer)
{
    TMainForm& f = start();
    f.document().change(AddLayer, std::string("top"));  // the new layer is chosen
    f.show();
    act(f, "mToolText")->trigger();
    const QString first = path(QStringLiteral("first.bmp"));
    writeImage(first, 40, 30, qRgb(255, 0, 0));
    writeImage(path(QStringLiteral("second.bmp")), 10, 10, qRgb(0, 0, 255));
    QFile::copy(test::fixturePath(QStringLiteral("document/small.jpg")), path(QStringLiteral("third.jpg")));
    dropFiles(f, {first, path(QStringLiteral("second.bmp")), path(QStringLiteral("third.jpg"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelOf(f).ItemCount() == 1; }));
    const auto& image = labelOf(f).ItemAs<TImageItem>(0);
    EXPECT_EQ(QRect(image.Left, image.Top, image.Width, image.Height), QRect(0, 0, 40, 30));
    EXPECT_EQ(image.FormatCode, PictureFormat::Bitmap);
    EXPECT_EQ(labelOf(f).Header(0).Layer, 1);
    EXPECT_EQ(f.document().selectedIndex(), -1);
    EXPECT_EQ(f.canvasView().state().CurrentTool, tkText);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"画像の新規挿入\""));
    EXPECT_EQ(f.canvasView().surface().pixel(20, 15), qRgb(255, 0, 0));

    // A JPEG takes its own format code.
    dropFiles(f, {path(QStringLiteral("third.jpg"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelOf(f).ItemCount() == 2; }));
    EXPECT_EQ(labelOf(f).ItemAs<TImageItem>(1).FormatCode, PictureFormat::Jpeg);
    act(f, "mEditUndo")->trigger();
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
}

// Extensions are compared in any case; a file of another kind is refused, and a picture
// that does not load is reported with its message and adds nothing.
TEST_F(EditorTest, DroppedFilesThatAreRefused)
{
    TMainForm& f = start();
    f.show();
    QFile::copy(test::fixturePath(QStringLiteral("document/small.jpg")), path(QStringLiteral("photo.JPG")));
    dropFiles(f, {path(QStringLiteral("photo.JPG"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelOf(f).ItemCount() == 1; }));
    EXPECT_EQ(labelOf(f).ItemAs<TImageItem>(0).FormatCode, PictureFormat::Jpeg);
    act(f, "mEditUndo")->trigger();
    ASSERT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_FALSE(f.document().isModified()) << "undone back to the state it started in";

    write(path(QStringLiteral("notes.txt")), "text");
    dropFiles(f, {path(QStringLiteral("notes.txt"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.notices.size() == 1; }));
    EXPECT_EQ(dialogs.notices.takeFirst(), QStringLiteral("このファイル形式には対応していません。"));

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"broken.bmp", "BM not a bitmap", "ビットマップが不正です"},
        {"cut.webp", read(test::fixturePath(QStringLiteral("pictures/clear.webp"))).chopped(10), "WebP 画像が不正です"},
    };
    for (const Case& c : cases) {
        write(path(QLatin1String(c.name)), c.bytes);
        dropFiles(f, {path(QLatin1String(c.name))});
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.errors.size() == 1; })) << c.name;
        EXPECT_TRUE(dialogs.errors.takeFirst().startsWith(QString::fromUtf8(c.message))) << c.name;
    }
    EXPECT_EQ(labelOf(f).ItemCount(), 0);
    EXPECT_FALSE(f.document().isModified());
}

// A dropped SVG becomes a metafile image of its stated size, a dropped picture with
// see-through pixels a transparent one.
TEST_F(EditorTest, DroppedPicturesOfTodaysFormats)
{
    TMainForm& f = start();
    f.show();
    {
        LabelDocument d;
        d.Kind = lkRect;
        d.LabelWidthMm = 90;
        d.LabelHeightMm = 50;
        d.ResetLayers();
        write(path(QStringLiteral("ground.vrx")), WriteLabelFile(d));
    }
    dropFiles(f, {path(QStringLiteral("ground.vrx"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelOf(f).Kind == lkRect; }));
    write(path(QStringLiteral("LOGO.SVG")), R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20mm" height="10mm" viewBox="0 0 20 10">
        <rect x="1" width="19" height="10" fill="#0000ff"/></svg>)svg");
    dropFiles(f, {path(QStringLiteral("LOGO.SVG"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelOf(f).ItemCount() == 1; }));
    const auto& logo = labelOf(f).ItemAs<TImageItem>(0);
    EXPECT_EQ(logo.Picture.className(), "TMetafile");
    EXPECT_EQ(logo.FormatCode, PictureFormat::EnhancedMetafile);
    EXPECT_EQ(QSize(logo.Width, logo.Height), QSize(76, 38));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.canvasView().surface().pixel(40, 20) == qRgb(0, 0, 255); }));
    EXPECT_EQ(f.canvasView().surface().pixel(1, 19), qRgb(255, 255, 255)) << "the ground, left of the drawing";

    QFile::copy(test::fixturePath(QStringLiteral("pictures/clear.gif")), path(QStringLiteral("clear.gif")));
    dropFiles(f, {path(QStringLiteral("clear.gif"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelOf(f).ItemCount() == 2; }));
    const auto& gif = labelOf(f).ItemAs<TImageItem>(1);
    EXPECT_TRUE(gif.Scan);
    EXPECT_EQ(gif.ScanPos, spLeftTop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.canvasView().surface().pixel(15, 15) == qRgb(255, 0, 0); }));
    EXPECT_EQ(f.canvasView().surface().pixel(6, 6), qRgb(0, 0, 255)) << "the logo below shows through";
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A label dropped on a modified document asks whether to save before it is read: Cancel
// keeps everything, No opens it as Open does.
TEST_F(EditorTest, ADroppedLabelOpensAfterTheSaveQuestion)
{
    TMainForm& f = start();
    f.show();
    const QString label = path(QStringLiteral("dropped.vrx"));
    {
        LabelDocument d;
        d.Kind = lkRect;
        d.LabelWidthMm = 90;
        d.LabelHeightMm = 50;
        d.RecomputePixelSizes(96);
        d.ResetLayers();
        d.AppendItem(test::makeLine({10, 10}, {80, 40}), 0);
        write(label, WriteLabelFile(d));
    }
    f.document().change(InsertNewItem, test::makeImage(20, 20));
    zoom(f, 200);
    const QString title = f.windowTitle();
    const std::string before = test::describe(labelOf(f));

    dialogs.answers = {Answer::Cancel};
    dropFiles(f, {label});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.questions.size() == 1; }));
    EXPECT_EQ(test::describe(labelOf(f)), before);
    EXPECT_EQ(f.windowTitle(), title);
    EXPECT_TRUE(f.document().isModified());

    dialogs.answers = {Answer::No};
    dropFiles(f, {label});
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelOf(f).Kind == lkRect; }));
    // The question of a file about to be replaced by the one dropped.
    EXPECT_EQ(dialogs.questions,
              QStringList(2, QStringLiteral("現在編集中のファイルに変更がありました。\r\n保存してから新しいファイルを読込みますか？")));
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(labelOf(f).Item(0).Kind(), ikLine);
    EXPECT_FALSE(f.document().isModified());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【%1】").arg(label));
    EXPECT_EQ(f.document().fileName(), label);
    EXPECT_EQ(f.canvasView().state().ZoomPercent, 100);
    EXPECT_EQ(f.canvasView().paintBox()->size(), QSize(labelOf(f).LabelWidthPx, labelOf(f).LabelHeightPx));
}
