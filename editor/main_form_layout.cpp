// The editor window's layout: menus, tool bars, tool palette, canvas area, status bar.
// Controls whose commands come with their own features show their start values here.
#include "controls/color_palette.h"
#include "controls/scaler.h"
#include "controls/up_down.h"
#include "controls/zp_scroll_box.h"
#include "editor/number_field.h"
#include "editor/color_swatch.h"
#include "editor/main_form.h"
#include "editor/canvas_view.h"
#include "editor/image_tool.h"
#include "editor/rubber_band_tool.h"
#include "editor/select_tool.h"
#include "editor/text_box.h"
#include "editor/text_tool.h"
#include "controls/tool_icons.h"
#include "platform/fonts.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace pendra {

namespace {

QToolButton* toolButton(QWidget* parent, const QString& caption, const QString& hint, bool checkable = false)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    SetHint(b, hint);
    return b;
}

// A right-aligned number field with its up-down, which wraps at its ends.
std::pair<NumberField*, TUpDown*> numberBox(QWidget* parent, int min, int max, const QString& hint)
{
    auto* field = new NumberField(parent);
    field->setFixedWidth(40);
    SetHint(field, hint);
    auto* upDown = new TUpDown(parent);
    upDown->setFixedSize(16, 22);
    upDown->setRange(min, max);
    upDown->setWrap(true);
    upDown->setAssociate(field);
    return {field, upDown};
}

}  // namespace

void TMainForm::CreateLayout()
{
    actions_ = std::make_unique<ActionTable>(this, CommandTable());
    CreateMenus();
    CreateToolBar();
    addToolBarBreak();
    CreateTextBar();
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    CreateCanvasArea();
    CreateToolPalette();
    row->addWidget(canvas_, 1);
    row->addWidget(ToolPalette);
    setCentralWidget(central);
    CreateStatusBar();
    CreateLayerCommands();
    CreatePropertyCommands();
    // The least window shows every menu of the menu bar, the bars and a piece of canvas.
    setMinimumSize(std::max(minimumSizeHint().width(), menuBar()->sizeHint().width()), minimumSizeHint().height());
}

void TMainForm::CreateTextBar()
{
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    FontNameBox = new QComboBox(ToolBar2);
    FontNameBox->setEditable(true);
    FontNameBox->setMinimumWidth(170);
    FontNameBox->addItems(fontFamilyNames());
    SetHint(FontNameBox, QStringLiteral("ﾌｫﾝﾄの変更|ﾌｫﾝﾄを変更します"));
    ToolBar2->addWidget(FontNameBox);
    FontSizeBox = new QComboBox(ToolBar2);
    FontSizeBox->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FontSizeBox->addItem(QString::number(size));
    SetHint(FontSizeBox, QStringLiteral("ﾌｫﾝﾄｻｲｽﾞ|ﾌｫﾝﾄｻｲｽﾞを変更します"));
    FontSizeBox->setMinimumWidth(50);
    ToolBar2->addWidget(FontSizeBox);
    ToolBar2->addSeparator();
    auto styleButton = [this](const QString& caption, const QString& hint, auto apply) {
        QToolButton* b = toolButton(ToolBar2, caption, hint, true);
        QFont f = b->font();
        apply(f);
        b->setFont(f);
        ToolBar2->addWidget(b);
        return b;
    };
    bBold = styleButton(QStringLiteral("B"), QStringLiteral("太字|"), [](QFont& f) { f.setBold(true); });
    bItalic = styleButton(QStringLiteral("I"), QStringLiteral("斜体|"), [](QFont& f) { f.setItalic(true); });
    bUnderLine = styleButton(QStringLiteral("U"), QStringLiteral("下線|"), [](QFont& f) { f.setUnderline(true); });
    bStrikeOut = styleButton(QStringLiteral("S"), QStringLiteral("取消線|"), [](QFont& f) { f.setStrikeOut(true); });
    bGradText = styleButton(QStringLiteral("G"), QStringLiteral("ｸﾞﾗﾃﾞｰｼｮﾝ|"), [](QFont&) {});
    bScanText = styleButton(QStringLiteral("O"), QStringLiteral("中抜き|"), [](QFont&) {});
    ToolBar2->addSeparator();
    TextTypeBox = new QComboBox(ToolBar2);
    TextTypeBox->addItems({QStringLiteral("横書き"), QStringLiteral("縦書き"), QStringLiteral("弧状配置(上)"),
                           QStringLiteral("弧状配置(下)")});
    SetHint(TextTypeBox, QStringLiteral("文字配置|文字配置を変更します"));
    ToolBar2->addWidget(TextTypeBox);
    ToolBar2->addSeparator();
    // Each with its caption; the tool bar shows and hides a widget through its action.
    auto pitchBox = [this](const QString& caption, NumberField*& field, TUpDown*& upDown) {
        QAction* label = ToolBar2->addWidget(new QLabel(caption, ToolBar2));
        std::tie(field, upDown) = numberBox(ToolBar2, 0, 100, QStringLiteral("文字間|文字間の距離(ﾋﾟｸｾﾙ)を決めます"));
        return std::vector<QAction*>{label, ToolBar2->addWidget(field), ToolBar2->addWidget(upDown)};
    };
    pitchBox(QStringLiteral(" 文字間："), Memo2, PichBox);
    linePitchActions_ = pitchBox(QStringLiteral(" 行間："), Memo3, LinePichBox);
}

void TMainForm::CreateToolPalette()
{
    // The column scrolls in a window shorter than itself, which may then still be restored
    // at its saved size.
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ToolPalette"));
    area->setFixedWidth(185);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    ToolPalette = area;
    auto* content = new QWidget(area);
    // A pressed button (the tool, the shape style, the fill type in force) stands out in
    // the selection colour; the style's own pressed look differs from the raised one by a
    // shade only.
    content->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid palette(mid); border-radius: 2px; background: palette(button); }"
        "QToolButton:hover { background: palette(light); }"
        "QToolButton:checked { border-color: palette(shadow); background: palette(highlight);"
        " color: palette(highlighted-text); font-weight: bold; }"));
    auto* column = new QVBoxLayout(content);
    // Room for the 180 pixels of the colour palette.
    column->setContentsMargins(2, 4, 3, 4);
    column->setSpacing(4);

    // Rows of buttons showing the actions of the exclusive groups of the Tool menu.
    const std::vector<std::vector<const char*>> rows = {
        {"mToolSelect", "mToolImage", "mToolText", "mToolLine", "mToolShape", "mToolMulti"},
        {"mToolStyleRect", "mToolStyleEllipse", "mToolStyleRound"},
        {"mToolTypeOutLine", "mToolTypeFlood", "mToolTypeHorz", "mToolTypeVert", "mToolTypeRect", "mToolTypeEllipse"},
    };
    for (const auto& names : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        for (const char* name : names) {
            QToolButton* b = actions_->button(content, QLatin1String(name));
            b->setFixedSize(26, 24);
            row->addWidget(b);
        }
        row->addStretch();
        column->addLayout(row);
    }

    // The two current colours and the palette.
    auto* colours = new QHBoxLayout;
    LeftColor = new ColorSwatch(content, clBlack);
    RightColor = new ColorSwatch(content, clWhite);
    for (ColorSwatch* s : {LeftColor, RightColor}) {
        s->setFixedSize(40, 22);
        colours->addWidget(s);
    }
    colours->addStretch();
    column->addLayout(colours);
    ColorPalette1 = new TColorPalette(content);
    // A palette file may give it another size (read at start-up), within the column.
    ColorPalette1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ColorPalette1->setMaximumSize(180, 180);
    ColorPalette1->resize(180, 80);
    column->addWidget(ColorPalette1, 0, Qt::AlignLeft);

    // Pen width and style, transparency.
    auto* pen = new QHBoxLayout;
    pen->addWidget(new QLabel(QStringLiteral("線幅："), content));
    std::tie(Memo1, PenWidthBox) = numberBox(content, 1, 100, QStringLiteral("線の太さ|線の太さの設定を行います"));
    pen->setSpacing(0);
    pen->addWidget(Memo1);
    pen->addWidget(PenWidthBox);
    pen->addStretch();
    column->addLayout(pen);
    PenStyleBox = new QLabel(QStringLiteral("実線：━━━━━"), content);
    PenStyleBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetHint(PenStyleBox, QStringLiteral("線種変更|右クリックで線種を変更できます"));
    PenStyleBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PenStyleBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu3->popup(PenStyleBox->mapToGlobal(p)); });
    column->addWidget(PenStyleBox);
    ScanCheck = new QCheckBox(QStringLiteral("透過処理"), content);
    SetHint(ScanCheck, QStringLiteral("|画像の場合は透過色、図形の場合は半透明の設定を行います"));
    // A check box cannot show an action: it runs mToolScan and shows its state.
    QAction* scan = Act("mToolScan");
    connect(ScanCheck, &QCheckBox::clicked, scan, &QAction::trigger);
    connect(scan, &QAction::changed, ScanCheck, [this, scan] {
        ScanCheck->setChecked(scan->isChecked());
        ScanCheck->setEnabled(scan->isEnabled());
    });
    column->addWidget(ScanCheck);

    // Layers.
    auto* layers = new QGroupBox(QStringLiteral("ﾚｲﾔ"), content);
    auto* layerColumn = new QVBoxLayout(layers);
    layerColumn->setContentsMargins(4, 4, 4, 4);
    LayerList = new QListWidget(layers);
    layerColumn->addWidget(LayerList, 1);
    auto* layerButtons = new QGridLayout;
    int i = 0;
    for (const char* name : {"mLayerAdd", "mLayerDelete", "mLayerNameChange", "mLayerAllView"}) {
        QToolButton* b = actions_->button(layers, QLatin1String(name));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layerButtons->addWidget(b, i / 2, i % 2);
        ++i;
    }
    layerColumn->addLayout(layerButtons);
    column->addWidget(layers, 1);
    area->setWidget(content);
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
    connect(canvas_, &CanvasView::pointerMoved, this, [this](QPoint p) {
        StatusPanels[0]->setText(QString::asprintf("%.5d:%.5d", p.x(), p.y()));
    });
    connect(canvas_, &CanvasView::panelPressed, this, &TMainForm::CanvasPanelMouseDown);
    connect(Act("mShowGrid"), &QAction::toggled, canvas_, &CanvasView::setGridShown);
}

void TMainForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const std::array<std::pair<int, Qt::Alignment>, 3> panels = {
        {{100, Qt::AlignCenter}, {35, Qt::AlignCenter}, {50, Qt::AlignLeft | Qt::AlignVCenter}}};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setAlignment(panels[i].second);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPanels[i]->setMinimumWidth(panels[i].first);
        StatusPanels[i]->setMouseTracking(true);
        StatusPanels[i]->installEventFilter(this);
        if (i < 2)
            StatusPanels[i]->setFixedWidth(panels[i].first);
        bar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }
    StatusPanels[1]->setText(QStringLiteral("100%"));
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& p) { PopupMenu2->popup(bar->mapToGlobal(p)); });
}

void TMainForm::ApplyToolPaletteAlign(uint8_t align)
{
    auto* row = static_cast<QHBoxLayout*>(centralWidget()->layout());
    row->removeWidget(ToolPalette);
    row->insertWidget(align == alLeft ? 0 : 1, ToolPalette);
}

uint8_t TMainForm::ToolPaletteAlign() const
{
    return centralWidget()->layout()->indexOf(ToolPalette) == 0 ? alLeft : alRight;
}

}  // namespace pendra
