#pragma once
// The text dialog: one dialog class for the texts the editor asks for. As built here it
// asks for a layer name, "ﾚｲﾔ設定ﾀﾞｲｱﾛｸﾞ", in a one-line field with Japanese input; its
// controls are placed by position so that another arrangement can hide the name field and
// move the buttons.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pendra {

class TTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTextDlg(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace pendra
