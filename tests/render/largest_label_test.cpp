/*
 * Finds the largest square label that LabelFits accepts, covers it with an image, two kinds of
 * text and a filled shape, then saves it, opens it again and draws it at half size. One length in
 * pixels, side, sets the items' sizes and the points looked at in the end.
 */
#include "document/label_file.h"
#include "document/label_limits.h"
#include "document/shape_image.h"
#include "raster/raster.h"
#include "render/label_canvas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pendra;

// Whatever the editor can make opens again: the largest label it takes, covered by a
// filled shape, an image of its full size and texts as large as itself.
TEST(LargestLabel, WithCoveringItemsSavesOpensAndDraws)
{
    // Steps down from 2000 mm one millimetre at a time, so the test follows the limit when that
    // changes; the first square that fits is the largest up to 2000 mm.
    int mm = 2000;
    while (!LabelFits(MmToPixel(96, mm), MmToPixel(96, mm), 0))
        --mm;
    LabelDocument d;
    d.Kind = lkRect;
    d.LabelWidthMm = d.LabelHeightMm = mm;
    d.RecomputePixelSizes(96);
    const int side = d.LabelWidthPx;
    // Guards the search above: with a much lower limit the rest would pass on a small label and
    // prove little.
    ASSERT_GT(side, 4000);

    auto image = std::make_unique<TImageItem>();
    image->Picture.setBitmap(Bitmap(side, side, 1));
    image->Width = image->Height = side;
    d.AppendItem(std::move(image), 0);
    auto list = std::make_unique<TTextListItem>();
    list->Lines = {"AB", "CD"};
    list->Font.Name = "IPAGothic";
    list->Font.Height = -side / 2;
    list->Width = list->Height = side;
    d.AppendItem(std::move(list), 0);
    auto text = std::make_unique<TTextItem>();
    text->Text = "W";
    text->FontName = "IPAGothic";
    // Points from pixels at 96 per inch: 4800 px would give 3600 pt.
    text->FontSize = side * 72 / 96;
    d.AppendItem(std::move(text), 0);
    auto shape = std::make_unique<TShapeItem>();
    shape->Width = shape->Height = side;
    shape->DrawType = dtFlood;
    shape->DrawStyle = dsRound;
    shape->S_Color = clLime;
    PrepareShapeImage(*shape);
    d.AppendItem(std::move(shape), 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.vrx"));
    SaveLabelFile(d, path);
    LabelDocument back;
    ASSERT_EQ(OpenLabelFile(back, path, 96), OpenResult::Opened);
    ASSERT_EQ(back.ItemCount(), d.ItemCount());
    for (int i = 0; i < d.ItemCount(); ++i)
        EXPECT_TRUE(SameItem(back.Item(i), d.Item(i))) << back.Item(i).ClassName();
    EXPECT_EQ(back.ItemAs<TShapeItem>(3).Image.width(), side);

    EditorCanvasState state;
    // At 50 percent the label's middle, (side / 2, side / 2), lands on (side / 4, side / 4) of the
    // box.
    state.ZoomPercent = 50;
    QImage box;
    RefreshCanvas(box, back, state);
    ASSERT_EQ(box.size(), QSize(side / 2, side / 2));
    EXPECT_EQ(fromQColor(box.pixelColor(side / 4, side / 4)), clLime);  // the shape on top
    EXPECT_EQ(fromQColor(box.pixelColor(2, 2)), clBlack);  // the image's corner, outside the round shape
}
