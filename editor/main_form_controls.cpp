// The controls shown for the selection: the commands that need an item, and the selected
// item's properties in the tool palette and the text bar. The controls' own commands run
// only on what a person does with them (triggered, clicked, activated, Enter), never on a
// value shown here.
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/text_bar.h"
#include "editor/tool_palette.h"
#include "editor/tool_settings.h"

#include <QAction>

namespace pendra {

// Moves settings both ways between the document and the checked actions, tool palette and text
// bar. CurrentSettings reads the controls into one ToolSettings for a new item, while SyncControls
// writes the selected item's values into the same controls, so a new item takes over what was last
// shown. The controls themselves hold this state, and SyncControls must run again after the
// selection changes. When neither rectangle nor ellipse is checked, the shape style is round.
TDrawStyle TMainForm::ShapeStyle() const
{
    if (Act("mToolStyleRect")->isChecked())
        return dsRect;
    return Act("mToolStyleEllipse")->isChecked() ? dsEllipse : dsRound;
}

int TMainForm::FillTypeIndex() const
{
    // The position in kFillTypeCommands is the fill index that DrawTypeOfFillIndex and
    // ShowFillType work with, so reordering that table changes what an index means. With nothing
    // checked the index is 0.
    for (std::size_t i = 0; i < kFillTypeCommands.size(); ++i)
        if (Act(kFillTypeCommands[i])->isChecked())
            return static_cast<int>(i);
    return 0;
}

ToolSettings TMainForm::CurrentSettings() const
{
    ToolSettings s;
    s.LeftColor = toolPalette_->leftColor();
    s.RightColor = toolPalette_->rightColor();
    s.PenWidth = toolPalette_->penWidth();
    s.PenStyle = PenStyleOfIndex(toolPalette_->penStyleIndex());
    s.DrawType = DrawTypeOfFillIndex(FillTypeIndex());
    s.ShapeStyle = ShapeStyle();
    s.Scan = Act("mToolScan")->isChecked();
    s.FontName = textBar_->fontName();
    s.FontSize = textBar_->fontSize();
    s.TextStyle = textBar_->textStyle();
    s.TextType = static_cast<TTextTypes>(textBar_->textType());
    s.CharPitch = textBar_->charPitch();
    s.LinePitch = textBar_->linePitch();
    return s;
}

void TMainForm::ShowShapeStyle(TDrawStyle style)
{
    static constexpr std::array<const char*, 3> styles = {"mToolStyleRect", "mToolStyleEllipse", "mToolStyleRound"};
    // The style's value is the array index, so the names must stay in the order of TDrawStyle. A
    // value of 3 or more leaves the checked style as it was.
    if (style < styles.size())
        Act(styles[style])->setChecked(true);
}

void TMainForm::ShowFillType(int index)
{
    // at() throws std::out_of_range for an index outside the table; a negative one becomes a huge
    // size_t and throws too.
    Act(kFillTypeCommands.at(static_cast<std::size_t>(index)))->setChecked(true);
}

void TMainForm::SyncControls()
{
    const TLabelItem* selected = document_.selectedItem();
    for (const char* name : {"mEditCut", "mEditCopy", "mEditDelete", "mEditCopyItem", "pLayerMove", "pOder"})
        Act(name)->setEnabled(selected != nullptr);
    // Off first, before the early return, so each case enables just its own: going from an image
    // to a line leaves all three off.
    for (const char* name : {"pImageChange", "pTextChange", "pTurn"})
        Act(name)->setEnabled(false);
    // With nothing selected, the palette and text bar keep their last values for the next new
    // item.
    if (!selected)
        return;
    switch (selected->Kind()) {
    case ikImage: {
        const auto& image = static_cast<const TImageItem&>(*selected);
        Act("pImageChange")->setEnabled(true);
        Act("pTurn")->setEnabled(true);
        ShowShapeStyle(image.DrawStyle);
        Act("mToolScan")->setChecked(image.Scan);
        break;
    }
    case ikLine: {
        const auto& line = static_cast<const TLineItem&>(*selected);
        toolPalette_->setPenWidth(line.PenWidth);
        toolPalette_->setLeftColor(line.PenColor);
        toolPalette_->setPenStyleIndex(line.PenStyle);
        break;
    }
    case ikShape: {
        const auto& shape = static_cast<const TShapeItem&>(*selected);
        toolPalette_->setPenWidth(shape.PenWidth);
        toolPalette_->setLeftColor(shape.S_Color);
        const int fill = FillIndexOfDrawType(shape.DrawType);
        // Fill 0 shows the pen style and fills from 2 up the right colour; fill 1 shows neither,
        // and the palette keeps its earlier values for both.
        if (fill == 0)
            toolPalette_->setPenStyleIndex(shape.PenStyle);
        if (fill >= 2)
            toolPalette_->setRightColor(shape.E_Color);
        ShowFillType(fill);
        ShowShapeStyle(shape.DrawStyle);
        Act("mToolScan")->setChecked(shape.Scan);
        break;
    }
    case ikText: {
        const auto& text = static_cast<const TTextItem&>(*selected);
        textBar_->showText(text);
        Act("pTextChange")->setEnabled(true);
        toolPalette_->setPenWidth(text.PenWidth);
        toolPalette_->setLeftColor(text.S_Color);
        toolPalette_->setRightColor(text.E_Color);
        break;
    }
    case ikTextList: {
        const auto& list = static_cast<const TTextListItem&>(*selected);
        textBar_->showTextList(list, View().PixelsPerInch);
        Act("pTextChange")->setEnabled(true);
        toolPalette_->setLeftColor(list.Font.Color);
        break;
    }
    }
}

}  // namespace pendra
