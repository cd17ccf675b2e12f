#pragma once
// The easy print dialog "簡易印刷設定ﾀﾞｲｱﾛｸﾞ": one of the five presets, the part of the sheet
// to print, and the chosen preset's four distances in fields with up-downs. Every change
// goes into the presets list at once, for the preset chosen at that moment; the list is
// the caller's to save.
#include "document/easy_print_presets.h"
#include "printing/easy_printing.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pendra {

class Printer;
class TUpDown;
class UserDialogs;

class TEasyPrintDlg : public QDialog {
    Q_OBJECT
public:
    // "ﾌﾟﾘﾝﾀの設定" chooses and sets up `printer` when it has dialogs.
    TEasyPrintDlg(UserDialogs& dialogs, Printer& printer, QWidget* parent = nullptr);

    // The presets list, the defaults until the caller loads the file's.
    PresetLines Presets = DefaultPresets();
    // The first preset's name as the combo's text, whatever the list shows, and its
    // distances in the fields.
    void ShowFirstPreset();
    // The chosen preset, 0 to 4; -1 while the combo's text names none of the list.
    int PresetIndex() const { return presetIndex_; }
    EasyPrintOption PrintOption() const;

    QLabel* Label1;
    QComboBox* ComboBox1;
    QGroupBox* RadioGroup1;
    QButtonGroup* PrintOptions;  // the radio group's buttons, ids 0 to 2
    QGroupBox* GroupBox1;        // 印刷位置調整
    QGroupBox* GroupBox2;        // 上の印刷位置
    QGroupBox* GroupBox3;        // 下の印刷位置
    QLineEdit *Memo1, *Memo2, *Memo3, *Memo4;
    TUpDown *UpDown1, *UpDown2, *UpDown3, *UpDown4;
    QPushButton* Button1;  // ﾌﾟﾘﾝﾀの設定
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // A preset chosen from the list: the up-downs show its distances.
    void ComboBox1Click();
    // Memo1Exit to Memo4Exit (k 1 to 4): line 5p + k becomes the field's text, which the
    // up-down then shows as its position; false (with the conversion message shown) when the
    // text is no whole number.
    bool MemoExit(int k);
    // UpDown1Click to UpDown4Click: line 5p + k becomes the up-down's position.
    void UpDownClick(int k);
    // The printer set-up: the printer that OK prints on, with its paper.
    void Button1Click();

    // OK confirms only a chosen preset whose distances are whole numbers; otherwise the
    // message says what is wrong and the dialog stays open.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::array<QLineEdit*, 4> memos() const { return {Memo1, Memo2, Memo3, Memo4}; }
    std::array<TUpDown*, 4> upDowns() const { return {UpDown1, UpDown2, UpDown3, UpDown4}; }
    // The combo's text typed by the user: the preset it names is chosen, or none.
    void ComboBox1Edited(const QString& text);
    // The distances of the chosen preset in the fields; a line that is no whole number stays
    // as text in its field (its up-down keeps its position) and is named in the message.
    void ShowPreset();
    // Line 5p + k takes `text`; a number outside the up-down's range is held within it, as
    // its field then shows.
    void StoreLine(int k, const QString& text);

    UserDialogs& dialogs_;
    Printer& printer_;
    int presetIndex_ = 0;
};

}  // namespace pendra
