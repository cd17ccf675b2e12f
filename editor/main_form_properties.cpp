// The property commands of the tool palette: shape style, fill type, transparency, the
// palette's colours, pen style, pen width and the pitches of the text bar. Each sets what
// new items take and, where it applies to the selected item, changes that item as one
// undo entry and repaints.
#include "controls/color_palette.h"
#include "controls/up_down.h"
#include "controls/user_dialogs.h"
#include "document/property_ops.h"
#include "editor/color_swatch.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/number_field.h"
#include "platform/error.h"
#include "platform/whole_number.h"

#include <QAction>
#include <QMenu>

namespace pendra {

void TMainForm::CreatePropertyCommands()
{
    connect(ColorPalette1, &TColorPalette::OnMouseDown, this, &TMainForm::ColorPalette1MouseDown);
    connect(Memo1, &QLineEdit::returnPressed, this, &TMainForm::Memo1KeyDown);
    connect(Memo2, &QLineEdit::returnPressed, this, &TMainForm::Memo2KeyDown);
    connect(Memo3, &QLineEdit::returnPressed, this, &TMainForm::Memo3KeyDown);
    connect(PenWidthBox, &TUpDown::MouseUp, this, &TMainForm::PenWidthBoxMouseUp);
    connect(PichBox, &TUpDown::MouseUp, this, &TMainForm::PichBoxMouseUp);
    connect(LinePichBox, &TUpDown::MouseUp, this, &TMainForm::LinePichBoxMouseUp);
    CreateTextBarCommands();
    CreateContextCommands();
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

void TMainForm::mToolTypeClick(int index)
{
    const ToolSettings s = CurrentSettings();
    ChangeSelected(ChangeFillType, DrawTypeOfFillIndex(index), s.PenWidth, s.RightColor);
}

void TMainForm::mToolScanClick() { ChangeSelected(ChangeScan, Act("mToolScan")->isChecked()); }

void TMainForm::ColorPalette1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    const Color color = ColorPalette1->selectedColor();
    const bool left = Button == Qt::LeftButton;
    (left ? LeftColor : RightColor)->setColor(color);
    ChangeSelected(ChangeColor, color, left);
}

void TMainForm::PenStyleClick(int index)
{
    ShowPenStyle(index);
    ChangeSelected(ChangePenStyle, CurrentSettings().PenStyle);
}

// Enter in a number field: the up-down shows the value within its range, the selected
// item takes it as typed. A field that is no whole number fails with the conversion
// message, except the pen width's, which takes 1.
void TMainForm::NumberFieldEnter(NumberField* field, TUpDown* upDown, std::optional<int32_t> fallback,
                                 bool (*change)(LabelDocument&, int32_t))
{
    if (field->text().isEmpty())
        return;
    int32_t value = 0;
    try {
        value = fallback ? WholeNumber(field->text()).value_or(*fallback) : StrToInt(field->text());
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    upDown->setPosition(value);
    ChangeSelected(change, value);
}

void TMainForm::Memo1KeyDown() { NumberFieldEnter(Memo1, PenWidthBox, 1, ChangePenWidth); }
void TMainForm::Memo2KeyDown() { NumberFieldEnter(Memo2, PichBox, std::nullopt, ChangeCharPitch); }
void TMainForm::Memo3KeyDown() { NumberFieldEnter(Memo3, LinePichBox, std::nullopt, ChangeLinePitch); }

void TMainForm::PenWidthBoxMouseUp()
{
    ChangeSelected(ChangePenWidth, PenWidthBox->position());
}

void TMainForm::PichBoxMouseUp() { ChangeSelected(ChangeCharPitch, PichBox->position()); }

void TMainForm::LinePichBoxMouseUp()
{
    ChangeSelected(ChangeLinePitch, LinePichBox->position());
}

}  // namespace pendra
