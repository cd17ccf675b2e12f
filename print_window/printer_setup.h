#pragma once
// The printer set-up commands of the print layout window and of the easy print dialog.
class QWidget;

namespace pendra {

class Printer;
class UserDialogs;

// The page set-up dialog on the printer; nothing for a printer without dialogs. The layout
// window chooses its printer in the print dialog of each print.
void ShowPrinterSetup(UserDialogs& dialogs, Printer& printer, QWidget* parent);

// The print dialog as a set-up of the printer that a later print uses: the printer (or a
// PDF file) and its paper are chosen, and its confirming button, which prints nothing,
// reads "OK". Nothing for a printer without dialogs.
void ChoosePrinter(UserDialogs& dialogs, Printer& printer, QWidget* parent);

}  // namespace pendra
