#pragma once
// The label setup dialog: kind and size of a new or resized label, and the background.
// One dialog in three arrangements, one per command.
#include "document/enums.h"
#include "platform/color.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pendra {

class ColorSwatch;
class SizeField;
class UserDialogs;

class TNewDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNewDlg(UserDialogs& dialogs, QWidget* parent = nullptr);

    // The new-label arrangement: the whole dialog, kind and sizes from the label, the
    // background at the dialog's own defaults.
    void SetupForNew(LabelKind kind, int widthMm, int heightMm, int innerMm);
    // The size change: only the kind, the sizes and the buttons.
    void SetupForSize(LabelKind kind, int widthMm, int heightMm, int innerMm);
    // The background change: only the background choice, the colours and the buttons.
    void SetupForBackground(BackgroundFill fill, Color color1, Color color2);

    LabelKind Kind() const;
    int FirstValue() const;   // width or outer diameter
    int SecondValue() const;  // height or inner diameter
    BackgroundFill Fill() const;
    Color Color1() const;
    Color Color2() const;

    // The controls, by their names, for the window and the tests.
    QGroupBox* RadioGroup1;
    QButtonGroup* KindButtons;
    QLabel* Label1;
    QLabel* Label2;
    SizeField* Memo1;
    SizeField* Memo2;
    QGroupBox* RadioGroup2;
    QButtonGroup* FillButtons;
    QLabel* Label3;
    QLabel* Label4;
    ColorSwatch* StaticText1;
    ColorSwatch* StaticText2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void done(int result) override;

private:
    void RadioGroup1Click();
    void StaticTextClick(ColorSwatch* swatch);
    void setKindAndSizes(LabelKind kind, int widthMm, int heightMm, int innerMm);

    UserDialogs& dialogs_;
    QLabel* unitLabels_[2];
};

}  // namespace pendra
