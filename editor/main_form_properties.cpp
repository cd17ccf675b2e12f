// The property commands of the tool palette: shape style, fill type, transparency, the
// palette's colours, pen style and pen width. Each sets what new items take and, where it
// applies to the selected item, changes that item as one document operation.
#include "controls/user_dialogs.h"
#include "document/property_ops.h"
#include "editor/canvas_view.h"
#include "editor/layer_panel.h"
#include "editor/main_form.h"
#include "editor/text_bar.h"
#include "editor/tool_palette.h"

#include <QAction>

namespace pendra {

void TMainForm::CreatePropertyCommands()
{
    connect(toolPalette_, &ToolPalette::colorPicked, this, &TMainForm::ColorPalette1MouseDown);
    connect(toolPalette_, &ToolPalette::penWidthEntered, this,
            [this](int32_t width) { ChangeSelected(ChangePenWidth, width); });
    connect(textBar_, &TextBar::fontNameChosen, this, &TMainForm::FontNameBoxClick);
    connect(textBar_, &TextBar::fontSizeChosen, this, &TMainForm::FontSizeBoxClick);
    connect(textBar_, &TextBar::styleToggled, this, &TMainForm::TextStyleClick);
    connect(textBar_, &TextBar::textTypeChosen, this, &TMainForm::TextTypeBoxClick);
    connect(textBar_, &TextBar::charPitchEntered, this,
            [this](int32_t pitch) { ChangeSelected(ChangeCharPitch, pitch); });
    connect(textBar_, &TextBar::linePitchEntered, this,
            [this](int32_t pitch) { ChangeSelected(ChangeLinePitch, pitch); });
    connect(textBar_, &TextBar::entryRefused, this, &TMainForm::ShowError);
    connect(layerPanel_, &LayerPanel::layerChosen, this, &TMainForm::LayerListClick);
}

void TMainForm::mToolStyleClick(TDrawStyle style)
{
    // The shape tool draws the shape of the style now chosen.
    if (const ToolKind tool = View().CurrentTool; tool == tkRect || tool == tkEllipse || tool == tkRoundRect) {
        const auto shapeTool = static_cast<ToolKind>(tkRect + int{style});
        canvas_->setTool(shapeTool, ToolOf(shapeTool));
    }
    ChangeSelected(ChangeDrawStyle, style);
}

void TMainForm::mToolTypeClick(TDrawType type)
{
    const ToolSettings s = CurrentSettings();
    ChangeSelected(ChangeFillType, type, s.PenWidth, s.RightColor);
}

void TMainForm::mToolScanClick() { ChangeSelected(ChangeScan, Act("mToolScan")->isChecked()); }

void TMainForm::ColorPalette1MouseDown(Color color, bool leftButton) { ChangeSelected(ChangeColor, color, leftButton); }

void TMainForm::PenStyleClick(TPenStyle style)
{
    // The menu's entries are the pen styles from psSolid on.
    toolPalette_->setPenStyleIndex(style);
    ChangeSelected(ChangePenStyle, CurrentSettings().PenStyle);
}

}  // namespace pendra
