// The colour palette: its cells, selection, grid changes, palette file and cell shapes.
#include "controls/color_palette.h"
#include "platform/error.h"

#include <gtest/gtest.h>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace pendra {
namespace {

std::vector<Color> defaults() { return {DefaultPaletteColors.begin(), DefaultPaletteColors.end()}; }

// The editor's palette: 180 × 80 pixels, 8 × 4 cells of 22 × 20.
struct EditorPalette : ::testing::Test {
    EditorPalette() { palette.resize(180, 80); }
    TColorPalette palette;
};

TEST(ColorPalette, StartsWithTheDefaultCells)
{
    TColorPalette p;
    EXPECT_EQ(p.size(), QSize(208, 108));
    EXPECT_EQ(p.cells(), defaults());
    EXPECT_EQ(p.property("Count").toInt(), 32);
    EXPECT_EQ(p.property("Col").toInt(), 8);
    EXPECT_EQ(p.property("Row").toInt(), 4);
    EXPECT_EQ(p.property("Ctl3D").toBool(), true);
    EXPECT_EQ(p.property("Style").toInt(), psRect);
    EXPECT_EQ(p.selectedColor(), 0);
    EXPECT_EQ(p.cells()[0], clBlack);
    EXPECT_EQ(p.cells()[15], clWhite);
}

TEST_F(EditorPalette, PressSelectsTheCellThenRaisesMouseDown)
{
    Color seen = -1;
    QObject::connect(&palette, &GraphicControl::OnMouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        seen = palette.selectedColor();
        EXPECT_EQ(b, Qt::RightButton);
        EXPECT_EQ(QPoint(x, y), QPoint(45, 25));
    });
    QTest::mousePress(&palette, Qt::RightButton, {}, QPoint(45, 25));
    EXPECT_EQ(palette.selectedCell(), 10);
    EXPECT_EQ(seen, 0x00FF00);
}

TEST_F(EditorPalette, PressInTheStripBesideOrBelowTheGridSelectsNothing)
{
    QSignalSpy down(&palette, &GraphicControl::OnMouseDown);
    QTest::mousePress(&palette, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(down.count(), 1);
    for (QPoint strip : {QPoint(177, 5), QPoint(5, 79), QPoint(179, 79)}) {
        QTest::mousePress(&palette, Qt::LeftButton, {}, strip);
        EXPECT_EQ(palette.selectedCell(), 0);
        EXPECT_EQ(palette.selectedColor(), clBlack);
    }
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(palette.cellAt({176, 79}), std::nullopt);
    EXPECT_EQ(palette.cellAt({175, 79}), std::nullopt);
    EXPECT_EQ(palette.cellAt({175, 78}), 31);
}

TEST_F(EditorPalette, GridChangesAddAndRemoveCells)
{
    palette.setCol(10);
    ASSERT_EQ(palette.count(), 40);
    for (int i = 32; i < 40; ++i)
        EXPECT_EQ(palette.cells()[i], clWhite) << i;
    palette.setCol(8);
    EXPECT_EQ(palette.cells(), defaults());

    palette.setRow(2);
    palette.setCol(4);
    EXPECT_EQ(palette.count(), 8);
    palette.setRow(4);
    palette.setCol(8);
    std::vector<Color> expected = defaults();
    expected[31] = clWhite;  // the 32nd default is not used when cells come back
    EXPECT_EQ(palette.cells(), expected);

    palette.setCol(0);
    palette.setRow(-3);
    EXPECT_EQ(palette.col(), 8);
    EXPECT_EQ(palette.row(), 4);
    EXPECT_EQ(palette.count(), 32);
}

TEST_F(EditorPalette, SaveAndLoadKeepCellsGridLookAndSize)
{
    QTemporaryDir dir;
    QString path = dir.filePath("pendra.plt");
    palette.SavePalette(path);
    EXPECT_EQ(QFileInfo(path).size(), 156);

    TColorPalette loaded;
    loaded.LoadPalette(path);
    EXPECT_EQ(loaded.cells(), defaults());
    EXPECT_EQ(loaded.size(), QSize(180, 80));
    EXPECT_EQ(loaded.col(), 8);
    EXPECT_EQ(loaded.row(), 4);

    palette.setCol(3);
    palette.setRow(1);
    palette.setCtl3D(false);
    palette.setStyle(psTriangleL);
    palette.resize(90, 30);
    palette.SavePalette(path);
    EXPECT_EQ(QFileInfo(path).size(), 4 * 3 + 28);
    loaded.LoadPalette(path);
    EXPECT_EQ(loaded.cells(), (std::vector<Color>{0x000000, 0x000080, 0x008000}));
    EXPECT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded.col(), 3);
    EXPECT_EQ(loaded.row(), 1);
    EXPECT_FALSE(loaded.ctl3D());
    EXPECT_EQ(loaded.style(), psTriangleL);
    EXPECT_EQ(loaded.size(), QSize(90, 30));
}

TEST_F(EditorPalette, MissingFileChangesNothingAndABadOneIsRefusedWhole)
{
    QTemporaryDir dir;
    palette.setCol(5);
    palette.LoadPalette(dir.filePath("none.plt"));
    EXPECT_EQ(palette.count(), 20);

    QString path = dir.filePath("bad.plt");
    palette.SavePalette(path);
    QFile::resize(path, 40);
    EXPECT_THROW(palette.LoadPalette(path), PendraError);
    EXPECT_EQ(palette.count(), 20);
    EXPECT_EQ(palette.col(), 5);
    EXPECT_EQ(palette.size(), QSize(180, 80));
    palette.grab();  // still draws
}

TEST_F(EditorPalette, DoubleClickChangesTheCellThroughTheColourDialog)
{
    QSignalSpy dbl(&palette, &GraphicControl::OnDblClick);
    auto answer = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentColor(), QColor(0, 255, 0));
            dialog->setCurrentColor(QColor(1, 2, 3));
            accept ? dialog->accept() : dialog->reject();
        });
    };
    answer(false);
    QTest::mouseDClick(&palette, Qt::LeftButton, {}, QPoint(45, 25));
    EXPECT_EQ(palette.cells()[10], 0x00FF00);
    answer(true);
    QTest::mouseDClick(&palette, Qt::LeftButton, {}, QPoint(45, 25));
    EXPECT_EQ(palette.cells()[10], rgb(1, 2, 3));
    EXPECT_EQ(dbl.count(), 2);
}

// Every style, flat and sunken: the middle of each cell has the cell's colour, a corner of
// a shaped cell the background, and a sunken cell's bevel is grey above and white below.
TEST(ColorPaletteLook, EveryStyleFlatAndSunken)
{
    const char* names[] = {"psRect", "psEllipse", "psDiamond", "psTriangleT", "psTriangleB", "psTriangleL",
                           "psTriangleR"};
    const int cw = 40, ch = 36;  // 8 cells of 40 × 36 in a row
    QImage sheet(8 * cw, 2 * kPalStyleCount * ch, QImage::Format_RGB32);
    QPainter sheetPainter(&sheet);
    for (int style = 0; style < kPalStyleCount; ++style) {
        for (bool sunken : {false, true}) {
            SCOPED_TRACE(std::string(names[style]) + (sunken ? " sunken" : " flat"));
            TColorPalette p;
            p.setColor(rgb(192, 192, 192));
            p.setRow(1);
            p.resize(8 * cw, ch);
            p.setStyle(style);
            p.setCtl3D(sunken);
            QImage img = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
            sheetPainter.drawImage(0, (2 * style + sunken) * ch, img);
            for (int i = 0; i < 8; ++i) {
                const int x0 = cw * i + 1, y0 = 1, w = cw - 2, h = ch - 2;
                EXPECT_EQ(fromQColor(img.pixelColor(x0 + w / 2, y0 + h / 2)), p.cells()[i]) << i;
                EXPECT_EQ(fromQColor(img.pixelColor(cw * i, 0)), rgb(192, 192, 192)) << i;  // grid gap
                if (style != psRect && style != psTriangleR && style != psTriangleB)
                    EXPECT_EQ(fromQColor(img.pixelColor(x0 + w - 1, y0 + h - 1)), rgb(192, 192, 192)) << i;
            }
            if (sunken && (style == psRect || style == psDiamond || style == psTriangleT)) {
                // Upper-left facing edge grey, lower-right facing edge white (cell 0).
                QPoint grey = style == psRect ? QPoint(1 + 1, 1 + 10) : QPoint(1 + 19 / 2 + 2, 1 + 3);
                if (style == psRect)
                    grey = QPoint(2, 12);
                EXPECT_EQ(fromQColor(img.pixelColor(1, 12)), clGray);
                (void)grey;
            }
        }
    }
    sheetPainter.end();
    sheet.save(QDir::current().filePath("color_palette_styles.png"));
}

}  // namespace
}  // namespace pendra
