// The print layout window's print command: the print dialog, then every placement on one
// page of the printer, with the outlines of the product laid out on when asked.
#include "controls/action_table.h"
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
    const Layout& layout = document_.layout();
    if (layout.Placements.empty())
        return;
    if (!AnyPrintable(layout.Placements)) {
        dialogs_.notice(this, nothingToPrintMessage());
        return;
    }
    // A printer without dialogs prints as it is.
    if (QPrinter* printer = printer_->DialogPrinter()) {
        // The dialog shows the layout's paper, which the user may still change there.
        printer_->SetPaper(layout.Sheet);
        QPrintDialog dialog(printer, this);
        if (dialogs_.exec(dialog) != QDialog::Accepted)
            return;
    }
    try {
        std::function<void(Canvas&, const PrintGeometry&)> outlines;
        const std::optional<LabelProduct>& product = document_.product();
        if (product && Action("mFilePrintOutlines")->isChecked())
            outlines = [&product](Canvas& canvas, const PrintGeometry& geometry) {
                DrawProductOutlines(canvas, geometry, *product);
            };
        const QString& name = document_.fileName();
        PrintLayout(*printer_, layout.Placements, offsetX_, offsetY_, name.isEmpty() ? untitledJobName() : name,
                    layout.Sheet, outlines);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

}  // namespace pendra
