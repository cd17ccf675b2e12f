// The layer overview window: its size from the label's, one captioned picture per layer
// from the base layer down.
#include "document/label_document.h"
#include "editor/layer_overview.h"
#include "render/layer_picture.h"
#include "render/render_test_support.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace pendra;

namespace {

constexpr Color kCanvas = 0x00D0EAE9;

QImage pictureOf(const QLabel* image) { return image->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

// Three layers with items on the base layer only: three pictures "ﾚｲﾔ0" to "ﾚｲﾔ2", the
// last two with the background alone; a 484-unit CD gives a client 392 wide.
TEST(LayerOverview, OnePictureForEachLayerCaptionedByItsNumber)
{
    LabelDocument doc;
    doc.Layers = {Layer{kBaseLayerName, true}, Layer{"B", false}, Layer{"C", true}};
    doc.AppendItem(test::filledShape(60, 200, 100, 80, clRed), 0);
    TLayerForm form;
    form.ShowLayers(doc, kCanvas, 96);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ﾚｲﾔ一覧"));
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.size(), QSize(392, screen.height() / 4 * 3));
    EXPECT_EQ(form.geometry().center(), screen.center());

    ASSERT_EQ(form.Images().size(), 3u);
    std::vector<QImage> pictures;
    for (const QLabel* image : form.Images()) {
        pictures.push_back(pictureOf(image));
        EXPECT_EQ(pictures.back().size(), QSize(242, 242));
        EXPECT_EQ(image->height(), 242);
    }
    const QRect caption(0, 0, 40, 14);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Only the caption's corner differs from the layer's own picture...
        const QImage own = LayerPicture(doc, i, kCanvas, 96);
        EXPECT_NE(pictures[i].copy(caption), own.copy(caption));
        QImage rest = pictures[i];
        QImage ownRest = own;
        for (QImage* im : {&rest, &ownRest})
            for (int y = 0; y < caption.height(); ++y)
                for (int x = 0; x < caption.width(); ++x)
                    im->setPixel(x, y, 0);
        EXPECT_EQ(rest, ownRest);
        // ...and the base layer's alone has the shape.
        EXPECT_EQ(pictures[i].pixelColor(50, 120) == QColor(Qt::red), i == 0);
    }
    // Layers 1 and 2 hold nothing: their pictures differ in the number only.
    EXPECT_EQ(pictures[1].copy(40, 0, 202, 242), pictures[2].copy(40, 0, 202, 242));
    EXPECT_NE(pictures[1].copy(caption), pictures[2].copy(caption));
}

// The pictures stack without gaps in the order added, centred across the window; a column
// taller than the window scrolls.
TEST(LayerOverview, PicturesStackAndScroll)
{
    LabelDocument doc;
    doc.Layers.resize(6, Layer{"L", true});
    doc.AppendItem(test::filledShape(60, 200, 100, 80, clBlue), 5);
    TLayerForm form;
    form.ShowLayers(doc, kCanvas, 96);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.Images().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const QLabel* image = form.Images()[static_cast<std::size_t>(i)];
        EXPECT_EQ(image->y(), 242 * i);
        EXPECT_EQ(image->alignment(), Qt::AlignCenter);
    }
    auto* scroll = form.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(6 * 242, form.height());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // Each picture is centred in its image control, which spans the window's width.
    const QLabel* last = form.Images()[5];
    EXPECT_EQ(last->width(), scroll->viewport()->width());
    const QImage shown = const_cast<QLabel*>(last)->grab().toImage();
    const int offset = (last->width() - 242) / 2;
    EXPECT_EQ(QColor(shown.pixel(offset + 50, 120)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shown.pixel(offset + 241, 121)), QColor(Qt::black));  // the disc's right edge
    EXPECT_EQ(QColor(shown.pixel(offset + 242, 121)), form.palette().color(QPalette::Window));
}
