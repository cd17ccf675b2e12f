#pragma once
// The options dialog: behaviour after drawing, the colour palette, the undo depth, the
// canvas colour, the tool palette's side, the pixels per inch, the grid, the ruler colours
// and the label made at start-up, on three pages. It edits a copy of the settings; the
// window applies what it gives back.
#include "document/settings_file.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace pendra {

class ColorSwatch;
class NumberField;
class TUpDown;
class UserDialogs;

class TOptionDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptionDlg(UserDialogs& dialogs, QWidget* parent = nullptr);

    // The controls from the settings.
    void Load(const EditorSettings& s);
    // The settings as confirmed, over `s`, the current ones: a grid spacing of 1 or less
    // leaves its setting. The resolution is `Memo4` as typed (96 when it is no whole
    // number); the window decides whether it can take it.
    EditorSettings Take(EditorSettings s) const;

    // The controls, by their names.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;  // "基本動作"
    QWidget* TabSheet2;  // "色とサイズ"
    QWidget* TabSheet3;  // "起動時ｵﾌﾟｼｮﾝ"
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QLabel* Label14;
    QComboBox* ComboBox1;
    QLabel* Label1;
    NumberField* Memo1;
    TUpDown* UpDown1;
    QLabel* Label15;
    ColorSwatch* Panel8;
    QGroupBox* RadioGroup1;
    QButtonGroup* SideButtons;
    QLabel* Label21;
    NumberField* Memo4;

    QGroupBox* GroupBox1;
    ColorSwatch* Panel1;
    NumberField* Memo5;
    NumberField* Memo6;
    QCheckBox* CheckBox3;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    ColorSwatch* Panel2;
    ColorSwatch* Panel3;
    ColorSwatch* Panel4;
    ColorSwatch* Panel5;
    ColorSwatch* Panel6;
    ColorSwatch* Panel7;

    QGroupBox* RadioGroup3;
    QButtonGroup* KindButtons;
    QLabel* Label4;
    NumberField* Memo3;
    QLabel* Label16;
    NumberField* Memo2;
    QGroupBox* RadioGroup2;
    QButtonGroup* FillButtons;
    ColorSwatch* StaticText1;
    ColorSwatch* StaticText2;

    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "ｷｬﾝｾﾙ"

private:
    QWidget* CreateBasicPage();
    QWidget* CreateColourPage();
    QWidget* CreateStartPage();
    ColorSwatch* ColourPanel(QWidget* parent, const QString& hint);
    void PanelClick(ColorSwatch* panel);
    void RadioGroup3Click();
    // Leaving a field.
    void Memo1Exit();
    void GridExit(NumberField* field, int& valid);
    void StartSizeExit(NumberField* field, int& valid, int fallback);
    void Memo2Exit();

    UserDialogs& dialogs_;
    // The last valid values of the grid and start-up size fields.
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    int startWidth_ = 0;
    int startSecond_ = 0;  // inner diameter of a CD, else height
};

}  // namespace pendra
