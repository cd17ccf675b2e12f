#include "editor/tool_palette.h"

#include "controls/action_table.h"
#include "controls/color_palette.h"
#include "controls/cursors.h"
#include "controls/hint.h"
#include "controls/up_down.h"
#include "editor/color_swatch.h"
#include "editor/layer_panel.h"
#include "editor/number_field.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace pendra {

namespace {

// The column's width, with room for the 180 pixels of the colour palette.
constexpr int kPaletteWidth = 185;

}  // namespace

ToolPalette::ToolPalette(const ActionTable& actions, QMenu* penStyles, LayerPanel* layers, QWidget* parent)
    : QScrollArea(parent), penStyles_(penStyles)
{
    // The column scrolls in a window shorter than itself, which may then still be restored
    // at its saved size.
    setObjectName(QStringLiteral("ToolPalette"));
    setFixedWidth(kPaletteWidth);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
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
            QToolButton* b = actions.button(content, name);
            b->setFixedSize(26, 24);
            row->addWidget(b);
        }
        row->addStretch();
        column->addLayout(row);
    }

    // The two current colours and the palette.
    auto* colours = new QHBoxLayout;
    left_ = new ColorSwatch(content, clBlack);
    left_->setObjectName(QStringLiteral("LeftColor"));
    right_ = new ColorSwatch(content, clWhite);
    right_->setObjectName(QStringLiteral("RightColor"));
    for (ColorSwatch* s : {left_, right_}) {
        s->setFixedSize(40, 22);
        colours->addWidget(s);
    }
    colours->addStretch();
    column->addLayout(colours);
    palette_ = new TColorPalette(content);
    palette_->setObjectName(QStringLiteral("ColorPalette1"));
    palette_->setCursor(EditorCursor(EditorCursorKind::Dropper));
    // A palette file may give it another size (read at start-up), within the column.
    palette_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    palette_->setMaximumSize(180, 180);
    palette_->resize(180, 80);
    column->addWidget(palette_, 0, Qt::AlignLeft);
    connect(palette_, &TColorPalette::OnMouseDown, this, [this](Qt::MouseButton button) {
        const Color color = palette_->selectedColor();
        const bool leftButton = button == Qt::LeftButton;
        (leftButton ? left_ : right_)->setColor(color);
        emit colorPicked(color, leftButton);
    });

    // Pen width and style, transparency.
    auto* pen = new QHBoxLayout;
    pen->addWidget(new QLabel(QStringLiteral("線幅："), content));
    penWidth_ = std::make_unique<NumberBox>(MakeNumberBox(content, 1, 100, QStringLiteral("線の太さ|線の太さの設定を行います")));
    penWidth_->field->setObjectName(QStringLiteral("Memo1"));
    penWidth_->upDown->setObjectName(QStringLiteral("PenWidthBox"));
    pen->setSpacing(0);
    pen->addWidget(penWidth_->field);
    pen->addWidget(penWidth_->upDown);
    pen->addStretch();
    column->addLayout(pen);
    // Enter in the field takes the number as typed, 1 for a text that is none; the up-down
    // gives its position when the mouse is released on it.
    connect(penWidth_->field, &QLineEdit::returnPressed, this, [this] {
        if (const std::optional<int32_t> width = EnteredNumber(*penWidth_, 1))
            emit penWidthEntered(*width);
    });
    connect(penWidth_->upDown, &TUpDown::MouseUp, this,
            [this] { emit penWidthEntered(penWidth_->upDown->position()); });
    penStyle_ = new QLabel(content);
    penStyle_->setObjectName(QStringLiteral("PenStyleBox"));
    penStyle_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetHint(penStyle_, QStringLiteral("線種変更|右クリックで線種を変更できます"));
    penStyle_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(penStyle_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { penStyles_->popup(penStyle_->mapToGlobal(p)); });
    column->addWidget(penStyle_);
    setPenStyleIndex(0);
    auto* scanCheck = new QCheckBox(QStringLiteral("透過処理"), content);
    scanCheck->setObjectName(QStringLiteral("ScanCheck"));
    SetHint(scanCheck, QStringLiteral("|画像の場合は透過色、図形の場合は半透明の設定を行います"));
    // A check box cannot show an action: it runs mToolScan and shows its state.
    QAction* scan = actions["mToolScan"];
    connect(scanCheck, &QCheckBox::clicked, scan, &QAction::trigger);
    connect(scan, &QAction::changed, scanCheck, [scanCheck, scan] {
        scanCheck->setChecked(scan->isChecked());
        scanCheck->setEnabled(scan->isEnabled());
    });
    column->addWidget(scanCheck);

    layers->setParent(content);
    column->addWidget(layers, 1);
    setWidget(content);
    // A pressed button (the tool, the shape style, the fill type in force) stands out in
    // the selection colour; the style's own pressed look differs from the raised one by a
    // shade only.
    content->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid palette(mid); border-radius: 2px; background: palette(button); }"
        "QToolButton:hover { background: palette(light); }"
        "QToolButton:checked { border-color: palette(shadow); background: palette(highlight);"
        " color: palette(highlighted-text); font-weight: bold; }"));
}

ToolPalette::~ToolPalette() = default;

Color ToolPalette::leftColor() const { return left_->color(); }
Color ToolPalette::rightColor() const { return right_->color(); }
void ToolPalette::setLeftColor(Color c) { left_->setColor(c); }
void ToolPalette::setRightColor(Color c) { right_->setColor(c); }
int ToolPalette::penWidth() const { return penWidth_->upDown->position(); }
void ToolPalette::setPenWidth(int width) { penWidth_->upDown->setPosition(width); }

bool ToolPalette::isTextEntry(const QWidget* focus) const
{
    return focus == penWidth_->field || penWidth_->field->isAncestorOf(focus);
}

void ToolPalette::setPenStyleIndex(int index)
{
    const QList<QAction*> styles = penStyles_->actions();
    if (index < 0 || index >= styles.size())
        return;
    penStyleIndex_ = index;
    penStyle_->setText(styles[index]->text());
}

}  // namespace pendra
