// The property commands of the text bar (font name and size, the style buttons, the
// arrangement) and the change of a text's wording in the in-place text box.
#include "controls/user_dialogs.h"
#include "document/property_ops.h"
#include "editor/main_form.h"
#include "editor/text_box.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "platform/whole_number.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace pendra {

void TMainForm::CreateTextBarCommands()
{
    // Typing into the boxes changes only what new texts take; choosing an entry also
    // changes the selected text. A typed text joins no list, and leaving the box or
    // pressing Enter does not choose the entry it names.
    for (QComboBox* box : {FontNameBox, FontSizeBox}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    }
    connect(FontNameBox, &QComboBox::activated, this, &TMainForm::FontNameBoxClick);
    connect(FontSizeBox, &QComboBox::activated, this, &TMainForm::FontSizeBoxClick);
    for (const auto& [button, style] : TextStyleButtons())
        connect(button, &QToolButton::clicked, this,
                [this, style = style](bool down) { TextStyleClick(style, down); });
    connect(TextTypeBox, &QComboBox::activated, this, &TMainForm::TextTypeBoxClick);
}

void TMainForm::FontNameBoxClick()
{
    QFont shown = FontNameBox->font();
    shown.setFamily(FontNameBox->currentText());
    FontNameBox->setFont(shown);
    ChangeSelected(ChangeFontName, unicodeToSjis(FontNameBox->currentText()));
}

void TMainForm::FontSizeBoxClick()
{
    try {
        const int32_t points = StrToInt(FontSizeBox->currentText());
        ChangeSelected(ChangeFontSize, points, View().PixelsPerInch);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

void TMainForm::TextStyleClick(TTextStyle style, bool down)
{
    ChangeSelected(ChangeTextStyle, style, down);
}

void TMainForm::TextTypeBoxClick()
{
    ChangeSelected(ChangeTextType, TextTypeBox->currentIndex());
}

void TMainForm::ChangeSelectedText(const QString& text)
{
    ChangeSelected(ChangeText, unicodeToSjis(text));
}

}  // namespace pendra
