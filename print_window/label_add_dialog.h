#pragma once
// The dialog that adds a placement: its distance from the sheet's left and top edges and
// its size, in millimetres.
#include "print_window/mm_rows_dialog.h"

class QSpinBox;

namespace pendra {

class TLabelAddDlg : public MmRowsDialog {
    Q_OBJECT
public:
    TLabelAddDlg(int leftMm, int topMm, QWidget* parent = nullptr);

    QSpinBox* LeftEdit;
    QSpinBox* TopEdit;
    QSpinBox* WidthEdit;
    QSpinBox* HeightEdit;
};

}  // namespace pendra
