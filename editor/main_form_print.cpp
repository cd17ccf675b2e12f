// The print command: the print layout window on the system's printer.
#include "editor/main_form.h"
#include "print_window/print_form.h"
#include "print_window/system_printer.h"

namespace pendra {

std::unique_ptr<Printer> TMainForm::MakePrinter()
{
    return NewPrinter ? NewPrinter() : std::make_unique<SystemPrinter>();
}

void TMainForm::mFilePrintClick() { ShowPrintForm(QString()); }

void TMainForm::ShowPrintForm(const QString& layoutFile)
{
    TPrintForm form(Dialogs, MakePrinter(), View().PixelsPerInch, this);
    form.SetUndoDepth(document_.undoDepth());
    form.HelpContents = [this] { Contents1Click(); };
    form.HelpSearch = [this] { SearchforHelpOn1Click(); };
    if (!layoutFile.isEmpty())
        form.OpenLayout(layoutFile);
    form.ShowModal();
}

}  // namespace pendra
