// The commands of the canvas's context menu on the selected image or text: another
// picture, another wording, and turning or mirroring the picture.
#include "controls/ext_memo.h"
#include "controls/user_dialogs.h"
#include "document/edit_ops.h"
#include "document/property_ops.h"
#include "editor/main_form.h"
#include "editor/text_box.h"
#include "editor/text_dialog.h"
#include "platform/error.h"
#include "platform/sjis.h"

#include <QAction>

namespace pendra {

void TMainForm::CreateContextCommands()
{
}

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
        // Enter in the box changes this text (main_form_create.cpp).
        NewTextMode = false;
        TextBox->OpenAt({ZoomValue(text->Left, View.ZoomPercent), ZoomValue(text->Top, View.ZoomPercent)},
                        sjisToUnicode(text->Text));
    } else if (const auto* list = dynamic_cast<const TTextListItem*>(item)) {
        ChangeTextListLines(*list);
    }
}

void TMainForm::ChangeTextListLines(const TTextListItem& list)
{
    TTextDlg dlg(Dialogs, this);
    try {
        dlg.ArrangeForMultiLineText(FontNameBox->currentText(), CurrentSettings().FontPoints(), false);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    QStringList lines;
    for (const std::string& line : list.Lines)
        lines << sjisToUnicode(line);
    dlg.Memo1->setLines(lines);
    if (Dialogs.exec(dlg) == QDialog::Accepted && !dlg.Memo1->text().isEmpty()) {
        std::vector<std::string> changed;
        for (const QString& line : dlg.Memo1->lines())
            changed.push_back(unicodeToSjis(line));
        if (ChangeSelected(ChangeLines, std::move(changed)))
            return;
    }
    PaintCanvas();
}

void TMainForm::pTurnClick(uint8_t code)
{
    try {
        ChangeSelected(TransformSelectedPicture, code);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

}  // namespace pendra
