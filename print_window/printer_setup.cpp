/*
 * Opens Qt's page set-up and print dialogs directly on the printer's own QPrinter. The dialogs
 * leave the accepted choices in that object, so their results are not examined.
 */
#include "print_window/printer_setup.h"

#include "controls/user_dialogs.h"
#include "printing/printer.h"

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

namespace pendra {

void ShowPrinterSetup(UserDialogs& dialogs, Printer& printer, QWidget* parent)
{
    QPrinter* target = printer.DialogPrinter();
    if (!target)
        return;
    QPageSetupDialog dialog(target, parent);
    dialogs.exec(dialog);
}

void ChoosePrinter(UserDialogs& dialogs, Printer& printer, QWidget* parent)
{
    QPrinter* target = printer.DialogPrinter();
    if (!target)
        return;
    QPrintDialog dialog(target, parent);
    dialog.setWindowTitle(QStringLiteral("ﾌﾟﾘﾝﾀの設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The confirming button belongs to the dialog's inner widgets and is reached by search; where
    // no such button box is found, the text simply stays.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("OK"));
    dialogs.exec(dialog);
}

}  // namespace pendra
