#pragma once
// The user paper size dialog: the sheet's width and height in millimetres.
#include "print_window/mm_rows_dialog.h"

namespace pendra {

class MmField;
class UserDialogs;

class TPaperSizeDlg : public MmRowsDialog {
    Q_OBJECT
public:
    TPaperSizeDlg(UserDialogs& dialogs, int widthMm, int heightMm, QWidget* parent = nullptr);

    MmField* Memo1;  // width
    MmField* Memo2;  // height

    // OK takes both sizes; a size below 1 mm is refused with a message and the dialog
    // stays open on it.
    void done(int result) override;

private:
    UserDialogs& dialogs_;
};

}  // namespace pendra
