// The view: zoom, paint box size, rulers following the scrolled canvas, show and hide
// commands, help and the version box.
#include "controls/user_dialogs.h"
#include "editor/about_box.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/text_bar.h"
#include "editor/tool_palette.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace pendra {

namespace {

constexpr std::array<int, 5> kZoomSteps = {50, 75, 100, 150, 200};

}  // namespace

void TMainForm::SetZoom(int percent)
{
    for (const int step : kZoomSteps) {
        Act(QStringLiteral("mScale%1").arg(step))->setChecked(step == percent);
        Act(QStringLiteral("pScale%1").arg(step))->setChecked(step == percent);
    }
    // The status texts are four characters wide: " 50%", "100%".
    StatusPanels[kZoomPanel]->setText(QStringLiteral("%1%").arg(percent, 3));
    canvas_->setZoom(percent);
}

void TMainForm::ResetView()
{
    SetZoom(100);
    canvas_->scrollToOrigin();
}

void TMainForm::mShowToolBarClick()
{
    ToolBar1->setVisible(Act("mShowToolBar")->isChecked());
    textBar_->setVisible(Act("mShowToolBar")->isChecked());
}

void TMainForm::mShowStatusBarClick() { statusBar()->setVisible(Act("mShowStatusBar")->isChecked()); }

void TMainForm::mShowToolPaletteClick() { toolPalette_->setVisible(Act("mShowToolPalette")->isChecked()); }

void TMainForm::mShowRulerClick()
{
    canvas_->setRulersShown(Act("mShowRuler")->isChecked());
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
