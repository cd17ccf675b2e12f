// The print layout's sheet picture: after each kind of change, the kept recordings drawn
// again over the area the change names give the pixels of a picture drawn afresh, at every
// zoom and at device pixel ratios 1 and 2; a move names only where the placement was and
// is; and at ratio 2 the labels are drawn at the device's resolution, not scaled up.
#include "printing/label_files.h"
#include "printing/layout_file.h"
#include "printing/sheet_picture.h"
#include "raster/raster.h"
#include "render/editor_canvas_state.h"
#include "render/render_test_support.h"

#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace pendra {
namespace {

constexpr int kPpi = 96;

// The sheet as the window's box shows it at a zoom and a device pixel ratio.
QSize boxSize(const SheetPicture& picture, int zoom) { return {ZoomValue(picture.size().width(), zoom), ZoomValue(picture.size().height(), zoom)}; }

QImage newBox(const SheetPicture& picture, int zoom, int ratio)
{
    QImage image(boxSize(picture, zoom) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

void paint(SheetPicture& picture, QImage& box, int zoom, const QRegion& area = {})
{
    QPainter p(&box);
    picture.Paint(p, boxSize(picture, zoom), area);
}

// The layout drawn by a picture that keeps nothing.
QImage afresh(const Layout& layout, int zoom, int ratio)
{
    SheetPicture fresh;
    fresh.Update(layout, kPpi);
    QImage box = newBox(fresh, zoom, ratio);
    paint(fresh, box, zoom);
    return box;
}

class SheetPictureTest : public ::testing::Test {
protected:
    std::unique_ptr<TPendraBox> loaded(const QString& path, int leftMm, int topMm)
    {
        auto box = std::make_unique<TPendraBox>();
        box->PixelsPerInch = kPpi;
        box->LoadLabel(path);
        box->MoveTo(leftMm, topMm);
        return box;
    }
    QString labelFile(const QString& name, const test::LabelParams& params, bool items)
    {
        auto d = test::makeLabel(params);
        d->RecomputePixelSizes(kPpi);
        if (items) {
            test::addLine(*d, {4, 4}, {d->LabelWidthPx - 6, d->LabelHeightPx - 9}, clNavy, 2);
            test::addShape(*d, QRect(10, 12, 30, 20), clYellow);
            test::addText(*d, {8, d->LabelHeightPx / 2}, QStringLiteral("見本 Ag"));
        }
        return test::writeLabel(dir, name, *d);
    }
    // Twelve placements of every kind, some overlapping, on a 250 × 300 mm sheet: the
    // sample label (pictures, gradients, texts of every arrangement) twice, and small
    // labels with and without a background, with and without items.
    Layout twelve()
    {
        Layout layout;
        layout.PaperKind = pkUser;
        layout.Sheet = {250, 300};
        const QString sample = test::fixturePath(QStringLiteral("labels/sample.vrx"));
        const QString files[] = {
            labelFile(QStringLiteral("rect.vrx"), {lkRect, 45, 30, 15, bfSolid, clSilver}, true),
            labelFile(QStringLiteral("oval.vrx"), {lkEllipse, 50, 35, 15, bfNone, clWhite}, true),
            labelFile(QStringLiteral("cd.vrx"), {lkCD, 60, 60, 20, bfSolid, clAqua}, true),
            labelFile(QStringLiteral("plain.vrx"), {lkRect, 30, 20, 15, bfNone, clWhite}, false),
        };
        layout.Placements.push_back(loaded(sample, 0, 0));
        layout.Placements.push_back(loaded(sample, 110, 150));
        for (int i = 0; i < 10; ++i)
            layout.Placements.push_back(loaded(files[i % 4], 130 + (i % 2) * 55, 5 + (i / 2) * 28));
        return layout;
    }

    QTemporaryDir dir;
};

TEST_F(SheetPictureTest, WhatIsKeptAndDrawnAgainIsWhatADrawingAfreshShows)
{
    struct Edit {
        const char* name;
        std::function<void(Layout&)> apply;
    };
    const Edit edits[] = {
        {"move a small label", [](Layout& l) { l.Placements[5]->MoveToPixels(l.Placements[5]->Left + 37, 90); }},
        {"move the sample over others", [](Layout& l) { l.Placements[0]->MoveTo(100, 40); }},
        {"move one under the sample", [](Layout& l) { l.Placements[3]->MoveTo(120, 60); }},
        {"clear a label",
         [](Layout& l) {
             // A label cleared shows white, whatever its background.
             l.Placements[4]->ClearLabel();
         }},
        {"a label read into another",
         [this](Layout& l) {
             auto other = loaded(labelFile(QStringLiteral("new.vrx"), {lkCD, 50, 50, 15, bfSolid, clLime}, true), 0, 0);
             l.Placements[2]->SwapLabel(*other);
         }},
        {"duplicate",
         [](Layout& l) {
             auto copy = std::make_unique<TPendraBox>();
             copy->Assign(*l.Placements[1]);
             copy->MoveToPixels(copy->Left + 5, copy->Top + 5);
             l.Placements.push_back(std::move(copy));
         }},
        {"delete from the middle", [](Layout& l) { l.Placements.erase(l.Placements.begin() + 6); }},
        {"a size and an item changed in place",
         [](Layout& l) {
             l.Placements[7]->SizeLabel(70, 20);
             test::addLine(l.Placements[8]->Label(), {0, 0}, {60, 30}, clRed, 3);
             l.Placements[8]->RenderLabel();
         }},
        {"another paper", [](Layout& l) { l.Sheet = {200, 280}; }},
        {"delete all", [](Layout& l) { l.Placements.clear(); }},
    };
    for (const auto& [zoom, ratio] : {std::pair{100, 1}, {50, 1}, {75, 1}, {150, 1}, {200, 1}, {75, 2}, {100, 2}}) {
        SCOPED_TRACE(testing::Message() << zoom << " % at ratio " << ratio);
        Layout layout = twelve();
        SheetPicture kept;
        const QRegion first = kept.Update(layout, kPpi);
        EXPECT_TRUE(first.contains(QRect(QPoint(), kept.size()))) << "all at first";
        QImage box = newBox(kept, zoom, ratio);
        paint(kept, box, zoom);
        ASSERT_EQ(test::imageDifferences(box, afresh(layout, zoom, ratio), box.rect()), "");
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            edit.apply(layout);
            const QRegion changed = kept.Update(layout, kPpi);
            if (box.size() != boxSize(kept, zoom) * ratio) {
                box = newBox(kept, zoom, ratio);
                paint(kept, box, zoom);
            } else {
                ASSERT_FALSE(changed.isEmpty());
                paint(kept, box, zoom, kept.BoxArea(changed, boxSize(kept, zoom)));
            }
            EXPECT_EQ(test::imageDifferences(box, afresh(layout, zoom, ratio), box.rect()), "");
        }
    }
}

TEST_F(SheetPictureTest, AMoveNamesOnlyWhereThePlacementWasAndIs)
{
    Layout layout = twelve();
    SheetPicture picture;
    picture.Update(layout, kPpi);
    TPendraBox& moved = *layout.Placements[4];
    const QRect was(moved.Left - 1, moved.Top - 1, moved.Width() + 2, moved.Height() + 2);
    moved.MoveToPixels(moved.Left + 100, moved.Top + 3);
    const QRect is = was.translated(100, 3);
    EXPECT_EQ(picture.Update(layout, kPpi), QRegion(was) + QRegion(is));
    EXPECT_TRUE(picture.Update(layout, kPpi).isEmpty()) << "nothing changed since";
    // At 200 % the box's area is twice the sheet's, with a pixel all round for the rounding.
    const QSize box = boxSize(picture, 200);
    EXPECT_EQ(picture.BoxArea(QRegion(is), box).boundingRect(),
              QRect(QPoint(is.left() * 2 - 1, is.top() * 2 - 1), QPoint(is.right() * 2 + 2, is.bottom() * 2 + 2)));
}

// A label's diagonal line and text at a device pixel ratio of 2 are drawn at the device's
// resolution: their edges step by single device pixels, where a picture drawn at 1x and
// scaled up steps by two. A 1-pixel line at 100 % is 2 device pixels thick, as on paper.
TEST_F(SheetPictureTest, AtDevicePixelRatio2TheLabelsAreDrawnAtDeviceResolution)
{
    auto d = test::makeLabel({lkRect, 60, 40, 15, bfNone, clWhite});
    d->RecomputePixelSizes(kPpi);
    test::addLine(*d, {10, 10}, {200, 110}, clBlack, 1);
    test::addLine(*d, {10, 130}, {200, 130}, clBlack, 1);
    test::addText(*d, {20, 60}, QStringLiteral("見本 Ag"));
    Layout layout;
    layout.Sheet = {100, 100};
    layout.Placements.push_back(loaded(test::writeLabel(dir, QStringLiteral("d.vrx"), *d), 10, 10));
    SheetPicture picture;
    picture.Update(layout, kPpi);
    QImage sharp = newBox(picture, 100, 2);
    paint(picture, sharp, 100);
    QImage once = newBox(picture, 100, 1);
    paint(picture, once, 100);
    const QImage scaledUp = once.scaled(once.size() * 2);

    const int x0 = MmToPixel(kPpi, 10), y0 = MmToPixel(kPpi, 10);
    // Aligned blocks of 2 × 2 device pixels that are not of one colour, over the label.
    const auto splitBlocks = [&](const QImage& image) {
        int split = 0;
        for (int y = 2 * y0 + 4; y < 2 * (y0 + 140); y += 2)
            for (int x = 2 * x0 + 4; x < 2 * (x0 + 220); x += 2) {
                const QRgb p = image.pixel(x, y);
                split += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p;
            }
        return split;
    };
    EXPECT_EQ(splitBlocks(scaledUp), 0);
    EXPECT_GT(splitBlocks(sharp), 150) << "the diagonal and the glyphs' edges";
    // The straight line: 2 device pixels thick at its place.
    int thick = 0;
    for (int y = 2 * (y0 + 125); y < 2 * (y0 + 135); ++y)
        thick += sharp.pixel(2 * (x0 + 100), y) == qRgb(0, 0, 0);
    EXPECT_EQ(thick, 2);
    EXPECT_EQ(sharp.pixel(2 * (x0 + 100), 2 * (y0 + 130)), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace pendra
