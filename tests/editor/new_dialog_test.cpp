#include "editor/color_swatch.h"
#include "editor/new_dialog.h"
#include "editor/size_field.h"
#include "fake_dialogs.h"
#include "user_input.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pendra;

namespace {

// Types into a field and leaves it, as a user does.
void typeAndLeave(TNewDlg& dlg, SizeField* field, const QString& text)
{
    // The field has to hold the focus first, or moving it to the OK button would send the field no
    // focus-out event.
    field->setFocus();
    field->setText(text);
    dlg.OKBtn->setFocus();
}

}  // namespace

TEST(NewDialog, SizeFieldsValidateWhenLeft)
{
    test::FakeDialogs dialogs;
    TNewDlg dlg(dialogs);
    dlg.SetupForNew(lkRect, 100, 50, 37);
    dlg.show();
    // Qt gives keyboard focus only within the active window, so without this the fields would not
    // be entered or left.
    QApplication::setActiveWindow(&dlg);
    // Zero and negative numbers turn into 120, while text that is no whole number keeps the value
    // held before, here 77. Blanks around a number are ignored, so " 64 " gives 64.
    struct Case { const char* text; int expected; } cases[] = {
        {"0", 120}, {"-5", 120}, {"abc", 77}, {"", 77}, {"12x", 77}, {" 64 ", 64}, {"300", 300},
    };
    for (const auto& c : cases) {
        // Set again for each case, so that a kept value cannot be mistaken for the result of the
        // case before: "-5" leaves 120, yet "abc" must give 77.
        dlg.Memo1->setValue(77);
        typeAndLeave(dlg, dlg.Memo1, QString::fromLatin1(c.text));
        EXPECT_EQ(dlg.FirstValue(), c.expected) << c.text;
        // The text stays as typed.
        EXPECT_EQ(dlg.Memo1->text(), QString::fromLatin1(c.text));
    }
    // Entering a field selects its whole text.
    dlg.Memo2->setValue(45);
    dlg.Memo2->setFocus();
    // Lets queued events run first, so that a selection made through one of them is counted too.
    QApplication::processEvents();
    EXPECT_EQ(dlg.Memo2->selectedText(), QStringLiteral("45"));
    // Confirming takes a field that was not left.
    dlg.Memo2->setFocus();
    dlg.Memo2->setText(QStringLiteral("-1"));
    dlg.accept();
    EXPECT_EQ(dlg.SecondValue(), 120);
}

// A CD's inner diameter must be smaller than its outer one: OK is refused with a message
// and the dialog stays open on the inner field (-5 becomes 120, the outer size here).
TEST(NewDialog, AnInnerDiameterNotBelowTheOuterOneIsRefused)
{
    test::FakeDialogs dialogs;
    TNewDlg dlg(dialogs);
    dlg.SetupForNew(lkCD, 120, 120, 37);
    test::showActive(dlg);
    const QString message = QStringLiteral("内周円は外周円より小さくしてください。");
    for (const char* inner : {"-5", "121", "120"}) {
        SCOPED_TRACE(inner);
        dialogs.notices.clear();
        test::retype(dlg.Memo2, QString::fromLatin1(inner));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.notices, QStringList{message});
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.Memo2->hasFocus());
    }
    test::retype(dlg.Memo2, QStringLiteral("119"));
    QTest::keyClick(dlg.Memo2, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.SecondValue(), 119);

    // The second field of a rectangle is its height, which may be anything; the background
    // arrangement over a CD label takes no sizes.
    TNewDlg rect(dialogs);
    rect.SetupForNew(lkRect, 50, 90, 37);
    TNewDlg background(dialogs);
    background.SetupForBackground(bfSolid, clWhite, clBlack);
    for (TNewDlg* other : {&rect, &background}) {
        test::showActive(*other);
        dialogs.notices.clear();
        QTest::mouseClick(other->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(dialogs.notices.isEmpty());
        EXPECT_EQ(other->result(), QDialog::Accepted);
    }
}

TEST(NewDialog, KindSwitchChangesCaptionsAndKeepsNumbers)
{
    test::FakeDialogs dialogs;
    TNewDlg dlg(dialogs);
    // For a rectangle the second value is 39, and the last argument, 15, stays out of sight.
    // Clicking over to lkCD below keeps 39 and does not bring in the 15.
    dlg.SetupForNew(lkRect, 120, 39, 15);
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("幅(&W)："));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("高(&H)："));
    dlg.KindButtons->button(0)->click();
    EXPECT_EQ(dlg.Kind(), lkCD);
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("外周円(&L)："));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("内周円(&S)："));
    EXPECT_EQ(dlg.FirstValue(), 120);
    EXPECT_EQ(dlg.SecondValue(), 39);
    dlg.KindButtons->button(2)->click();
    EXPECT_EQ(dlg.Kind(), lkEllipse);
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("幅(&W)："));
}

TEST(NewDialog, ArrangementsPerCommand)
{
    test::FakeDialogs dialogs;
    {
        TNewDlg dlg(dialogs);
        dlg.SetupForNew(lkCD, 128, 128, 37);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("新規作成ﾀﾞｲｱﾛｸﾞ"));
        EXPECT_EQ(dlg.size(), QSize(265, 210));
        EXPECT_EQ(dlg.Kind(), lkCD);
        // Set up as lkCD, the dialog takes its second value from the last argument, 37, and not
        // from the 128 before it. The ellipse below takes 60, the argument in the height's place.
        EXPECT_EQ(dlg.SecondValue(), 37);
        // The background starts at the dialog's own defaults.
        EXPECT_EQ(dlg.Fill(), bfSolid);
        EXPECT_EQ(dlg.Color1(), clWhite);
        EXPECT_EQ(dlg.Color2(), clBlack);
    }
    {
        TNewDlg dlg(dialogs);
        dlg.SetupForNew(lkEllipse, 90, 60, 37);
        EXPECT_TRUE(dlg.KindButtons->button(2)->isChecked());
        EXPECT_EQ(dlg.SecondValue(), 60);
    }
    {
        TNewDlg dlg(dialogs);
        dlg.SetupForSize(lkRect, 90, 60, 37);
        EXPECT_EQ(dlg.size(), QSize(265, 105));
        // Everything that must show lies inside the cut height.
        for (QWidget* w : std::initializer_list<QWidget*>{dlg.RadioGroup1, dlg.Memo1, dlg.Memo2, dlg.OKBtn, dlg.CancelBtn})
            EXPECT_LE(w->geometry().bottom(), 105);
    }
    // The background radio from the fill: 1 → 0, 2 → 1, 3 → 2, 5 → 3, any other → 4; and back.
    struct Case { BackgroundFill fill; int index; BackgroundFill back; } cases[] = {
        {bfSolid, 0, bfSolid}, {bfHorzGradient, 1, bfHorzGradient}, {bfVertGradient, 2, bfVertGradient},
        {bfRectGradient, 3, bfRectGradient}, {bfEllipseGradient, 4, bfEllipseGradient}, {bfNone, 4, bfEllipseGradient},
    };
    for (const auto& c : cases) {
        TNewDlg dlg(dialogs);
        dlg.SetupForBackground(c.fill, 0x112233, 0x445566);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("背景の変更"));
        EXPECT_EQ(dlg.size(), QSize(265, 160));
        EXPECT_EQ(dlg.FillButtons->checkedId(), c.index) << int(c.fill);
        EXPECT_EQ(dlg.Fill(), c.back);
        // A child widget counts as invisible until its window is shown, so this check means
        // something only after show().
        EXPECT_FALSE(dlg.RadioGroup1->isVisible());
        EXPECT_FALSE(dlg.Memo1->isVisible());
        // With the kind and size controls hidden, the background group moves up to the top of the
        // shortened dialog.
        EXPECT_EQ(dlg.RadioGroup2->y(), 0);
        EXPECT_EQ(dlg.StaticText2->pos(), QPoint(100, 130));
        EXPECT_EQ(dlg.Color1(), 0x112233);
    }
}

TEST(NewDialog, SwatchClickOpensTheColourDialog)
{
    test::FakeDialogs dialogs;
    TNewDlg dlg(dialogs);
    dlg.show();
    // One answer serves two clicks: the first click uses it up, and the second finds none and
    // counts as cancelled.
    dialogs.colors.push_back(0x00FF00);
    QTest::mouseClick(dlg.StaticText2, Qt::LeftButton);
    EXPECT_EQ(dlg.Color2(), 0x00FF00);
    // A cancelled colour dialog keeps the colour.
    QTest::mouseClick(dlg.StaticText1, Qt::LeftButton);
    EXPECT_EQ(dlg.Color1(), clWhite);
}

// The dialog opens at the centre of the screen, not over the window that owns it, in each
// of its arrangements.
TEST(NewDialog, OpensAtTheCentreOfTheScreen)
{
    test::FakeDialogs dialogs;
    QWidget owner;
    // A small owner in the corner, so that on a larger screen a dialog centred over it would land
    // far from the screen's centre.
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    for (int arrangement = 0; arrangement < 3; ++arrangement) {
        TNewDlg dlg(dialogs, &owner);
        // The arrangements are 210, 105 and 160 pixels high, so the position must come from the
        // height that the set-up leaves.
        if (arrangement == 0)
            dlg.SetupForNew(lkCD, 128, 128, 37);
        else if (arrangement == 1)
            dlg.SetupForSize(lkRect, 90, 50, 37);
        else
            dlg.SetupForBackground(bfSolid, clWhite, clWhite);
        dlg.show();
        const QPoint offCentre = dlg.frameGeometry().center() - dlg.screen()->geometry().center();
        // One pixel in one direction is allowed, because the centre of an even-sized rectangle is
        // rounded to a whole pixel.
        EXPECT_LE(offCentre.manhattanLength(), 1) << arrangement << ": " << offCentre.x() << ", " << offCentre.y();
    }
}
