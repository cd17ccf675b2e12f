// The print command: the print layout window on the system's printer.
#include "editor/main_form.h"
#include "print_window/print_form.h"
#include "print_window/system_printer.h"

namespace pendra {

// A factory set in NewPrinter takes precedence over the system's printer. Each call makes a new
// printer, which the caller owns.
std::unique_ptr<Printer> TMainForm::MakePrinter()
{
    return NewPrinter ? NewPrinter() : std::make_unique<SystemPrinter>();
}

void TMainForm::mFilePrintClick() { ShowPrintForm(); }

void TMainForm::ShowPrintForm(const std::function<void(TPrintForm&)>& prepare)
{
    TPrintForm form(Dialogs, MakePrinter(), View().PixelsPerInch, this);
    form.SetUndoDepth(document_.undoDepth());
    form.HelpContents = [this] { Contents1Click(); };
    form.HelpSearch = [this] { SearchforHelpOn1Click(); };
    if (recoveryWriter_)
        form.KeepRecoveryCopies(*recoveryWriter_);
    // The preparation runs on a form that already has its undo depth, help and recovery writer,
    // and before ShowModal; a recovered layout is loaded here.
    if (prepare)
        prepare(form);
    form.ShowModal();
}

}  // namespace pendra
