// Start-up, settings and shut-down of the editor window; the command-line file; the file
// associations.
#include "controls/color_palette.h"
#include "controls/up_down.h"
#include "controls/zp_scroll_box.h"
#include "editor/color_swatch.h"
#include "editor/file_association.h"
#include "editor/number_field.h"
#include "editor/paint_box.h"
#include "document/settings_file.h"
#include "editor_fixture.h"
#include "sample_label.h"
#include "raster/raster.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QToolButton>
#include <QLabel>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::kFillTypeButtons;
using pendra::test::labelOf;
using pendra::test::control;

namespace {

// A first-generation label with no texts and no shapes, a horizontal gradient background.
QByteArray emptyFirstGeneration()
{
    QByteArray b;
    for (int32_t v : {0, 0, 1, 0x0000FF, 0xFF0000})
        b.append(reinterpret_cast<const char*>(&v), 4);
    return b;
}

}  // namespace

TEST_F(EditorTest, FirstStartWithoutSettings)
{
    write(path(QStringLiteral("pendra.plt")), QByteArray("not a palette"));
    TMainForm& f = start();
    const int ppi = f.canvasView().state().PixelsPerInch;
    EXPECT_EQ(labelOf(f).Kind, lkCD);
    EXPECT_EQ(labelOf(f).LabelWidthMm, 128);
    EXPECT_EQ(labelOf(f).InnerDiameterMm, 37);
    EXPECT_EQ(labelOf(f).LabelWidthPx, MmToPixel(ppi, 128));
    EXPECT_EQ(labelOf(f).BackFill, bfSolid);
    EXPECT_EQ(labelOf(f).BackColor1, clWhite);
    EXPECT_EQ(f.size(), QSize(800, 550));
    EXPECT_EQ(f.pos(), QPoint(191, 138));
    EXPECT_TRUE(act(f, "mShowGrid")->isChecked());
    EXPECT_EQ(f.canvasView().state().GridColor, clMaroon);
    EXPECT_EQ(f.canvasView().state().GridWidthMm, 5);
    EXPECT_EQ(labelOf(f).Undo.UndoDepth, 100);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【名称未設定】"));
    EXPECT_EQ(f.statusPanels()[1]->text(), QStringLiteral("100%"));
    EXPECT_EQ(f.canvasView().paintBox()->size(), QSize(MmToPixel(ppi, 128), MmToPixel(ppi, 128)));
    ASSERT_EQ(labelOf(f).Layers.size(), 1u);
    EXPECT_EQ(labelOf(f).Layers[0].Name, kBaseLayerName);
    // Without a settings file the palette file is not read (a bad one raises nothing).
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // No companion beside the program: no address print entry.
    EXPECT_FALSE(act(f, "mFileAddressPrint")->isVisible());

    f.move(40, 30);
    f.resize(900, 600);
    finish();
    const QByteArray written = read(files.Settings);
    ASSERT_EQ(written.size(), 100);
    EXPECT_EQ(written.left(9), QByteArray(9, '\0'));
    EditorSettings s;
    decodeSettings(written, s);
    EXPECT_EQ(s.WindowWidth, 900);
    EXPECT_EQ(s.WindowLeft, 40);
    EXPECT_EQ(s.PixelsPerInch, ppi);
    EXPECT_EQ(s.StartLabelKind, 1);
    // The palette is written at exit, replacing the bad file.
    EXPECT_NE(read(files.Palette), QByteArray("not a palette"));
}

// The settings new items take start as the tool palette and the text bar show them.
TEST_F(EditorTest, ToolPaletteAndTextBarStartValues)
{
    TMainForm& f = start();
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "LeftColor")->color(), clBlack);
    EXPECT_EQ(control<ColorSwatch>(f.toolPalette(), "RightColor")->color(), clWhite);
    EXPECT_EQ(control<TUpDown>(f.toolPalette(), "PenWidthBox")->position(), 1);
    EXPECT_EQ(control<TUpDown>(f.toolPalette(), "PenWidthBox")->min(), 1);
    EXPECT_EQ(control<QLabel>(f.toolPalette(), "PenStyleBox")->text(), QStringLiteral("実線：━━━━━"));
    EXPECT_TRUE(button(f, kFillTypeButtons[0])->isChecked());     // outline only
    EXPECT_TRUE(button(f, "bStyleRect")->isChecked());   // rectangle
    EXPECT_TRUE(button(f, "bToolSelect")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(f.toolPalette(), "ScanCheck")->isChecked());
    EXPECT_FALSE(act(f, "mToolScan")->isChecked());
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontNameBox")->currentText(), f.font().family());
    EXPECT_GT(control<QComboBox>(f.textBar(), "FontNameBox")->count(), 1);
    EXPECT_EQ(control<QComboBox>(f.textBar(), "FontSizeBox")->currentText(), QString::number(f.font().pointSize()));
    for (QToolButton* b : {control<QToolButton>(f.textBar(), "bBold"), control<QToolButton>(f.textBar(), "bItalic"), control<QToolButton>(f.textBar(), "bUnderLine"), control<QToolButton>(f.textBar(), "bStrikeOut"), control<QToolButton>(f.textBar(), "bGradText"), control<QToolButton>(f.textBar(), "bScanText")})
        EXPECT_FALSE(b->isChecked()) << b->toolTip().toStdString();
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->currentText(), QStringLiteral("横書き"));
    EXPECT_EQ(control<QComboBox>(f.textBar(), "TextTypeBox")->count(), 4);
    EXPECT_EQ(control<TUpDown>(f.textBar(), "PichBox")->position(), 0);
    EXPECT_EQ(control<TUpDown>(f.textBar(), "LinePichBox")->position(), 0);
    // Nothing is selected and the multi-line text tool is not chosen: no line pitch.
    f.show();
    EXPECT_TRUE(control<NumberField>(f.textBar(), "Memo2")->isVisible());
    EXPECT_FALSE(control<NumberField>(f.textBar(), "Memo3")->isVisible());
    EXPECT_FALSE(control<TUpDown>(f.textBar(), "LinePichBox")->isVisible());
    // Each family once, by the name a font is chosen by ("C059", not "C059 [urw]").
    QStringList fonts;
    for (int i = 0; i < control<QComboBox>(f.textBar(), "FontNameBox")->count(); ++i)
        fonts << control<QComboBox>(f.textBar(), "FontNameBox")->itemText(i);
    EXPECT_EQ(fonts.filter(QRegularExpression(QStringLiteral(R"(\[.*\]$)"))), QStringList());
    EXPECT_EQ(fonts.removeDuplicates(), 0);
}

TEST_F(EditorTest, SettingsAppliedAtStart)
{
    EditorSettings s;
    s.WindowWidth = 700;
    s.PixelsPerInch = 120;
    s.UndoDepth = 7;
    s.ShowGridAtStart = false;
    s.GridColor = clBlue;
    s.ToolPaletteAlign = alLeft;
    s.HorzRulerLineColor = clGreen;
    s.StartLabelKind = lkRect;
    s.StartWidthMm = 100;
    s.StartHeightMm = 50;
    s.StartBackgroundFill = bfVertGradient;
    s.StartColor2 = clYellow;
    writeSettingsFile(files.Settings, s);
    TMainForm& f = start();
    EXPECT_EQ(f.width(), 700);
    EXPECT_EQ(f.canvasView().state().PixelsPerInch, 120);
    EXPECT_EQ(labelOf(f).Undo.UndoDepth, 7);
    EXPECT_FALSE(act(f, "mShowGrid")->isChecked());
    EXPECT_FALSE(button(f, "bShowGrid")->isChecked());
    EXPECT_EQ(f.canvasView().state().GridColor, clBlue);
    EXPECT_EQ(labelOf(f).Kind, lkRect);
    EXPECT_EQ(labelOf(f).LabelWidthPx, 472);  // 100 mm at 120 pixels per inch
    EXPECT_EQ(f.canvasView().paintBox()->width(), 472);
    EXPECT_EQ(labelOf(f).BackFill, bfVertGradient);
    EXPECT_EQ(labelOf(f).BackColor2, clYellow);
    finish();
    EditorSettings back;
    decodeSettings(read(files.Settings), back);
    EXPECT_EQ(back.ToolPaletteAlign, alLeft);
    EXPECT_EQ(back.HorzRulerLineColor, clGreen);
    EXPECT_EQ(back.GridColor, clBlue);
    EXPECT_EQ(back.UndoDepth, 7);
    EXPECT_EQ(back.StartWidthMm, 100);
}

// The workspace colour of the settings shows around the label and, without a background,
// on the label itself.
TEST_F(EditorTest, WorkspaceColorOfTheSettingsOnPanelAndPaintBox)
{
    EditorSettings s;
    s.WorkspaceColor = 0x4080C0;
    s.StartBackgroundFill = bfNone;
    writeSettingsFile(files.Settings, s);
    TMainForm& f = start();
    f.show();
    const QColor workspace = toQColor(0x4080C0);
    EXPECT_EQ(f.canvasView().scrollBox()->viewport()->palette().color(QPalette::Window), workspace);
    EXPECT_EQ(f.canvasView().surface().pixelColor(10, 10), workspace);
    EXPECT_EQ(f.canvasView().surface().pixelColor(labelOf(f).LabelWidthPx / 2, 30), workspace);
    finish();
    EditorSettings back;
    decodeSettings(read(files.Settings), back);
    EXPECT_EQ(back.WorkspaceColor, 0x4080C0);
}

// A damaged file's window of 2,000,000,000 pixels a side used to crash the editor.
TEST_F(EditorTest, WindowFromTheFileIsNoLargerThanTheDesktop)
{
    EditorSettings s;
    s.WindowWidth = s.WindowHeight = 2000000000;
    s.WindowLeft = s.WindowTop = 10;
    writeSettingsFile(files.Settings, s);
    TMainForm& f = start();
    f.show();
    const QSize desktop = f.screen()->availableVirtualGeometry().size();
    EXPECT_EQ(f.size(), desktop);
    EXPECT_EQ(f.pos(), QPoint(10, 10));
    EXPECT_EQ(f.grab().size(), desktop);
}

// A small saved window is restored down to the least size that shows every menu, and a
// window saved off every screen comes back on the primary screen; exit writes back what
// was restored.
TEST_F(EditorTest, SmallOrUnreachableWindowFromTheFile)
{
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int32_t left, top, width, height;
    } cases[] = {{20, 30, 500, 300}, {20, 30, 1, 1}, {100000, -100000, 500, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EditorSettings s;
        s.WindowLeft = c.left;
        s.WindowTop = c.top;
        s.WindowWidth = c.width;
        s.WindowHeight = c.height;
        writeSettingsFile(files.Settings, s);
        TMainForm& f = start();
        f.show();
        const QSize least = f.minimumSize();
        EXPECT_LT(least.height(), 300);
        EXPECT_EQ(f.size(), QSize(std::max(c.width, least.width()), std::max(c.height, least.height())));
        for (QAction* menu : f.menuBar()->actions())
            EXPECT_TRUE(f.menuBar()->rect().contains(f.menuBar()->actionGeometry(menu))) << menu->text().toStdString();
        const QRect bounds(f.pos(), f.size());
        if (c.left < 100000)
            EXPECT_EQ(f.pos(), QPoint(c.left, c.top));
        else
            EXPECT_TRUE(primary.contains(bounds));
        finish();
        EditorSettings back;
        decodeSettings(read(files.Settings), back);
        EXPECT_EQ(QRect(back.WindowLeft, back.WindowTop, back.WindowWidth, back.WindowHeight), bounds);
    }
}

TEST_F(EditorTest, PixelsPerInchFromTheFile)
{
    int screen = 0;
    {
        start();
        screen = form->canvasView().state().PixelsPerInch;
        finish();
    }
    for (int32_t value : {20, 0, -5}) {
        EditorSettings s;
        s.PixelsPerInch = value;
        writeSettingsFile(files.Settings, s);
        start();
        EXPECT_EQ(form->canvasView().state().PixelsPerInch, screen) << value;
        finish();
    }
}

TEST_F(EditorTest, StartLabelTooLargeToShowGivesWayToTheDefault)
{
    EditorSettings s;
    s.StartLabelKind = lkRect;
    s.StartWidthMm = 100000;
    s.StartBackgroundFill = bfHorzGradient;
    writeSettingsFile(files.Settings, s);
    TMainForm& f = start();
    EXPECT_EQ(labelOf(f).Kind, lkCD);
    EXPECT_EQ(labelOf(f).LabelWidthMm, 128);
    EXPECT_EQ(labelOf(f).BackFill, bfHorzGradient);
    finish();
    EditorSettings back;
    decodeSettings(read(files.Settings), back);
    EXPECT_EQ(back.StartWidthMm, 128);
}

// A resolution at which even the default 128 mm label is too large to show is refused like
// 1 to 35; one at which it just fits is taken.
TEST_F(EditorTest, PixelsPerInchTooHighForTheDefaultLabelIsRefused)
{
    const int screen = start().canvasView().state().PixelsPerInch;
    finish();
    const struct { int32_t written, taken; } cases[] = {{2000000000, screen}, {5000, screen}, {812, 812}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EditorSettings s;
        s.PixelsPerInch = c.written;
        writeSettingsFile(files.Settings, s);
        TMainForm& f = start();
        EXPECT_EQ(f.canvasView().state().PixelsPerInch, c.taken);
        EXPECT_EQ(labelOf(f).LabelWidthPx, MmToPixel(c.taken, 128));
        finish();
    }
}

TEST_F(EditorTest, PaletteNotKeptWhenSavePaletteOnExitIsOff)
{
    EditorSettings s;
    s.SavePaletteOnExit = false;
    writeSettingsFile(files.Settings, s);
    write(files.Palette, QByteArray("not a palette"));
    start();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    finish();
    EXPECT_EQ(read(files.Palette), QByteArray("not a palette"));
    EditorSettings back;
    decodeSettings(read(files.Settings), back);
    EXPECT_FALSE(back.SavePaletteOnExit);
}

// The editor's palette is 180 × 80 with cells of 22 × 20; a palette file brings its own size.
TEST_F(EditorTest, PaletteHasItsSizeAndTakesTheSizeOfItsFile)
{
    {
        TMainForm& f = start();
        f.show();
        EXPECT_EQ(control<TColorPalette>(f.toolPalette(), "ColorPalette1")->size(), QSize(180, 80));
        QTest::mouseClick(control<TColorPalette>(f.toolPalette(), "ColorPalette1"), Qt::LeftButton, {}, QPoint(45, 25));
        EXPECT_EQ(control<TColorPalette>(f.toolPalette(), "ColorPalette1")->selectedCell(), 10);
        finish();
    }
    writeSettingsFile(files.Settings, EditorSettings());
    PaletteFile p = loadPaletteFile(files.Palette);
    EXPECT_EQ(QSize(p.width, p.height), QSize(180, 80));
    p.width = 120;
    p.height = 60;
    savePaletteFile(files.Palette, p);
    {
        TMainForm& f = start();
        f.show();
        EXPECT_EQ(control<TColorPalette>(f.toolPalette(), "ColorPalette1")->size(), QSize(120, 60));
        finish();
    }
    p = loadPaletteFile(files.Palette);
    EXPECT_EQ(QSize(p.width, p.height), QSize(120, 60));
    // A size that shows no cell (a damaged file's 0 × 0) keeps the designed size, which
    // exit writes back.
    p.width = p.height = 0;
    savePaletteFile(files.Palette, p);
    {
        TMainForm& f = start();
        f.show();
        EXPECT_EQ(control<TColorPalette>(f.toolPalette(), "ColorPalette1")->size(), QSize(180, 80));
        EXPECT_TRUE(control<TColorPalette>(f.toolPalette(), "ColorPalette1")->isVisible());
        finish();
    }
    p = loadPaletteFile(files.Palette);
    EXPECT_EQ(QSize(p.width, p.height), QSize(180, 80));
    // A size larger than the tool palette's column is held within it.
    p.width = p.height = 32767;
    savePaletteFile(files.Palette, p);
    TMainForm& f = start();
    f.show();
    EXPECT_EQ(control<TColorPalette>(f.toolPalette(), "ColorPalette1")->size(), QSize(180, 180));
    EXPECT_LE(f.height(), f.screen()->availableVirtualGeometry().height());
}

TEST_F(EditorTest, UnreadablePaletteIsReported)
{
    writeSettingsFile(files.Settings, EditorSettings());
    write(files.Palette, QByteArray("not a palette"));
    start();
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(EditorTest, CompanionEntryWhenTheProgramIsThere)
{
    write(files.Companion, QByteArray("#!/bin/sh\n"));
    TMainForm& f = start();
    EXPECT_TRUE(act(f, "mFileAddressPrint")->isVisible());
}

TEST_F(EditorTest, FirstGenerationFileOnTheCommandLine)
{
    const QString vrf = path(QStringLiteral("old.vrf"));
    write(vrf, emptyFirstGeneration());
    TMainForm& f = start({vrf});
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【%1】").arg(vrf));
    EXPECT_EQ(f.document().fileName(), path(QStringLiteral("old.vrx")));
    EXPECT_EQ(labelOf(f).LabelWidthPx, 460);
    EXPECT_EQ(labelOf(f).BackFill, bfHorzGradient);
    EXPECT_FALSE(f.document().isModified());

    act(f, "mFileSave")->trigger();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("old.vrx"))));
    EXPECT_EQ(read(vrf), emptyFirstGeneration());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【%1】").arg(path(QStringLiteral("old.vrx"))));
}

TEST_F(EditorTest, UnsupportedCommandLineFile)
{
    for (const QString& name : {QStringLiteral("label.txt"), QStringLiteral("label.VRX"), QStringLiteral("label")}) {
        const QString file = path(name);
        write(file, QByteArray("text"));
        dialogs.notices.clear();
        TMainForm& f = start({file});
        f.show();
        EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("このファイル形式には対応していません。")}) << name.toStdString();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【名称未設定】"));
        EXPECT_TRUE(f.document().fileName().isEmpty());
        // Save asks for a name and never writes to that path.
        dialogs.fileNames.push_back(QString());
        act(f, "mFileSave")->trigger();
        EXPECT_EQ(read(file), QByteArray("text"));
        finish();
    }
}

TEST_F(EditorTest, UnreadableCommandLineFileLeavesTheStartLabelPainted)
{
    // The start-up label's canvas waits for the command-line file; a file that cannot be
    // read leaves the start-up label, painted as a start without a file paints it (the
    // part the shown window shows).
    start().show();
    const QImage startLabel = form->canvasView().surface().copy();
    finish();
    TMainForm& f = start({path(QStringLiteral("missing.vrx"))});
    f.show();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【名称未設定】"));
    EXPECT_FALSE(startLabel.isNull());
    EXPECT_EQ(f.canvasView().surface(), startLabel);
}

// The label a window first shows is read and drawn on other threads while the window is
// built: its canvas has the pixels the window's own drawing gives the same label (opened
// again, at another zoom and back, so that every part is drawn afresh), for the start-up
// label (an elliptical gradient with the grid) and for a file named on the command line.
TEST_F(EditorTest, FirstPaintedCanvasIsTheOneTheWindowDraws)
{
    EditorSettings s;
    s.StartBackgroundFill = bfEllipseGradient;
    s.StartColor1 = clYellow;
    s.StartColor2 = clBtnFace;
    s.ShowGridAtStart = true;
    writeSettingsFile(files.Settings, s);
    const QString sample = path(QStringLiteral("sample.vrx"));
    write(sample, pendra::test::SampleLabelFile(6));
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "command-line file" : "start-up label");
        TMainForm& f = start(withFile ? QStringList{sample} : QStringList());
        f.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.canvasView().paintBox()->isVisible(); }));
        const QImage first = f.canvasView().surface().copy();
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(labelOf(f).ItemCount(), withFile ? 6 * 7 : 0);
        const QString file = withFile ? sample : path(QStringLiteral("start.vrx"));
        if (!withFile) {
            dialogs.fileNames = {file};
            act(f, "mFileSaveAs")->trigger();
        }
        dialogs.fileNames = {file};
        act(f, "mFileOpen")->trigger();
        ASSERT_EQ(f.document().fileName(), file);
        pendra::test::zoom(f, 200);
        pendra::test::zoom(f, 100);
        EXPECT_EQ(f.canvasView().surface(), first);
        finish();
    }
}

// A file that fails part-way shows its error once the window is up, and what was read of it
// stays, untitled and modified, painted as Open leaves and paints it.
TEST_F(EditorTest, DamagedCommandLineFileShowsItsErrorAndKeepsWhatWasRead)
{
    const QByteArray whole = pendra::test::SampleLabelFile(2);
    const QString cut = path(QStringLiteral("cut.vrx"));
    write(cut, whole.left(whole.size() * 3 / 4));
    TMainForm& f = start({cut});
    f.show();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【名称未設定】"));
    EXPECT_TRUE(f.document().fileName().isEmpty());
    EXPECT_TRUE(f.document().isModified());
    const int items = labelOf(f).ItemCount();
    EXPECT_GT(items, 0);
    ASSERT_TRUE(f.canvasView().paintBox()->isVisible());
    const QImage shown = f.canvasView().surface().copy();
    finish();

    TMainForm& opened = start();
    opened.show();
    dialogs.fileNames = {cut};
    act(opened, "mFileOpen")->trigger();
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(labelOf(opened).ItemCount(), items);
    EXPECT_EQ(opened.canvasView().surface(), shown);
}

namespace {

// The system's data folders hold no file types, also on a machine where the package is installed.
struct NoSystemFileTypes {
    explicit NoSystemFileTypes(const QString& folder) : kept(qgetenv("XDG_DATA_DIRS"))
    {
        QDir().mkpath(folder);
        qputenv("XDG_DATA_DIRS", folder.toUtf8());
    }
    ~NoSystemFileTypes() { qputenv("XDG_DATA_DIRS", kept); }
    QByteArray kept;
};

}  // namespace

TEST_F(EditorTest, FileAssociations)
{
    const NoSystemFileTypes system(path(QStringLiteral("system")));
    const QString data = path(QStringLiteral("data"));
    // Another program already claims ".vrx".
    const QString other = data + QStringLiteral("/mime/packages/other.xml");
    QDir().mkpath(data + QStringLiteral("/mime/packages"));
    const QByteArray claim = "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\"><mime-type type=\"application/x-other\"><glob pattern=\"*.vrx\"/>"
                             "</mime-type></mime-info>";
    write(other, claim);
    ASSERT_TRUE(FileTypeAssociated(QStringLiteral(".vrx")));
    ASSERT_FALSE(FileTypeAssociated(QStringLiteral(".vrf")));
    // Registered once the label has first been painted.
    TMainForm& f = start();
    const QString vrfPackage = data + QStringLiteral("/mime/packages/pendra-vrf.xml");
    EXPECT_FALSE(QFile::exists(vrfPackage));
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(vrfPackage); }));
    EXPECT_EQ(read(other), claim);
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/mime/packages/pendra-vrx.xml")));
    const QByteArray vrf = read(vrfPackage);
    EXPECT_TRUE(vrf.contains("pattern=\"*.vrf\""));
    const QByteArray entry = read(data + QStringLiteral("/applications/pendra.desktop"));
    EXPECT_TRUE(entry.contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" %f"));
    // The next start finds both claimed and writes nothing.
    finish();
    EXPECT_TRUE(RegisterFileTypes(QStringLiteral("/x/pendra")).isEmpty());
}

TEST_F(EditorTest, AnInstalledProgramLeavesTheFileTypesToItsInstallation)
{
    const NoSystemFileTypes system(path(QStringLiteral("system")));
    const QString packages = path(QStringLiteral("data/mime/packages"));
    const QString program = path(QStringLiteral("usr/bin/pendra"));
    // As installed: the installation's own package of the file types beside bin/.
    QDir().mkpath(path(QStringLiteral("usr/share/mime/packages")));
    write(path(QStringLiteral("usr/share/mime/packages/pendra.xml")), QByteArray("<mime-info/>"));
    EXPECT_TRUE(RegisterFileTypes(program).isEmpty());
    EXPECT_FALSE(QDir(packages).exists());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("data/applications/pendra.desktop"))));
    // As built: registered for the user.
    QFile::remove(path(QStringLiteral("usr/share/mime/packages/pendra.xml")));
    EXPECT_EQ(RegisterFileTypes(program), QStringList({QStringLiteral(".vrf"), QStringLiteral(".vrx")}));
    EXPECT_TRUE(QFile::exists(packages + QStringLiteral("/pendra-vrx.xml")));
}
