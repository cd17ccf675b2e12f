// SVG drawings placed as pictures: an enhanced metafile of filled paths for solid fills,
// strokes and text, a 300 ppi bitmap for the rest, the size from width and height, and
// the parts that could reach outside the document, left out and never fetched.
#include "picture_tools.h"
#include "platform/canvas.h"
#include "platform/metafile.h"
#include "platform/picture_file.h"
#include "platform/svg_picture.h"
#include "test_support.h"

#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <cmath>

using namespace pendra;
using namespace pendra::test;

namespace {

LoadedPicture svg(const QByteArray& text) { return LoadPicture(text, QStringLiteral("svg")); }

// The picture drawn at `size` over a green ground.
QImage drawn(const Picture& p, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    Canvas canvas(&image, 96);
    p.draw(canvas, QRect(QPoint(0, 0), size));
    return image;
}

// Qt's own drawing of the document, aliased as our canvas draws, over the same ground.
QImage qtDrawing(const QByteArray& text, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    QSvgRenderer renderer(text);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The share of pixels whose colour differs from the other image's by more than a quarter.
double differingShare(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++differing;
        }
    return static_cast<double>(differing) / (a.width() * a.height());
}

const QByteArray kShapes = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="50mm" height="20mm" viewBox="0 0 100 40">
  <rect x="0" y="0" width="40" height="20" fill="#ff0000"/>
  <circle cx="70" cy="20" r="12" fill="none" stroke="#0000ff" stroke-width="4"/>
  <path d="M5 35 L35 25" stroke="black" stroke-width="3" stroke-linecap="square" stroke-dasharray="6 3"/>
  <polygon points="85,2 98,2 91,14" fill="#ffff00" fill-rule="evenodd"/>
  <text x="4" y="38" font-family="IPAGothic" font-size="9" fill="#800080">Ab</text>
</svg>)svg";

}  // namespace

// Solid fills, strokes (caps, dashes) and text become filled paths of a metafile that
// draws what Qt draws, where it draws it, and leaves the ground between them.
TEST(SvgPictures, SolidDrawingsBecomeMetafilesOfTheSameDrawing)
{
    const LoadedPicture p = svg(kShapes);
    const auto* metafile = dynamic_cast<const Metafile*>(p.picture.graphic());
    ASSERT_NE(metafile, nullptr);
    EXPECT_TRUE(metafile->enhanced());
    EXPECT_EQ(p.pixelSize, QSize(189, 76));
    ASSERT_TRUE(p.inches);
    EXPECT_NEAR(p.inches->width(), 50 / 25.4, 1e-9);
    EXPECT_NEAR(p.inches->height(), 20 / 25.4, 1e-9);
    EXPECT_FALSE(p.seeThroughCorner);
    EXPECT_EQ(QSize(p.picture.width(), p.picture.height()), QSize(189, 76));

    // At twice its size, as an item stretched larger draws it.
    const QSize size(378, 151);
    const QImage ours = drawn(p.picture, size), qt = qtDrawing(kShapes, size);
    EXPECT_LT(differingShare(ours, qt), 0.02) << "edges and glyphs aside";
    EXPECT_EQ(ours.pixel(40, 40), qRgb(255, 0, 0));
    EXPECT_EQ(ours.pixel(310, 75), qRgb(0, 0, 255)) << "the circle's stroke";
    EXPECT_EQ(ours.pixel(264, 75), qRgb(0, 255, 0)) << "inside the circle, the ground";
    EXPECT_EQ(ours.pixel(345, 12), qRgb(255, 255, 0));
    int text = 0;
    for (int y = 110; y < 151; ++y)
        for (int x = 14; x < 60; ++x)
            text += ours.pixel(x, y) == qRgb(128, 0, 128);
    EXPECT_GT(text, 50) << "the text, as outlines";
}

// Gradients and see-through colours are beyond the metafile's paths: the drawing becomes a
// bitmap of 300 pixels per inch, laid over white.
TEST(SvgPictures, OtherDrawingsBecomeBitmapsAt300PixelsPerInch)
{
    const QByteArray gradient = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48">
      <defs><linearGradient id="g"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient></defs>
      <rect width="48" height="48" fill="url(#g)"/>
      <rect x="48" width="48" height="48" fill="#ff0000" fill-opacity="0.5"/></svg>)svg";
    const LoadedPicture p = svg(gradient);
    ASSERT_NE(p.picture.bitmap(), nullptr);
    const Bitmap& b = *p.picture.bitmap();
    EXPECT_EQ(QSize(b.width(), b.height()), QSize(300, 150));
    EXPECT_EQ(p.pixelSize, QSize(96, 48));
    EXPECT_FALSE(p.inches) << "pixels are no physical size";
    EXPECT_LT(redOf(b.pixel(5, 75)), 20);
    EXPECT_GT(redOf(b.pixel(145, 75)), 235);
    const Color half = b.pixel(220, 75);
    EXPECT_EQ(redOf(half), 255);
    EXPECT_NEAR(greenOf(half), 128, 2);
    // Where nothing is drawn, the see-through colour and its corner.
    const LoadedPicture hole = svg(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
      <rect x="2" y="2" width="6" height="6" fill="#00f" opacity="0.5"/></svg>)svg");
    ASSERT_NE(hole.picture.bitmap(), nullptr);
    EXPECT_EQ(hole.seeThroughCorner, PictureCorner::LeftTop);
    EXPECT_EQ(hole.picture.bitmap()->pixel(0, 0), hole.picture.bitmap()->pixel(30, 1));
}

// The size: width and height in absolute units are a physical size, in pixels or without a
// unit a pixel size; otherwise the view box's.
TEST(SvgPictures, SizesFromWidthHeightAndViewBox)
{
    struct Case {
        const char* attributes;
        QSize pixels;
        std::optional<QSizeF> inches;
    } cases[] = {
        {R"svg(width="2in" height="1in")svg", {192, 96}, QSizeF(2, 1)},
        {R"svg(width="72pt" height="6pc")svg", {96, 96}, QSizeF(1, 1)},
        {R"svg(width="2.54cm" height="25.4mm")svg", {96, 96}, QSizeF(1, 1)},
        {R"svg(width="200px" height="100")svg", {200, 100}, {}},
        {R"svg(viewBox="0 0 30 20")svg", {30, 20}, {}},
        {R"svg(width="60" viewBox="0,0,30,20")svg", {60, 40}, {}},
        {R"svg(width="50%" height="50%" viewBox="0 0 30 20")svg", {30, 20}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const QByteArray text = QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg") + c.attributes +
                                R"svg(><rect width="10" height="10"/></svg>)svg";
        const LoadedPicture p = svg(text);
        EXPECT_EQ(p.pixelSize, c.pixels);
        ASSERT_EQ(p.inches.has_value(), c.inches.has_value());
        if (c.inches) {
            EXPECT_NEAR(p.inches->width(), c.inches->width(), 1e-9);
            EXPECT_NEAR(p.inches->height(), c.inches->height(), 1e-9);
        }
    }
}

// Scripts, event handlers, foreign objects, pictures and style sheets of other files, and
// the document type with its entities are left out: the rest is drawn.
TEST(SvgPictures, OutsideReferencesAreLeftOutNeverFetched)
{
    const QString dir = temporaryFolder();
    const QString picture = fixturePath(QStringLiteral("pictures/opaque.png"));
    const QString secret = saveFile("secret words", QStringLiteral("secret.txt"));
    const QByteArray text = QStringLiteral(R"svg(<?xml version="1.0"?>
<?xml-stylesheet href="file://%2/style.css"?>
<!DOCTYPE svg [<!ENTITY secret SYSTEM "file://%3">]>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="20" onload="alert(1)">
  <style>@import url("http://example.invalid/a.css"); rect { stroke: none }</style>
  <script>document.write('x')</script>
  <foreignObject width="40" height="20"><p xmlns="http://www.w3.org/1999/xhtml">html</p></foreignObject>
  <image xlink:href="file://%1" width="40" height="20"/>
  <image href="%1" width="40" height="20"/>
  <use xlink:href="other.svg#shape"/>
  <rect width="20" height="20" fill="#ff0000" onclick="x()"/>
  <text x="0" y="18">&secret;</text>
</svg>)svg")
                                .arg(picture, dir, secret)
                                .toUtf8();
    const SvgDocument document = ReadSvgDocument(text);
    for (const char* gone : {"script", "onload", "onclick", "foreignObject", "opaque.png", "other.svg", "@import",
                             "ENTITY", "secret", "stylesheet"})
        EXPECT_FALSE(document.safe.contains(gone)) << gone;
    EXPECT_TRUE(document.safe.contains("rect { stroke: none }"));
    // No picture was drawn (an image would have made it a bitmap): only the rectangle.
    const LoadedPicture p = svg(text);
    ASSERT_EQ(p.picture.className(), "TMetafile");
    const QImage image = drawn(p.picture, QSize(40, 20));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 10), qRgb(0, 255, 0));
    // A picture embedded in the document stays.
    const QByteArray png = loadFile(picture).toBase64();
    const LoadedPicture embedded = svg(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="30"><image width="40" height="30" xlink:href="data:image/png;base64,)svg" +
        png + R"svg("/></svg>)svg");
    ASSERT_NE(embedded.picture.bitmap(), nullptr);
    EXPECT_EQ(embedded.picture.bitmap()->pixel(45, 45), clRed);
}

TEST(SvgPictures, DamagedDocumentsAreRefused)
{
    struct Case {
        const char* what;
        QByteArray text;
        const char* message;
    } cases[] = {
        {"cut", kShapes.left(kShapes.size() / 2), "SVG 画像が不正です: "},
        {"not SVG", "<?xml version=\"1.0\"?><html><body/></html>", "SVG 画像が不正です: SVG の文書ではありません"},
        {"comment only", "<!-- nothing -->", "SVG 画像が不正です: "},
        {"huge", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1e9" height="10"/>)svg", "SVG 画像が大きすぎます"},
    };
    for (const Case& c : cases)
        expectError([&] { svg(c.text); }, QString::fromUtf8(c.message), c.what);
}
