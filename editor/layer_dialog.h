#pragma once
// The layer move dialog "ﾚｲﾔ移動ﾀﾞｲｱﾛｸﾞ": the number of the layer to move the selected item
// to, in a number field with an up-down from 0 to the last layer.
#include "editor/number_field.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pendra {

class TUpDown;
class UserDialogs;

class TLayerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLayerDlg(UserDialogs& dialogs, QWidget* parent = nullptr);

    // Names the current layer and lets the up-down run to the last layer.
    void Setup(int currentLayer, int layerCount);
    int Layer() const;

    QLabel* Label1;
    NumberField* Memo1;
    TUpDown* UpDown1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Leaving the field: its number goes to the up-down, which holds it within its range;
    // false (with the conversion message shown) when the text is not a whole number.
    bool Memo1Exit();

    UserDialogs& dialogs_;
};

}  // namespace pendra
