/*
 * Opens Qt's page set-up dialog directly on the printer's own QPrinter, so that accepted settings
 * are stored in that object.
 */
#include "printing/printer_setup.h"

#include "controls/user_dialogs.h"
#include "printing/printer.h"

#include <QPageSetupDialog>

namespace pendra {

void ShowPrinterSetup(UserDialogs& dialogs, Printer& printer, QWidget* parent)
{
    QPrinter* target = printer.DialogPrinter();
    if (!target)
        return;
    QPageSetupDialog dialog(target, parent);
    dialogs.exec(dialog);
}

}  // namespace pendra
