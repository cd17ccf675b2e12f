// Easy print on a raster page: the CD label at the positions of a preset, its ring in
// printer pixels, its items with the label's millimetres added before truncation, every
// layer printed, and what is refused before a job begins.
#include "label_files.h"
#include "platform/error.h"
#include "print_support.h"
#include "printing/easy_printing.h"
#include "printing/print_geometry.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::boundsOf;
using test::rgb;

// A 120 × 120 mm CD label with a 37 mm hole, a blue background and a short red line in its ring.
std::unique_ptr<LabelDocument> blueCd()
{
    auto d = test::makeLabel({lkCD, 120, 120, 37, bfSolid, clBlue});
    d->RecomputePixelSizes(96);
    test::addLine(*d, {20, 227}, {30, 227}, clRed, 1);
    return d;
}

struct Printed {
    QImage page;
    int jobs;
};

Printed easyPrinted(const LabelDocument& label, EasyPrintOption option = EasyPrintOption::Both, int resolution = 600,
                    const PresetLines& presets = DefaultPresets(), int preset = 0, int offset = 0)
{
    SimulatedPrinter printer(resolution, offset, offset);
    EasyPrint(printer, label, 96, presets, preset, option, QStringLiteral("test"), PaperSize(pkA4));
    return {printer.Page().convertToFormat(QImage::Format_RGB32), printer.Jobs()};
}

// The blue pixels of the rows from `top` to `bottom`.
QRect blueBetween(const QImage& page, int top, int bottom)
{
    return boundsOf(page.copy(0, top, page.width(), bottom - top), clBlue).translated(0, top);
}

TEST(EasyPrinting, DefaultsPrintTheCdTwiceOnOnePageWithTheRingsAtTheirPrinterPixels)
{
    const auto label = blueCd();
    const QByteArray before = WriteLabelFile(*label);
    const Printed p = easyPrinted(*label);
    EXPECT_EQ(p.jobs, 1);
    const PrintGeometry at600{600, 600, 100, 0, 0};
    // Upper: 8, 23 mm; lower: 80, 151 mm; 120 mm are 2834 printer pixels.
    ASSERT_EQ(at600.SizeX(120), 2834);
    const QRect upper = blueBetween(p.page, 0, 3500), lower = blueBetween(p.page, 3500, p.page.height());
    EXPECT_EQ(upper.topLeft(), QPoint(188, 543));
    EXPECT_NEAR(upper.right() + 1, 188 + 2834, 1);
    EXPECT_NEAR(upper.bottom() + 1, 543 + 2834, 1);
    EXPECT_EQ(lower.topLeft(), QPoint(at600.PosX(80), at600.PosY(151)));
    EXPECT_NEAR(lower.right() + 1, at600.PosX(80) + 2834, 1);
    // The hole, 37 mm (874 printer pixels), lies in the disc's middle, 980 pixels in from
    // either side across and down, though 120 − 37 is odd; it is left white.
    ASSERT_EQ(at600.SizeX(37), 874);
    for (const bool across : {true, false}) {
        const auto at = [&](int along) {
            const int middle = (across ? 543 : 188) + 2834 / 2;
            return across ? p.page.pixel(along, middle) : p.page.pixel(middle, along);
        };
        const int start = (across ? 188 : 543) + 980;
        EXPECT_EQ(at(start - 1), rgb(clBlue)) << across;
        EXPECT_EQ(at(start), rgb(clWhite)) << across;
        EXPECT_EQ(at(start + 873), rgb(clWhite)) << across;
        EXPECT_EQ(at(start + 874), rgb(clBlue)) << across;
    }
    // Outside the disc, at its bounding box's corner, nothing is printed.
    EXPECT_EQ(p.page.pixel(200, 560), rgb(clWhite));
    EXPECT_EQ(WriteLabelFile(*label), before) << "the document is as it was";
}

TEST(EasyPrinting, TheOptionAndThePresetChooseThePositionsPrinted)
{
    const auto label = blueCd();
    PresetLines presets = DefaultPresets();
    presets[11] = "30";  // User3: upper 30, 40; lower 90, 160
    presets[12] = "40";
    presets[13] = "90";
    presets[14] = "160";
    const PrintGeometry at100{100, 100, 100, 0, 0};
    const QPoint upper(at100.PosX(30), at100.PosY(40)), lower(at100.PosX(90), at100.PosY(160));
    const struct {
        EasyPrintOption option;
        std::vector<QPoint> corners;
    } cases[] = {{EasyPrintOption::Upper, {upper}}, {EasyPrintOption::Lower, {lower}}, {EasyPrintOption::Both, {upper, lower}}};
    for (const auto& c : cases) {
        const Printed p = easyPrinted(*label, c.option, 100, presets, 2);
        const QRect top = blueBetween(p.page, 0, lower.y()), bottom = blueBetween(p.page, lower.y(), p.page.height());
        std::vector<QPoint> corners;
        for (const QRect& r : {top, bottom})
            if (!r.isNull())
                corners.push_back(r.topLeft());
        EXPECT_EQ(corners, c.corners) << int(c.option);
        EXPECT_EQ(p.jobs, 1);
    }
}

// 40 label pixels at 96 pixels per inch are 10.58 mm: with the label at 8 mm the item lies
// at trunc(18.58) = 18 mm, PosX(18), a pixel right of PosX(8) + SizeX(10).
TEST(EasyPrinting, AnItemTakesTheLabelsMillimetresBeforeTruncation)
{
    auto label = test::makeLabel({lkCD, 120, 120, 37, bfNone, clWhite});
    label->RecomputePixelSizes(96);
    test::addLine(*label, {40, 200}, {60, 200}, clRed, 1);
    for (const int offset : {0, 50}) {
        const PrintGeometry g{600, 600, 100, offset, offset};
        const Printed p = easyPrinted(*label, EasyPrintOption::Upper, 600, DefaultPresets(), 0, offset);
        ASSERT_EQ(g.PosX(18), g.PosX(8) + g.SizeX(10) + 1);
        EXPECT_EQ(boundsOf(p.page, clRed).left(), g.PosX(18)) << offset;
        // trunc(52.92 mm + 23) = 75 mm from the top.
        EXPECT_EQ(boundsOf(p.page, clRed).top(), g.PosY(75)) << offset;
    }
}

TEST(EasyPrinting, ItemsOfHiddenLayersArePrinted)
{
    auto label = blueCd();
    label->Layers.push_back({"hidden", false});
    test::addLine(*label, {20, 240}, {40, 240}, clLime, 2, 1);
    label->Layers[0].Visible = false;
    const Printed p = easyPrinted(*label, EasyPrintOption::Upper, 100);
    EXPECT_FALSE(boundsOf(p.page, clRed).isNull());
    EXPECT_FALSE(boundsOf(p.page, clLime).isNull());
}

TEST(EasyPrinting, ACdWithoutItemsStartsAndEndsTheJobWithNothingDrawn)
{
    auto label = test::makeLabel({lkCD, 120, 120, 37, bfSolid, clBlue});
    label->RecomputePixelSizes(96);
    const Printed p = easyPrinted(*label, EasyPrintOption::Both, 100);
    EXPECT_EQ(p.jobs, 1);
    EXPECT_TRUE(boundsOf(p.page, clBlue).isNull());
}

TEST(EasyPrinting, WhatCannotBePrintedIsRefusedBeforeAJobBegins)
{
    PresetLines presets = DefaultPresets();
    presets[8] = "abc";  // User2's lower left
    const auto cd = blueCd();
    const struct {
        const char* what;
        LabelKind kind;
        int preset;
        EasyPrintOption option;
        QString says;
    } cases[] = {
        {"rectangular", lkRect, 0, EasyPrintOption::Both, notCdLabelMessage()},
        {"elliptical", lkEllipse, 0, EasyPrintOption::Both, notCdLabelMessage()},
        {"no preset", lkCD, -1, EasyPrintOption::Both, noPresetChosenMessage()},
        {"a distance that is no number", lkCD, 1, EasyPrintOption::Both, QStringLiteral("'abc' は有効な整数値ではありません")},
    };
    for (const auto& c : cases) {
        cd->Kind = c.kind;
        SimulatedPrinter printer(100, 0, 0);
        try {
            EasyPrint(printer, *cd, 96, presets, c.preset, c.option, QStringLiteral("t"), PaperSize(pkA4));
            ADD_FAILURE() << c.what << " was printed";
        } catch (const PendraError& e) {
            EXPECT_EQ(e.userMessage(), c.says) << c.what;
        }
        EXPECT_EQ(printer.Jobs(), 0) << c.what;
    }
    // The upper position alone needs no lower distance.
    cd->Kind = lkCD;
    EXPECT_EQ(easyPrinted(*cd, EasyPrintOption::Upper, 100, presets, 1).jobs, 1);
}

}  // namespace
}  // namespace pendra
