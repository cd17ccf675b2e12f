// Pictures of today's formats (PNG, GIF, WebP, TIFF, SVG) placed with the image tool and
// changed with "画像の変更", through real mouse events: the item's size from the stated
// physical size, its transparency, and the saved label file, which draws the source's
// pixels where they belong when it is read back.
#include "canvas_mouse.h"
#include "document/label_file.h"
#include "editor_fixture.h"
#include "render/label_canvas.h"
#include "test_support.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::labelOf;

namespace {

constexpr QRgb kBackground = qRgb(255, 255, 0);

// The pictures are 40 × 30 (or drawn so): red on the left, blue on the right, with a
// 10 × 10 top-left corner that is see-through in the clear ones. Points of each part, as
// fractions of the picture.
struct Part {
    double x, y;
};
constexpr Part kRed{0.375, 0.5}, kBlue{0.75, 0.33}, kCorner{0.125, 0.167};

// The same picture as an SVG: solid fills only, or its blue as a gradient of one colour,
// which only a bitmap holds.
QByteArray svgPicture(const char* size, bool gradient)
{
    return QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg") + size +
           R"svg( viewBox="0 0 40 30">
  <defs><linearGradient id="blue"><stop offset="0" stop-color="#00f"/><stop offset="1" stop-color="#00f"/></linearGradient></defs>
  <path d="M10 0 H20 V30 H0 V10 H10 Z" fill="#ff0000"/>
  <rect x="20" width="20" height="30" fill=")svg" +
           (gradient ? "url(#blue)" : "#0000ff") + R"svg("/></svg>)svg";
}

QPoint at(const TImageItem& image, Part part)
{
    return {image.Left + static_cast<int>(part.x * image.Width), image.Top + static_cast<int>(part.y * image.Height)};
}

}  // namespace

class PictureTest : public EditorTest {
protected:
    // The window with a 200 × 100 mm rectangular label on a yellow ground.
    TMainForm& open()
    {
        TMainForm& f = start();
        f.show();
        LabelDocument d;
        d.Kind = lkRect;
        d.LabelWidthMm = 200;
        d.LabelHeightMm = 100;
        d.BackFill = bfSolid;
        d.BackColor1 = fromQColor(QColor(kBackground));
        d.ResetLayers();
        const QString label = path(QStringLiteral("ground.vrx"));
        write(label, WriteLabelFile(d));
        dialogs.fileNames = {label};
        act(f, "mFileOpen")->trigger();
        EXPECT_EQ(labelOf(f).Kind, lkRect);
        return f;
    }

    // A file of the committed pictures, or one written here.
    QString picture(const QString& name, const QByteArray& svg = {})
    {
        const QString file = path(name);
        if (svg.isEmpty())
            EXPECT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("pictures/") + name), file));
        else
            write(file, svg);
        return file;
    }

    // Places the file with the image tool, released at `p`; the new item.
    const TImageItem* place(TMainForm& f, const QString& file, QPoint p)
    {
        const int before = labelOf(f).ItemCount();
        act(f, "mToolImage")->trigger();
        dialogs.fileNames.push_back(file);
        test::canvasMouse(f).select(p);
        if (labelOf(f).ItemCount() != before + 1)
            return nullptr;
        return &labelOf(f).ItemAs<TImageItem>(before);
    }

    // The label file saved as a person does, read back and drawn as the editor shows it.
    QImage savedAndDrawn(TMainForm& f, LabelDocument& readBack)
    {
        const QString saved = path(QStringLiteral("saved.vrx"));
        dialogs.fileNames.push_back(saved);
        act(f, "mFileSaveAs")->trigger();
        EXPECT_FALSE(f.document().isModified());
        EXPECT_NE(OpenLabelFile(readBack, saved, 96), OpenResult::Refused);
        EditorCanvasState state;
        state.ShowGrid = false;
        QImage box(PaintBoxSize(readBack, state), QImage::Format_RGB32);
        RefreshCanvas(box, readBack, state);
        return box;
    }
};

// Each format with and without see-through pixels and a stated physical size: the item's
// size, its transparency at the see-through corner, the graphic the label file holds, and
// the saved file's drawing: red and blue where they belong, the ground in a clear corner.
TEST_F(PictureTest, TodaysFormatsArePlacedAndSavedAsTheLabelFileHoldsThem)
{
    TMainForm& f = open();
    ASSERT_EQ(f.canvasView().state().PixelsPerInch, 96);
    struct Case {
        QString file;
        QByteArray svg;
        QSize size;  // label pixels at 96 per inch
        bool clear;
        const char* className;
    } cases[] = {
        {QStringLiteral("opaque.png"), {}, {40, 30}, false, "TBitmap"},
        {QStringLiteral("clear.png"), {}, {40, 30}, true, "TBitmap"},
        {QStringLiteral("clear-96dpi.png"), {}, {40, 30}, true, "TBitmap"},
        {QStringLiteral("opaque-300dpi.png"), {}, {13, 10}, false, "TBitmap"},
        {QStringLiteral("opaque.gif"), {}, {40, 30}, false, "TBitmap"},
        {QStringLiteral("clear.gif"), {}, {40, 30}, true, "TBitmap"},
        {QStringLiteral("opaque.webp"), {}, {40, 30}, false, "TBitmap"},
        {QStringLiteral("clear.webp"), {}, {40, 30}, true, "TBitmap"},
        {QStringLiteral("opaque-150dpi.tif"), {}, {26, 19}, false, "TBitmap"},
        {QStringLiteral("clear.tif"), {}, {40, 30}, true, "TBitmap"},
        {QStringLiteral("solid-20mm.svg"), svgPicture(R"(width="20mm" height="15mm")", false), {76, 57}, true, "TMetafile"},
        {QStringLiteral("gradient.svg"), svgPicture(R"(width="40" height="30")", true), {40, 30}, true, "TBitmap"},
    };
    constexpr int kCount = static_cast<int>(std::size(cases));
    for (int i = 0; i < kCount; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file.toStdString());
        const QPoint p(10 + i % 6 * 120, 10 + i / 6 * 150);
        const TImageItem* image = place(f, picture(c.file, c.svg), p);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(QRect(image->Left, image->Top, image->Width, image->Height), QRect(p, c.size));
        EXPECT_EQ(image->Picture.className(), c.className);
        EXPECT_EQ(image->FormatCode, std::string_view(c.className) == "TMetafile" ? PictureFormat::EnhancedMetafile
                                                                                : PictureFormat::Bitmap);
        // A metafile draws nothing where the drawing leaves a hole: it needs no transparency.
        const bool bitmapClear = c.clear && image->FormatCode == PictureFormat::Bitmap;
        EXPECT_EQ(image->Scan, bitmapClear);
        EXPECT_EQ(image->ScanPos, spLeftTop);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();

    LabelDocument readBack;
    const QImage box = savedAndDrawn(f, readBack);
    ASSERT_EQ(readBack.ItemCount(), kCount);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(cases[i].file.toStdString());
        const auto& image = readBack.ItemAs<TImageItem>(i);
        EXPECT_EQ(image.Picture.className(), cases[i].className);
        EXPECT_EQ(box.pixel(at(image, kRed)), qRgb(255, 0, 0));
        EXPECT_EQ(box.pixel(at(image, kBlue)), qRgb(0, 0, 255));
        EXPECT_EQ(box.pixel(at(image, kCorner)), cases[i].clear ? kBackground : qRgb(255, 0, 0));
    }
}

// "画像の変更" keeps the item's place, size, format code and transparency setting; the new
// picture's see-through pixels take their colour into the corner the item reads, so that
// they look white while transparency is off and show the ground once it is on.
TEST_F(PictureTest, PictureChangeBringsSeeThroughPixelsIntoTheItemsCorner)
{
    TMainForm& f = open();
    const TImageItem* image = place(f, picture(QStringLiteral("opaque.png")), {100, 50});
    ASSERT_NE(image, nullptr);
    ASSERT_FALSE(image->Scan);
    act(f, "mToolSelect")->trigger();
    test::canvasMouse(f).select({120, 65});
    ASSERT_EQ(f.document().selectedIndex(), 0);
    dialogs.fileNames.push_back(picture(QStringLiteral("clear.webp")));
    act(f, "pImageChange")->trigger();
    EXPECT_EQ(QRect(image->Left, image->Top, image->Width, image->Height), QRect(100, 50, 40, 30));
    EXPECT_FALSE(image->Scan);
    EXPECT_EQ(image->FormatCode, PictureFormat::Bitmap);
    const QRgb corner = f.canvasView().surface().pixel(at(*image, kCorner));
    EXPECT_GE(qRed(corner), 254);
    EXPECT_GE(qGreen(corner), 254);
    EXPECT_GE(qBlue(corner), 254);
    act(f, "mToolScan")->trigger();
    ASSERT_TRUE(image->Scan);
    EXPECT_EQ(f.canvasView().surface().pixel(at(*image, kCorner)), kBackground);
    EXPECT_EQ(f.canvasView().surface().pixel(at(*image, kBlue)), qRgb(0, 0, 255));
    act(f, "mEditUndo")->trigger();
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(f.canvasView().surface().pixel(at(*image, kCorner)), qRgb(255, 0, 0)) << "the opaque picture again";
}

// A file that does not read, or claims more pixels than a picture may have, is refused
// with its message; nothing is added and the document stays unmodified.
TEST_F(PictureTest, BadPicturesAreRefusedWithTheirMessage)
{
    TMainForm& f = open();
    const QByteArray png = read(test::fixturePath(QStringLiteral("pictures/clear.png")));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"cut.png", png.chopped(20), "PNG 画像が不正です"},
        {"cut.gif", read(test::fixturePath(QStringLiteral("pictures/opaque.gif"))).chopped(8),
         "GIF 画像が不正です"},
        {"cut.svg", svgPicture(R"(width="40" height="30")", false).chopped(12), "SVG 画像が不正です"},
    };
    for (const Case& c : cases) {
        write(path(QLatin1String(c.name)), c.bytes);
        EXPECT_EQ(place(f, path(QLatin1String(c.name)), {50, 50}), nullptr) << c.name;
        ASSERT_FALSE(dialogs.errors.isEmpty()) << c.name;
        EXPECT_TRUE(dialogs.errors.takeLast().startsWith(QString::fromUtf8(c.message))) << c.name;
    }
    EXPECT_EQ(labelOf(f).Undo.Count(), 0);
    EXPECT_FALSE(f.document().isModified());
}
