// The print layout window's print command: the print dialog, then every placement on one
// page of the printer, with the outlines of the product laid out on when asked.
#include "controls/user_dialogs.h"
#include "platform/error.h"
#include "printing/layout_printing.h"
#include "print_window/print_form.h"
#include "printing/printer.h"
#include "printing/product_printing.h"

#include <QAction>
#include <QPrintDialog>

namespace pendra {

void TPrintForm::mFilePrintClick()
{
    if (Placements.empty())
        return;
    if (!AnyPrintable(Placements)) {
        dialogs_.notice(this, nothingToPrintMessage());
        return;
    }
    // A printer without dialogs prints as it is.
    if (QPrinter* printer = printer_->DialogPrinter()) {
        // The dialog shows the layout's paper, which the user may still change there.
        printer_->SetPaper(Sheet);
        QPrintDialog dialog(printer, this);
        if (dialogs_.exec(dialog) != QDialog::Accepted)
            return;
    }
    try {
        std::function<void(Canvas&, const PrintGeometry&)> outlines;
        if (Product && mFilePrintOutlines->isChecked())
            outlines = [this](Canvas& canvas, const PrintGeometry& geometry) { DrawProductOutlines(canvas, geometry, *Product); };
        PrintLayout(*printer_, Placements, OffsetX, OffsetY, FileName.isEmpty() ? untitledJobName() : FileName, Sheet,
                    outlines);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

}  // namespace pendra
