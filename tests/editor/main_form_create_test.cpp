// Creating items with the tools through real mouse and key events: what each tool makes
// from the current settings of the tool palette and the text bar, its undo entry, and the
// cases where nothing is made.
#include "canvas_mouse.h"
#include "editor/color_swatch.h"
#include "editor_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::canvasMouse;
using pendra::test::EditorTest;

// The settings a fresh window gives new items, and the buttons' indexes as item values:
// the fill type buttons 5 and 6 are the rectangular and the elliptical gradient.
TEST_F(EditorTest, CurrentSettingsStartAsTheControlsShowThemAndMapTheButtons)
{
    TMainForm& f = start();
    const ToolSettings s = f.CurrentSettings();
    EXPECT_EQ(s.LeftColor, clBlack);
    EXPECT_EQ(s.RightColor, clWhite);
    EXPECT_EQ(s.PenWidth, 1);
    EXPECT_EQ(s.PenStyle, psSolid);
    EXPECT_EQ(s.DrawType, dtLine);
    EXPECT_EQ(s.ShapeStyle, dsRect);
    EXPECT_FALSE(s.Scan);
    EXPECT_EQ(s.FontName, f.font().family());
    EXPECT_EQ(s.FontSize, QString::number(f.font().pointSize()));
    EXPECT_TRUE(s.TextStyle.empty());
    EXPECT_EQ(s.TextType, 0);
    EXPECT_EQ(f.TextTypeBox->currentText(), QStringLiteral("横書き"));
    EXPECT_EQ(s.CharPitch, 0);
    EXPECT_EQ(s.LinePitch, 0);

    const TDrawType fills[] = {dtLine, dtFlood, dtHorz, dtVert, dtRect, dtEllipse};
    for (int i = 0; i < 6; ++i) {
        f.bType[static_cast<std::size_t>(i)]->click();
        EXPECT_EQ(f.CurrentSettings().DrawType, fills[i]) << i;
    }
    f.PenStyleIndex = 4;
    f.bStyleRound->click();
    f.mToolScan->trigger();
    f.bItalic->click();
    f.bScanText->click();
    f.LeftColor->setColor(clRed);
    f.FontSizeBox->setEditText(QStringLiteral("14"));
    const ToolSettings changed = f.CurrentSettings();
    EXPECT_EQ(changed.PenStyle, psDashDotDot);
    EXPECT_EQ(changed.ShapeStyle, dsRound);
    EXPECT_TRUE(changed.Scan);
    EXPECT_EQ(changed.TextStyle, (TTextStyles{tsItalic, tsScan}));
    EXPECT_EQ(changed.FontStyle(), TFontStyles{fsItalic});
    EXPECT_EQ(changed.LeftColor, clRed);
    EXPECT_EQ(changed.FontPoints(), 14);
}
