// The options command: the options dialog over the current settings, each confirmed value
// applied at once.
#include "controls/user_dialogs.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/option_dialog.h"

namespace pendra {

void TMainForm::mToolOptionClick()
{
    TOptionDlg dlg(Dialogs, this);
    dlg.Load(WindowSettings());
    if (Dialogs.exec(dlg) == QDialog::Accepted) {
        EditorSettings s = dlg.Take(WindowSettings());
        // Conversions made from now on take the resolution; the label keeps its pixels.
        View().PixelsPerInch = AcceptedPixelsPerInch(s.PixelsPerInch);
        s.PixelsPerInch = View().PixelsPerInch;
        ApplySettings(s);
    }
    canvas_->refresh();
}

}  // namespace pendra
