// The pixel budget of one file read: the renderings of a layout's labels, the prepared
// shapes and the decoded pictures are charged to one total.
#include "document/items.h"
#include "document/label_limits.h"
#include "document/pixel_budget.h"
#include "platform/error.h"
#include "platform/metafile.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace pendra {
namespace {

TShapeItem shapeOf(int w, int h)
{
    TShapeItem shape;
    shape.Width = w;
    shape.Height = h;
    return shape;
}

Picture bitmapPicture(int w, int h)
{
    Picture p;
    p.setBitmap(Bitmap(w, h, 1));
    return p;
}

// The message of the charge that goes beyond the budget, after `charges` of which all
// but the last must pass; empty when none fails.
QString failing(const std::vector<std::function<void(PixelBudget&)>>& charges)
{
    PixelBudget budget;
    for (std::size_t i = 0; i < charges.size(); ++i) {
        try {
            charges[i](budget);
        } catch (const PendraError& e) {
            EXPECT_EQ(i + 1, charges.size()) << "charge " << i << " failed: " << e.userMessage().toStdString();
            return e.userMessage();
        }
    }
    return {};
}

TEST(PixelBudget, LabelsShapesAndPicturesShareOneTotal)
{
    using Charge = std::function<void(PixelBudget&)>;
    const Charge label = [](PixelBudget& b) { b.chargeLabel(4093, 4093); };  // the largest label, 1083 mm
    const Charge shape = [](PixelBudget& b) { b.chargeShape(shapeOf(4096, 4096)); };
    const Charge picture = [](PixelBudget& b) { b.chargePicture(bitmapPicture(4096, 4096)); };
    // Four placements of the largest label, each with a label-sized shape, fit; a fifth
    // label does not.
    std::vector<Charge> placements;
    for (int i = 0; i < 4; ++i)
        placements.insert(placements.end(), {label, shape});
    EXPECT_EQ(failing(placements), QString());
    placements.push_back(label);
    EXPECT_EQ(failing(placements), QStringLiteral("ラベルと図形と画像の大きさの合計が大きすぎます。"));
    // In a label file: eight label-sized pictures or shapes, then one more.
    for (const auto& one : {shape, picture}) {
        std::vector<Charge> items(8, one);
        EXPECT_EQ(failing(items), QString());
        items.push_back(picture);
        EXPECT_EQ(failing(items), QStringLiteral("図形と画像の大きさの合計が大きすぎます。"));
    }
}

TEST(PixelBudget, OneShapeBeyondTheLargestLabelAndPicturesThatHoldNoPixels)
{
    EXPECT_EQ(failing({[](PixelBudget& b) { b.chargeShape(shapeOf(4097, 4096)); }}),
              QStringLiteral("図形が大きすぎます（4097 × 4096）。"));
    // Sizes that no product of ints holds, and negative ones, are charged as they are.
    EXPECT_FALSE(failing({[](PixelBudget& b) { b.chargeLabel(2147483647, 2147483647); }}).isEmpty());
    EXPECT_EQ(failing({[](PixelBudget& b) { b.chargeShape(shapeOf(-5, 100000)); }}), QString());
    // A metafile holds its records, drawn when it is shown; an empty picture holds nothing.
    const Picture metafile = [] {
        Picture p;
        p.setGraphic(std::make_unique<Metafile>(Metafile::fromBitmap(Bitmap(4096, 4096, 1), Metafile::Kind::Enhanced)));
        return p;
    }();
    ASSERT_EQ(metafile.width(), 4096);
    std::vector<std::function<void(PixelBudget&)>> many(100, [&](PixelBudget& b) {
        b.chargePicture(metafile);
        b.chargePicture(Picture());
    });
    EXPECT_EQ(failing(many), QString());
}

}  // namespace
}  // namespace pendra
