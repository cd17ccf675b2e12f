#pragma once
// A small fixed dialog of millimetre fields, one row each ("caption field mm"), with OK
// (the default button) and Cancel beside them.
#include <QDialog>

class QGridLayout;
class QPushButton;

namespace pendra {

class MmRowsDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    MmRowsDialog(const QString& title, QWidget* parent);
    // The next row: the caption (its accelerator focusing the field), the field, "mm".
    void addRow(const QString& caption, QWidget* field);

private:
    QGridLayout* grid_;
    int rows_ = 0;
};

}  // namespace pendra
