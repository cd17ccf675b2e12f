// Easy print: the CD label printed at the positions of a preset chosen in the easy print
// dialog, whose presets file is written after each print.
#include "controls/user_dialogs.h"
#include "document/easy_print_presets.h"
#include "editor/main_form.h"
#include "platform/error.h"
#include "print_window/easy_print_dialog.h"
#include "printing/easy_printing.h"
#include "printing/layout_printing.h"
#include "printing/printer.h"

namespace pendra {

void TMainForm::mFileEasyPrintClick()
{
    if (Label().Kind != lkCD) {
        Dialogs.notice(this, notCdLabelMessage());
        return;
    }
    if (!easyPrinter_)
        easyPrinter_ = MakePrinter();
    Printer& printer = *easyPrinter_;
    // The presets place the labels on an A4 sheet: the printer set-up opens on it.
    const SheetSize sheet = PaperSize(pkA4);
    printer.SetPaper(sheet);
    TEasyPrintDlg dlg(Dialogs, printer, this);
    try {
        dlg.Presets = loadPresetsFile(Files.Presets);
    } catch (const PendraError& e) {
        // The file stays as it is until a print with the dialog's values replaces it.
        if (e.kind() != ErrorKind::FileNotFound)
            ShowError(e.userMessage() + QStringLiteral("\r\n初期値の設定で開きます。"));
    }
    dlg.ShowFirstPreset();
    if (Dialogs.exec(dlg) != QDialog::Accepted)
        return;
    try {
        EasyPrint(printer, document_.labelToDraw(), View().PixelsPerInch, dlg.Presets, dlg.PresetIndex(),
                  dlg.PrintOption(), document_.fileName().isEmpty() ? untitledJobName() : document_.fileName(),
                  sheet);
        savePresetsFile(Files.Presets, dlg.Presets);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

}  // namespace pendra
