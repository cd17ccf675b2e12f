// The view: zoom, paint box size, rulers following the scrolled canvas, show and hide
// commands, help and the version box.
#include "controls/device_ratio.h"
#include "controls/scaler.h"
#include "controls/zp_scroll_box.h"
#include "editor/about_box.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"
#include "controls/user_dialogs.h"
#include "render/label_canvas.h"
#include "raster/raster.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <cmath>

namespace pendra {

namespace {

constexpr std::array<int, 5> kZoomSteps = {50, 75, 100, 150, 200};

// What the paint box shows and at which device resolution, before it is drawn.
void TakePaintBoxView(EditorCanvasState& view, const TPaintBox& box)
{
    view.ShownArea = box.ShownRect();
    view.DevicePixelRatio = DeviceRatio(box);
}

}  // namespace

void TMainForm::RefreshCanvas()
{
    TakePaintBoxView(View, *PaintBox1);
    pendra::RefreshCanvas(PaintBox1->Surface, document_.labelToDraw(), View);
    PaintBox1->update();
}

void TMainForm::PaintCanvas()
{
    TakePaintBoxView(View, *PaintBox1);
    pendra::PaintCanvas(PaintBox1->Surface, Label(), View);
    PaintBox1->update();
}

void TMainForm::ShowCanvasArea()
{
    TakePaintBoxView(View, *PaintBox1);
    pendra::ShowCanvasArea(PaintBox1->Surface, Label(), View);
}

void TMainForm::SizePaintBox() { PaintBox1->resize(PaintBoxSize(Label(), View)); }

void TMainForm::SetZoom(int percent)
{
    View.ZoomPercent = percent;
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
        Act(QStringLiteral("mScale%1").arg(kZoomSteps[i]))->setChecked(kZoomSteps[i] == percent);
        Act(QStringLiteral("pScale%1").arg(kZoomSteps[i]))->setChecked(kZoomSteps[i] == percent);
    }
    // The status texts are four characters wide: " 50%", "100%".
    StatusPanels[1]->setText(QStringLiteral("%1%").arg(percent, 3));
    HorzScaler->setZoomSize(percent);
    VertScaler->setZoomSize(percent);
    SizePaintBox();
}

void TMainForm::ResetView()
{
    SetZoom(100);
    CanvasPanel->horizontalScrollBar()->setValue(0);
    CanvasPanel->verticalScrollBar()->setValue(0);
    HorzScaler->setZeroPos(0);
    VertScaler->setZeroPos(0);
}

int TMainForm::RulerZeroPos(int pos) const
{
    const int32_t labelPixels = pos * 100 / View.ZoomPercent;
    return -static_cast<int>(std::trunc(PixelToMm(labelPixels, View.PixelsPerInch)));
}

// At the end of a scroll the part shown is drawn from the prepared picture; the marks, a
// drag's outline or a rubber band stay, so that drawing them again still takes them away.
void TMainForm::CanvasPanelHScroll(int HPos, int, int ScrollCode)
{
    HorzScaler->setZeroPos(RulerZeroPos(HPos));
    if (ScrollCode == scEndScroll)
        ShowCanvasArea();
}

void TMainForm::CanvasPanelVScroll(int, int VPos, int ScrollCode)
{
    VertScaler->setZeroPos(RulerZeroPos(VPos));
    if (ScrollCode == scEndScroll)
        ShowCanvasArea();
}

void TMainForm::CanvasPanelResize()
{
    const QSize client = CanvasPanel->viewport()->size();
    HorzScaler->setZeroPos(PaintBox1->width() >= client.width()
                               ? RulerZeroPos(CanvasPanel->horizontalScrollBar()->value())
                               : 0);
    VertScaler->setZeroPos(PaintBox1->height() >= client.height()
                               ? RulerZeroPos(CanvasPanel->verticalScrollBar()->value())
                               : 0);
}

void TMainForm::mShowToolBarClick()
{
    ToolBar1->setVisible(Act("mShowToolBar")->isChecked());
    ToolBar2->setVisible(Act("mShowToolBar")->isChecked());
}

void TMainForm::mShowStatusBarClick() { statusBar()->setVisible(Act("mShowStatusBar")->isChecked()); }

void TMainForm::mShowToolPaletteClick() { ToolPalette->setVisible(Act("mShowToolPalette")->isChecked()); }

void TMainForm::mShowGridClick()
{
    View.ShowGrid = Act("mShowGrid")->isChecked();
    PaintCanvas();
}

void TMainForm::mShowRulerClick()
{
    HorzScaler->setVisible(Act("mShowRuler")->isChecked());
    VertScaler->setVisible(Act("mShowRuler")->isChecked());
}

void TMainForm::OpenHelp(const QString& manualPage)
{
    // A help file beside the program is shown whole by the desktop's opener: it has no
    // separate contents, keyword search or help on help. The manual has a page for each.
    const QString page = QDir(Files.Manual).filePath(manualPage);
    if (QFile::exists(Files.Help))
        QDesktopServices::openUrl(QUrl::fromLocalFile(Files.Help));
    else if (!Files.Manual.isEmpty() && QFile::exists(page))
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

void TMainForm::Contents1Click() { OpenHelp(QStringLiteral("index.html")); }
void TMainForm::SearchforHelpOn1Click() { OpenHelp(QStringLiteral("keywords.html")); }
void TMainForm::HowtoUseHelp1Click() { OpenHelp(QStringLiteral("introduction.html")); }

void TMainForm::About1Click()
{
    TAboutBox box(this);
    Dialogs.exec(box);
}

}  // namespace pendra
