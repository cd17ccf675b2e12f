// The editor window's layout: the menus and the tool bar of the action table, the text bar,
// the canvas view with its tools, the tool palette with the layer panel, the status bar.
#include "editor/canvas_view.h"
#include "editor/image_tool.h"
#include "editor/layer_panel.h"
#include "editor/main_form.h"
#include "editor/rubber_band_tool.h"
#include "editor/select_tool.h"
#include "editor/text_bar.h"
#include "editor/text_box.h"
#include "editor/text_tool.h"
#include "editor/tool_palette.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>

namespace pendra {

void TMainForm::CreateLayout()
{
    actions_ = std::make_unique<ActionTable>(this, CommandTable());
    CreateMenus();
    CreateToolBar();
    addToolBarBreak();
    textBar_ = new TextBar(this);
    addToolBar(textBar_);
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    CreateCanvasArea();
    layerPanel_ = new LayerPanel(document_, *actions_, LayerListMenu);
    toolPalette_ = new ToolPalette(*actions_, PopupMenu3, layerPanel_, this);
    row->addWidget(canvas_, 1);
    row->addWidget(toolPalette_);
    setCentralWidget(central);
    CreateStatusBar();
    CreatePropertyCommands();
    // The least window shows every menu of the menu bar, the bars and a piece of canvas.
    setMinimumSize(std::max(minimumSizeHint().width(), menuBar()->sizeHint().width()), minimumSizeHint().height());
}

void TMainForm::CreateCanvasArea()
{
    canvas_ = new CanvasView(document_, this);
    ToolHost& host = *this;
    selectTool_ = std::make_unique<SelectTool>(document_, *canvas_, host);
    imageTool_ = std::make_unique<ImageTool>(document_, *canvas_, host);
    textTool_ = std::make_unique<TextTool>(document_, *canvas_, host);
    rubberBandTool_ = std::make_unique<RubberBandTool>(document_, *canvas_, host);
    canvas_->setTool(tkSelect, *selectTool_);
    connect(canvas_->textBox(), &TTextBox::OnKeyDown, this, [this](int key) { textTool_->TextBoxKeyDown(key); });
    connect(canvas_, &CanvasView::pointerMoved, this,
            [this](QPoint p) { StatusPanels[kPointerPanel]->setText(QString::asprintf("%.5d:%.5d", p.x(), p.y())); });
    connect(canvas_, &CanvasView::panelPressed, this, &TMainForm::CanvasPanelMouseDown);
    // The canvas shows the grid while its command is ticked.
    connect(Act("mShowGrid"), &QAction::toggled, canvas_, &CanvasView::setGridShown);
}

void TMainForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Their widths and alignments; the hint's panel takes the rest of the bar.
    const std::array<std::pair<int, Qt::Alignment>, kStatusPanels> panels = {
        {{100, Qt::AlignCenter}, {35, Qt::AlignCenter}, {50, Qt::AlignLeft | Qt::AlignVCenter}}};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setAlignment(panels[i].second);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPanels[i]->setMinimumWidth(panels[i].first);
        StatusPanels[i]->setMouseTracking(true);
        StatusPanels[i]->installEventFilter(this);
        if (i != kHintPanel)
            StatusPanels[i]->setFixedWidth(panels[i].first);
        bar->addWidget(StatusPanels[i], i == kHintPanel ? 1 : 0);
    }
    StatusPanels[kZoomPanel]->setText(QStringLiteral("100%"));
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& p) { PopupMenu2->popup(bar->mapToGlobal(p)); });
}

void TMainForm::ApplyToolPaletteAlign(uint8_t align)
{
    auto* row = static_cast<QHBoxLayout*>(centralWidget()->layout());
    row->removeWidget(toolPalette_);
    row->insertWidget(align == alLeft ? 0 : 1, toolPalette_);
}

uint8_t TMainForm::ToolPaletteAlign() const
{
    return centralWidget()->layout()->indexOf(toolPalette_) == 0 ? alLeft : alRight;
}

}  // namespace pendra
