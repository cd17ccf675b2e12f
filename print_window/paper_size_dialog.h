#pragma once
// The user paper size dialog: the sheet's width and height in millimetres.
#include "print_window/mm_rows_dialog.h"

namespace pendra {

class MmField;

class TPaperSizeDlg : public MmRowsDialog {
    Q_OBJECT
public:
    TPaperSizeDlg(int widthMm, int heightMm, QWidget* parent = nullptr);

    MmField* Memo1;  // width
    MmField* Memo2;  // height

    void done(int result) override;
};

}  // namespace pendra
