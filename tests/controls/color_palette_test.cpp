// The colour palette: its cells, selection, grid changes, palette file and cell shapes.
#include "controls/color_palette.h"
#include "platform/error.h"

#include <gtest/gtest.h>
#include <QApplication>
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
    // 180 / 8 gives columns of 22 pixels and 80 / 4 rows of 20, so the grid covers x from 0 to 175
    // and a strip of 4 pixels is left on the right.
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
    // Not a palette colour, so a handler that never ran is told apart from one that saw black.
    Color seen = -1;
    QObject::connect(&palette, &GraphicControl::OnMouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        seen = palette.selectedColor();
        EXPECT_EQ(b, Qt::RightButton);
        EXPECT_EQ(QPoint(x, y), QPoint(45, 25));
    });
    // Column 45 / 22 = 2 and row 25 / 20 = 1 give cell 1 × 8 + 2 = 10. The colour is read inside
    // the handler, which proves that the selection changes before the signal is raised.
    QTest::mouseClick(&palette, Qt::RightButton, {}, QPoint(45, 25));
    EXPECT_EQ(palette.selectedCell(), 10);
    EXPECT_EQ(seen, 0x00FF00);
}

TEST_F(EditorPalette, PressInTheStripBesideOrBelowTheGridSelectsNothing)
{
    QSignalSpy down(&palette, &GraphicControl::OnMouseDown);
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(5, 5));
    // This press inside cell 0 shows that the spy counts, so the unchanged count after the loop
    // means that presses in the strip raise no OnMouseDown at all.
    ASSERT_EQ(down.count(), 1);
    for (QPoint strip : {QPoint(176, 5), QPoint(179, 79)}) {
        QTest::mouseClick(&palette, Qt::LeftButton, {}, strip);
        EXPECT_EQ(palette.selectedCell(), 0);
        EXPECT_EQ(palette.selectedColor(), clBlack);
    }
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(palette.cellAt({175, 79}), 31);

    // A grid that does not fill the height leaves a strip below it too.
    palette.resize(180, 83);
    EXPECT_EQ(palette.cellAt({5, 80}), std::nullopt);
    EXPECT_EQ(palette.cellAt({5, 79}), 24);
}

TEST_F(EditorPalette, GridChangesAddAndRemoveCells)
{
    // The cells are a flat list that grows and shrinks at its end: 10 × 4 = 40 appends eight white
    // cells, and going back to 8 columns cuts just those off.
    palette.setCol(10);
    ASSERT_EQ(palette.count(), 40);
    for (int i = 32; i < 40; ++i)
        EXPECT_EQ(palette.cells()[i], clWhite) << i;
    palette.setCol(8);
    EXPECT_EQ(palette.cells(), defaults());

    // The count goes 16, 8, 16, 32, and the cells that were cut off return with their default
    // colours instead of white, save for the last.
    palette.setRow(2);
    palette.setCol(4);
    EXPECT_EQ(palette.count(), 8);
    palette.setRow(4);
    palette.setCol(8);
    std::vector<Color> expected = defaults();
    expected[31] = clWhite;  // the 32nd default is not used when cells come back
    EXPECT_EQ(palette.cells(), expected);

    // Zero, negative and far too large values are ignored, not brought into range: the grid stays
    // at 8 × 4.
    palette.setCol(0);
    palette.setRow(-3);
    palette.setCol(1 << 20);
    EXPECT_EQ(palette.col(), 8);
    EXPECT_EQ(palette.row(), 4);
    EXPECT_EQ(palette.count(), 32);
}

TEST_F(EditorPalette, SaveAndLoadKeepCellsGridLookAndSize)
{
    QTemporaryDir dir;
    QString path = dir.filePath("pendra.plt");
    palette.SavePalette(path);
    // Four bytes for each of the 32 cells and 28 bytes besides: 4 × 32 + 28 = 156.
    EXPECT_EQ(QFileInfo(path).size(), 156);

    TColorPalette loaded;
    loaded.LoadPalette(path);
    EXPECT_EQ(loaded.cells(), defaults());
    EXPECT_EQ(loaded.size(), QSize(180, 80));
    EXPECT_EQ(loaded.col(), 8);
    EXPECT_EQ(loaded.row(), 4);

    // Loading this smaller palette over the 32 cells loaded before shows that the file replaces
    // the grid and cells instead of being merged into them.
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

// A size that cannot show a cell of every column (or row) keeps the size the palette has.
TEST_F(EditorPalette, SizeTooSmallForItsCellsKeepsThePalettesSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("small.plt");
    // Width and height are judged apart, and 3 pixels per cell are enough: for 8 columns 24 is
    // taken and 23 is not, for 4 rows 12 is taken and 11 is not. So 23 × 60 keeps the width of 180
    // but takes the height of 60.
    const struct {
        int32_t width, height;
        QSize shown;
    } cases[] = {
        {0, 0, QSize(180, 80)}, {23, 60, QSize(180, 60)}, {90, 11, QSize(90, 80)}, {24, 12, QSize(24, 12)},
    };
    for (const auto& c : cases) {
        PaletteFile file;  // 8 × 4 cells
        file.cells = defaults();
        file.width = c.width;
        file.height = c.height;
        savePaletteFile(path, file);
        // Reset for each case, because the size kept is the one the palette has when the file is
        // loaded.
        palette.resize(180, 80);
        palette.LoadPalette(path);
        EXPECT_EQ(palette.size(), c.shown) << c.width << " x " << c.height;
    }
}

TEST_F(EditorPalette, MissingFileChangesNothingAndABadOneIsRefusedWhole)
{
    QTemporaryDir dir;
    palette.setCol(5);
    palette.LoadPalette(dir.filePath("none.plt"));
    EXPECT_EQ(palette.count(), 20);

    QString path = dir.filePath("bad.plt");
    palette.SavePalette(path);
    // The full file takes 4 × 20 + 28 = 108 bytes; cut to 40 it cannot hold the 20 cells.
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
        // The dialog runs its own event loop inside the double click, so the answer has to be
        // queued beforehand; the timer fires once that loop runs.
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
    // The signal comes for the cancelled dialog as well as for the accepted one.
    EXPECT_EQ(dbl.count(), 2);
}

// Walks from `from` by `step` to the first pixel that is not the background.
Color firstInk(const QImage& img, QPoint from, QPoint step, Color background)
{
    for (QPoint p = from; img.rect().contains(p); p += step)
        if (fromQColor(img.pixelColor(p)) != background)
            return fromQColor(img.pixelColor(p));
    return background;
}

// Every style, flat and sunken, in a picture of its own row each. Walking in from outside
// a cell, flat cells show their colour at once; sunken ones show grey on the edges that
// face up or left and white on those that face down or right. The picture is written to
// the test program's folder for a look.
TEST(ColorPaletteLook, EveryStyleFlatAndSunken)
{
    const char* names[] = {"psRect", "psEllipse", "psDiamond", "psTriangleT", "psTriangleB", "psTriangleL",
                           "psTriangleR"};
    const Color background = rgb(192, 192, 192);
    // Each cell is 40 × 36 with a margin of one pixel, leaving a shape of 38 × 34 with its middle
    // at (19, 17).
    const int cw = 40, ch = 36, w = cw - 2, h = ch - 2, mx = w / 2, my = h / 2;
    struct Probe {
        QPoint from;
        QPoint step;
        bool facesUpOrLeft;
    };
    const Probe fromLeft{{0, my}, {1, 0}, true}, fromRight{{w - 1, my}, {-1, 0}, false},
        fromTop{{mx, 0}, {0, 1}, true}, fromBottom{{mx, h - 1}, {0, -1}, false};
    // Indexed by style. Slanted edges are met off the middle line: the diamond's upper left edge
    // from the left at y = 8, its lower right edge from the right at y = 25. Each triangle has one
    // probe for a straight side and one for a slanted edge.
    const std::vector<Probe> probes[] = {
        {fromLeft, fromRight, fromTop, fromBottom},
        {fromLeft, fromRight, fromTop, fromBottom},
        {{{0, my / 2}, {1, 0}, true}, {{w - 1, (my + h) / 2}, {-1, 0}, false}},
        {{{0, 3 * h / 4}, {1, 0}, true}, fromBottom},
        {fromTop, {{0, h / 4}, {1, 0}, false}},
        {fromRight, {{3 * w / 4, 0}, {0, 1}, true}},
        {fromLeft, {{w / 4, h - 1}, {0, -1}, false}},
    };
    QImage sheet(8 * cw, 2 * kPalStyleCount * ch, QImage::Format_RGB32);
    QPainter sheetPainter(&sheet);
    for (int style = 0; style < kPalStyleCount; ++style) {
        for (bool sunken : {false, true}) {
            SCOPED_TRACE(std::string(names[style]) + (sunken ? " sunken" : " flat"));
            TColorPalette p;
            p.setColor(background);
            p.setRow(1);
            p.resize(8 * cw, ch);
            p.setStyle(style);
            p.setCtl3D(sunken);
            QImage img = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Two rows per style, flat above sunken: style 2 sunken is row 5, at y = 180.
            sheetPainter.drawImage(0, (2 * style + sunken) * ch, img);
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(i);
                const QImage cell = img.copy(cw * i + 1, 1, w, h);
                const Color colour = p.cells()[i];
                EXPECT_EQ(fromQColor(cell.pixelColor(mx, my)), colour);
                EXPECT_EQ(fromQColor(img.pixelColor(cw * i, 0)), background);  // the gap between cells
                for (const Probe& probe : probes[style]) {
                    Color expected = !sunken ? colour : probe.facesUpOrLeft ? clGray : clWhite;
                    EXPECT_EQ(firstInk(cell, probe.from, probe.step, background), expected)
                        << probe.from.x() << "," << probe.from.y();
                }
            }
        }
    }
    // Ended before saving, so the painter no longer holds the image it drew into.
    sheetPainter.end();
    sheet.save(QDir(QCoreApplication::applicationDirPath()).filePath("color_palette_styles.png"));
}

}  // namespace
}  // namespace pendra
