// The controls shown for the selection: the commands that need an item, and the selected
// item's properties in the tool palette and the text bar. The controls' own commands run
// only on what a person does with them (triggered, clicked, activated, Enter), never on a
// value shown here.
#include "controls/up_down.h"
#include "editor/color_swatch.h"
#include "editor/main_form.h"
#include "editor/tool_settings.h"
#include "platform/sjis.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace pendra {

TDrawStyle TMainForm::ShapeStyle() const
{
    if (Act("mToolStyleRect")->isChecked())
        return dsRect;
    return Act("mToolStyleEllipse")->isChecked() ? dsEllipse : dsRound;
}

int TMainForm::FillTypeIndex() const
{
    for (int i = 0; i < kFillTypeCount; ++i)
        if (Act(kFillTypeCommands[i])->isChecked())
            return i;
    return 0;
}

std::array<std::pair<QToolButton*, TTextStyle>, 6> TMainForm::TextStyleButtons() const
{
    return {{{bBold, tsBold},
             {bItalic, tsItalic},
             {bUnderLine, tsUnderLine},
             {bStrikeOut, tsStrikeOut},
             {bGradText, tsGrad},
             {bScanText, tsScan}}};
}

ToolSettings TMainForm::CurrentSettings() const
{
    ToolSettings s;
    s.LeftColor = LeftColor->color();
    s.RightColor = RightColor->color();
    s.PenWidth = PenWidthBox->position();
    s.PenStyle = PenStyleOfIndex(PenStyleIndex);
    s.DrawType = DrawTypeOfFillIndex(FillTypeIndex());
    s.ShapeStyle = ShapeStyle();
    s.Scan = Act("mToolScan")->isChecked();
    s.FontName = FontNameBox->currentText();
    s.FontSize = FontSizeBox->currentText();
    for (const auto& [button, style] : TextStyleButtons())
        s.TextStyle.set(style, button->isChecked());
    s.TextType = TextTypeBox->currentIndex();
    s.CharPitch = PichBox->position();
    s.LinePitch = LinePichBox->position();
    return s;
}

void TMainForm::ShowShapeStyle(TDrawStyle style)
{
    static constexpr std::array<const char*, 3> styles = {"mToolStyleRect", "mToolStyleEllipse", "mToolStyleRound"};
    if (style < styles.size())
        Act(styles[style])->setChecked(true);
}

void TMainForm::ShowFillType(int index) { Act(kFillTypeCommands.at(static_cast<std::size_t>(index)))->setChecked(true); }

void TMainForm::ShowPenStyle(int index)
{
    PenStyleIndex = index;
    const QList<QAction*> styles = PopupMenu3->actions();
    if (index >= 0 && index < styles.size())
        PenStyleBox->setText(styles[index]->text());
}

void TMainForm::SyncControls()
{
    const TLabelItem* selectedItem = document_.selectedItem();
    const bool selected = selectedItem != nullptr;
    for (const char* name : {"mEditCut", "mEditCopy", "mEditDelete", "mEditCopyItem", "pLayerMove", "pOder"})
        Act(name)->setEnabled(selected);
    for (const char* name : {"pImageChange", "pTextChange", "pTurn"})
        Act(name)->setEnabled(false);
    if (!selected)
        return;
    switch (const TLabelItem& item = *selectedItem; item.Kind()) {
    case ikImage: {
        const auto& image = static_cast<const TImageItem&>(item);
        Act("pImageChange")->setEnabled(true);
        Act("pTurn")->setEnabled(true);
        ShowShapeStyle(image.DrawStyle);
        Act("mToolScan")->setChecked(image.Scan);
        break;
    }
    case ikLine: {
        const auto& line = static_cast<const TLineItem&>(item);
        PenWidthBox->setPosition(line.PenWidth);
        LeftColor->setColor(line.PenColor);
        ShowPenStyle(line.PenStyle);
        break;
    }
    case ikShape: {
        const auto& shape = static_cast<const TShapeItem&>(item);
        PenWidthBox->setPosition(shape.PenWidth);
        LeftColor->setColor(shape.S_Color);
        const int fill = FillIndexOfDrawType(shape.DrawType);
        if (fill == 0)
            ShowPenStyle(shape.PenStyle);
        if (fill >= 2)
            RightColor->setColor(shape.E_Color);
        ShowFillType(fill);
        ShowShapeStyle(shape.DrawStyle);
        Act("mToolScan")->setChecked(shape.Scan);
        break;
    }
    case ikText: {
        const auto& text = static_cast<const TTextItem&>(item);
        ShowTextControls(false);
        Act("pTextChange")->setEnabled(true);
        FontNameBox->setCurrentText(sjisToUnicode(text.FontName));
        FontSizeBox->setCurrentText(QString::number(text.FontSize));
        for (const auto& [button, style] : TextStyleButtons())
            button->setChecked(text.TextStyle.contains(style));
        TextTypeBox->setCurrentIndex(text.TextType);
        PichBox->setPosition(text.TextPich);
        PenWidthBox->setPosition(text.PenWidth);
        LeftColor->setColor(text.S_Color);
        RightColor->setColor(text.E_Color);
        break;
    }
    case ikTextList: {
        const auto& list = static_cast<const TTextListItem&>(item);
        ShowTextControls(true);
        Act("pTextChange")->setEnabled(true);
        FontNameBox->setCurrentText(sjisToUnicode(list.Font.Name));
        FontSizeBox->setCurrentText(QString::number(list.Font.Size(View().PixelsPerInch)));
        const std::pair<QToolButton*, TFontStyle> styles[] = {
            {bBold, fsBold}, {bItalic, fsItalic}, {bUnderLine, fsUnderline}, {bStrikeOut, fsStrikeOut}};
        for (const auto& [button, style] : styles)
            button->setChecked(list.Font.Style.contains(style));
        TextTypeBox->setCurrentIndex(list.Vertical ? 1 : 0);
        PichBox->setPosition(list.CharPich);
        LinePichBox->setPosition(list.LinePich);
        LeftColor->setColor(list.Font.Color);
        break;
    }
    }
}

}  // namespace pendra
