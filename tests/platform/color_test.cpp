/*
 * Checks that colour values and their names convert both ways, and that system colours resolve to
 * real ones through the application's palette or, where it has no matching role, a fixed default.
 */
#include "platform/color.h"
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace pendra;

TEST(Color, NamesAndValuesOfStandardSystemAndNone)
{
    struct Case {
        Color value;
        const char* name;
    };
    const Case cases[] = {
        {0x000000, "clBlack"},    {0x0000FF, "clRed"},          {0xFF0000, "clBlue"},
        {0xC0C0C0, "clSilver"},   {0xFFFFFF, "clWhite"},        {systemColor(0), "clScrollBar"},
        {systemColor(15), "clBtnFace"}, {systemColor(24), "clInfoBk"}, {0x1FFFFFFF, "clNone"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorName(c.value), std::optional<std::string>(c.name));
        EXPECT_EQ(colorFromName(c.name), std::optional<Color>(c.value));
    }
    // Names are found whatever their case.
    EXPECT_EQ(colorFromName("CLRED"), std::optional<Color>(clRed));
    EXPECT_FALSE(colorName(0x0000FE));
    // Index 24 is the last system colour with a name here, so 25 has to give none.
    EXPECT_FALSE(colorName(systemColor(25)));
    EXPECT_FALSE(colorFromName("clOrange"));
}

TEST(Color, ResolvesChannelsAndSystemColours)
{
    Color c = rgb(1, 2, 3);
    // Red sits in the lowest byte, the reverse of the order in QRgb.
    EXPECT_EQ(c, 0x030201);
    EXPECT_EQ(toQColor(c), QColor(1, 2, 3));
    // A system colour without a palette role resolves to the classic default.
    EXPECT_EQ(resolveColor(systemColor(2)), rgb(0, 0, 128));
    // clBtnFace follows the palette's button colour.
    EXPECT_EQ(resolveColor(clBtnFace), fromQColor(QGuiApplication::palette().color(QPalette::Button)));
}
