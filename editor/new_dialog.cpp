/*
 * Builds the label setup dialog at fixed pixel positions and reshapes it for three commands by
 * hiding, moving or clipping controls. The constructor creates the full set; the caller then runs
 * one of the Setup methods, shows the dialog, and reads the choice through the accessors, which
 * take it straight from the controls. Choosing a kind changes the captions of the two size fields,
 * because the second holds a hole diameter for a CD and a height otherwise. Confirming passes
 * through done, which can refuse and keep the dialog open.
 */
#include "editor/new_dialog.h"

#include "controls/screen_centre.h"
#include "editor/color_swatch.h"
#include "editor/label_choices.h"
#include "editor/size_field.h"
#include "controls/user_dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace pendra {

// RadioGroup hands back the button group through its last argument, so KindButtons and FillButtons
// are usable only after their group boxes are made.
TNewDlg::TNewDlg(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("新規作成ﾀﾞｲｱﾛｸﾞ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CentreOnScreenWhenShown(*this);

    RadioGroup1 = RadioGroup(this, QStringLiteral("作成するﾗﾍﾞﾙﾃﾞｰﾀの種類"), LabelKindCaptions(), KindButtons);
    RadioGroup1->setGeometry(4, 0, 182, 62);

    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Memo1 = new SizeField(this);
    Memo2 = new SizeField(this);
    Label1->setGeometry(8, 63, 76, 20);
    Memo1->setGeometry(86, 63, 64, 20);
    Label2->setGeometry(8, 84, 76, 20);
    Memo2->setGeometry(86, 84, 64, 20);
    // The buddies make the & letters in the captions set by RadioGroup1Click move the focus to the
    // matching field.
    Label1->setBuddy(Memo1);
    Label2->setBuddy(Memo2);
    for (int i = 0; i < 2; ++i) {
        unitLabels_[i] = new QLabel(QStringLiteral("mm"), this);
        // The rows are 21 pixels apart: the first unit lands at 63 and the second at 84, level
        // with Memo1 and Memo2.
        unitLabels_[i]->setGeometry(154, 63 + 21 * i, 30, 20);
    }

    RadioGroup2 = RadioGroup(this, QStringLiteral("背景の選択"), BackgroundCaptions(), FillButtons);
    RadioGroup2->setGeometry(4, 106, 182, 104);

    Label3 = new QLabel(QStringLiteral("色１"), this);
    Label4 = new QLabel(QStringLiteral("色２"), this);
    StaticText1 = new ColorSwatch(this, clWhite);
    StaticText2 = new ColorSwatch(this, clBlack);
    Label3->setGeometry(192, 112, 60, 18);
    StaticText1->setGeometry(200, 130, 56, 20);
    Label4->setGeometry(192, 156, 60, 18);
    StaticText2->setGeometry(200, 174, 56, 20);
    for (ColorSwatch* s : {StaticText1, StaticText2}) {
        s->setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで色変更"));
        // The lambda copies the pointer s, so both swatches share one handler and each passes
        // itself.
        connect(s, &ColorSwatch::clicked, this, [this, s] { StaticTextClick(s); });
    }

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKBtn->setGeometry(192, 6, 68, 24);
    CancelBtn->setGeometry(192, 36, 68, 24);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    connect(KindButtons, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    // Label1 and Label2 have no text until this call.
    RadioGroup1Click();
    setFixedSize(265, 210);
}

void TNewDlg::setKindAndSizes(LabelKind kind, int widthMm, int heightMm, int innerMm)
{
    // Checking a button from code does not emit idClicked, so the captions are refreshed by hand,
    // after the check that they depend on.
    KindButtons->button(KindIndex(kind))->setChecked(true);
    RadioGroup1Click();
    Memo1->setValue(widthMm);
    // For a CD with height 120 and inner diameter 39, the field gets 39 and the height is dropped.
    Memo2->setValue(kind == lkCD ? innerMm : heightMm);
}

void TNewDlg::SetupForNew(LabelKind kind, int widthMm, int heightMm, int innerMm)
{
    setKindAndSizes(kind, widthMm, heightMm, innerMm);
}

void TNewDlg::SetupForSize(LabelKind kind, int widthMm, int heightMm, int innerMm)
{
    setKindAndSizes(kind, widthMm, heightMm, innerMm);
    // The background group starts at y = 106, so a height of 105 cuts it and the colour swatches
    // off without hiding them.
    setFixedSize(265, 105);
}

void TNewDlg::SetupForBackground(BackgroundFill fill, Color color1, Color color2)
{
    setWindowTitle(QStringLiteral("背景の変更"));
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(RadioGroup1), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2), static_cast<QWidget*>(unitLabels_[0]),
                       static_cast<QWidget*>(unitLabels_[1])})
        w->hide();
    RadioGroup2->move(4, 0);
    Label3->move(0, 110);
    StaticText1->move(10, 130);
    Label4->move(90, 110);
    StaticText2->move(100, 130);
    FillButtons->button(FillIndex(fill))->setChecked(true);
    StaticText1->setColor(color1);
    StaticText2->setColor(color2);
    setFixedSize(265, 160);
}

void TNewDlg::RadioGroup1Click()
{
    const bool cd = Kind() == lkCD;
    Label1->setText(cd ? QStringLiteral("外周円(&L)：") : QStringLiteral("幅(&W)："));
    Label2->setText(cd ? QStringLiteral("内周円(&S)：") : QStringLiteral("高(&H)："));
}

void TNewDlg::StaticTextClick(ColorSwatch* swatch)
{
    // c carries the current colour in and the chosen one out; a false result leaves the swatch
    // alone.
    Color c = swatch->color();
    if (dialogs_.chooseColor(this, c))
        swatch->setColor(c);
}

void TNewDlg::done(int result)
{
    // Confirming with Enter leaves no field, so the typed sizes are taken here as well.
    if (result == Accepted) {
        // Both fields are validated before the comparison reads them. With an outer size of 120,
        // an inner size of 120 is refused and 119 passes. The background arrangement hides
        // RadioGroup1, which skips the comparison; isHidden reports that explicit hiding even
        // while the dialog itself is not shown.
        Memo1->validate();
        Memo2->validate();
        // A hole as large as the disc leaves no label: its two outlines cancel out.
        if (!RadioGroup1->isHidden() && Kind() == lkCD && SecondValue() >= FirstValue()) {
            dialogs_.notice(this, QStringLiteral("内周円は外周円より小さくしてください。"));
            Memo2->setFocus();
            Memo2->selectAll();
            return;
        }
    }
    // The dialog closes here, so the early return above leaves it open with the second size
    // selected for retyping.
    QDialog::done(result);
}

LabelKind TNewDlg::Kind() const { return KindOfIndex(KindButtons->checkedId()); }
int TNewDlg::FirstValue() const { return Memo1->value(); }
int TNewDlg::SecondValue() const { return Memo2->value(); }
BackgroundFill TNewDlg::Fill() const { return FillOfIndex(FillButtons->checkedId()); }
Color TNewDlg::Color1() const { return StaticText1->color(); }
Color TNewDlg::Color2() const { return StaticText2->color(); }

}  // namespace pendra
