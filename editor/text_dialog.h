#pragma once
// The text dialog: one dialog class for the texts the editor asks for. As built it asks for
// a layer name, "ﾚｲﾔ設定ﾀﾞｲｱﾛｸﾞ", in a one-line field with Japanese input; arranged for a
// multi-line text it hides the name field, shows the text editor and moves the buttons
// below it. Its controls are placed by position for these two arrangements. OK keeps the
// dialog open while the text holds characters that the label file cannot store.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pendra {

class TExtMemo;
class UserDialogs;

class TTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTextDlg(UserDialogs& dialogs, QWidget* parent = nullptr);

    // The multi-line text input dialog: plain text with both scroll bars and no word wrap,
    // in the given font, written vertically when asked.
    void ArrangeForMultiLineText(const QString& fontName, int fontSize, bool vertical);

    QLabel* Label1;
    QLineEdit* Edit1;
    TExtMemo* Memo1;  // hidden in the layer name arrangement
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    UserDialogs& dialogs_;
};

}  // namespace pendra
