// The print command: the print layout window on the system's printer.
#include "editor/main_form.h"
#include "printing/print_form.h"
#include "printing/system_printer.h"

namespace pendra {

void TMainForm::mFilePrintClick()
{
    TPrintForm form(Dialogs, std::make_unique<SystemPrinter>(), View.PixelsPerInch, this);
    form.HelpContents = [this] { Contents1Click(); };
    form.HelpSearch = [this] { SearchforHelpOn1Click(); };
    form.ShowModal();
}

}  // namespace pendra
