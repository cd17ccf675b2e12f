// The property commands of the text bar (font name and size, the style buttons, the
// arrangement) and the change of a text's wording in the in-place text box.
#include "document/property_ops.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "platform/whole_number.h"

namespace pendra {

void TMainForm::FontNameBoxClick(const QString& name) { ChangeSelected(ChangeFontName, unicodeToSjis(name)); }

void TMainForm::FontSizeBoxClick(const QString& size)
{
    try {
        ChangeSelected(ChangeFontSize, StrToInt(size), View().PixelsPerInch);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

void TMainForm::TextStyleClick(TTextStyle style, bool down) { ChangeSelected(ChangeTextStyle, style, down); }

void TMainForm::TextTypeBoxClick(int index) { ChangeSelected(ChangeTextType, static_cast<TTextTypes>(index)); }

void TMainForm::ChangeSelectedText(const QString& text) { ChangeSelected(ChangeText, unicodeToSjis(text)); }

}  // namespace pendra
