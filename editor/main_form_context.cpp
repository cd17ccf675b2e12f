// The commands of the canvas's context menu on the selected image or text: another
// picture, another wording, and turning or mirroring the picture.
#include "controls/ext_memo.h"
#include "controls/user_dialogs.h"
#include "document/edit_ops.h"
#include "document/property_ops.h"
#include "editor/main_form.h"
#include "editor/canvas_view.h"
#include "editor/text_tool.h"
#include "platform/error.h"
#include "platform/sjis.h"

#include <QAction>

namespace pendra {

void TMainForm::pImageChangeClick()
{
    const auto* image = dynamic_cast<const TImageItem*>(document_.selectedItem());
    if (!SelectToolActive() || !image)
        return;
    // A converted picture's see-through pixels take their colour into the corner the item
    // takes its transparent colour from.
    if (auto chosen = ChoosePicture(static_cast<PictureCorner>(image->ScanPos)))
        ChangeSelected(ChangePicture, std::move(chosen->picture));
}

void TMainForm::pTextChangeClick()
{
    const TLabelItem* item = document_.selectedItem();
    if (!SelectToolActive() || !item)
        return;
    if (const auto* text = dynamic_cast<const TTextItem*>(item)) {
        // Enter in the box changes this text.
        textTool_->EditText({ZoomValue(text->Left, View().ZoomPercent), ZoomValue(text->Top, View().ZoomPercent)},
                            sjisToUnicode(text->Text));
    } else if (const auto* list = dynamic_cast<const TTextListItem*>(item)) {
        ChangeTextListLines(*list);
    }
}

void TMainForm::ChangeTextListLines(const TTextListItem& list)
{
    QStringList lines;
    for (const std::string& line : list.Lines)
        lines << sjisToUnicode(line);
    if (const std::optional<QStringList> typed = AskLines(lines, false)) {
        std::vector<std::string> changed;
        for (const QString& line : *typed)
            changed.push_back(unicodeToSjis(line));
        if (ChangeSelected(ChangeLines, std::move(changed)))
            return;
    }
    canvas_->paint();
}

void TMainForm::pTurnClick(BitmapTransform transform)
{
    try {
        ChangeSelected(TransformSelectedPicture, transform);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

}  // namespace pendra
