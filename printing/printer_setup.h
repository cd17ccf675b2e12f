#pragma once
// The printer set-up command of the print layout window and of the easy print dialog.
class QWidget;

namespace pendra {

class Printer;
class UserDialogs;

// The page set-up dialog on the printer; nothing for a printer without dialogs.
void ShowPrinterSetup(UserDialogs& dialogs, Printer& printer, QWidget* parent);

}  // namespace pendra
