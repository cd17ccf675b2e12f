// The layer name dialog and the layer move dialog, typed into as a user does.
#include "controls/up_down.h"
#include "editor/layer_dialog.h"
#include "controls/ext_memo.h"
#include "editor/text_dialog.h"
#include "fake_dialogs.h"
#include "user_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using test::commitText;
using test::retype;
using test::showActive;

TEST(TextDialog, LayerNameTypedAndConfirmedOrCancelled)
{
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}}) {
        test::FakeDialogs dialogs;
        TTextDlg dlg(dialogs);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ﾚｲﾔ設定ﾀﾞｲｱﾛｸﾞ"));
        EXPECT_EQ(dlg.Label1->text(), QStringLiteral("ﾚｲﾔ名称(&N)："));
        EXPECT_EQ(dlg.OKBtn->text(), QStringLiteral("OK"));
        EXPECT_EQ(dlg.CancelBtn->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        EXPECT_TRUE(dlg.OKBtn->isDefault());
        EXPECT_TRUE(dlg.Edit1->testAttribute(Qt::WA_InputMethodEnabled));
        dlg.Edit1->setText(QStringLiteral("ﾚｲﾔ1"));
        showActive(dlg);
        // The field has the focus with its whole text chosen: typing replaces it.
        ASSERT_TRUE(dlg.Edit1->hasFocus());
        EXPECT_FALSE(dlg.Memo1->isVisible());
        commitText(dlg.Edit1, QStringLiteral("背景と文字"));
        EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("背景と文字"));
        QTest::keyClick(dlg.Edit1, key);
        EXPECT_EQ(dlg.result(), result);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST(LayerDialog, CaptionLabelAndRange)
{
    test::FakeDialogs dialogs;
    TLayerDlg dlg(dialogs);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ﾚｲﾔ移動ﾀﾞｲｱﾛｸﾞ"));
    EXPECT_EQ(dlg.Memo1->text(), QStringLiteral("0"));
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    EXPECT_EQ(dlg.CancelBtn->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    dlg.Setup(2, 4);
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("現在のﾚｲﾔ 【2】"));
    EXPECT_EQ(dlg.UpDown1->min(), 0);
    EXPECT_EQ(dlg.UpDown1->max(), 3);
    EXPECT_FALSE(dlg.UpDown1->wrap());
    EXPECT_EQ(dlg.Layer(), 0);
}

// The dialog opens in the number field with its number selected: typing replaces it.
TEST(LayerDialog, OpensWithTheNumberSelected)
{
    test::FakeDialogs dialogs;
    TLayerDlg dlg(dialogs);
    dlg.Setup(0, 4);
    showActive(dlg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.Memo1->hasFocus() && dlg.Memo1->hasSelectedText(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    EXPECT_EQ(dlg.Memo1->text(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Layer(), 3);
}

// Leaving the number field gives its number to the up-down, held within the range; a text
// that is no whole number shows the conversion message and the position stays.
TEST(LayerDialog, LeavingTheFieldTakesItsNumber)
{
    test::FakeDialogs dialogs;
    TLayerDlg dlg(dialogs);
    dlg.Setup(0, 4);
    showActive(dlg);
    struct Case {
        const char* typed;
        int position;
        const char* shown;
        bool refused;
    } cases[] = {{"2", 2, "2", false},    {"9", 3, "3", false},    {"-4", 0, "0", false}, {" 1 ", 1, "1", false},
                 {"abc", 1, "abc", true}, {"", 1, "", true},        {"1.5", 1, "1.5", true}, {"2", 2, "2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.errors.clear();
        retype(dlg.Memo1, QString::fromLatin1(c.typed));
        QTest::keyClick(dlg.Memo1, Qt::Key_Tab);
        EXPECT_FALSE(dlg.Memo1->hasFocus());
        EXPECT_EQ(dlg.Layer(), c.position);
        EXPECT_EQ(dlg.Memo1->text(), QString::fromLatin1(c.shown));
        const QStringList message{QStringLiteral("'%1' は有効な整数値ではありません").arg(QString::fromLatin1(c.typed))};
        EXPECT_EQ(dialogs.errors, c.refused ? message : QStringList());
    }
}

TEST(LayerDialog, ArrowsStepWithinTheRangeWithoutWrapping)
{
    test::FakeDialogs dialogs;
    TLayerDlg dlg(dialogs);
    dlg.Setup(1, 3);
    showActive(dlg);
    for (int expected : {1, 2, 2}) {
        QTest::mouseClick(dlg.UpDown1->upButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.Layer(), expected);
        EXPECT_EQ(dlg.Memo1->text(), QString::number(expected));
    }
    dlg.Memo1->setFocus();
    for (int expected : {1, 0, 0}) {
        QTest::keyClick(dlg.Memo1, Qt::Key_Down);
        EXPECT_EQ(dlg.Layer(), expected);
    }
    // A typed number is where the arrows step from, before the field is left.
    retype(dlg.Memo1, QStringLiteral("2"));
    QTest::mouseClick(dlg.UpDown1->downButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.Layer(), 1);
}

// Enter in the field confirms with the typed number; a text that is no number keeps the
// dialog open with the message.
TEST(LayerDialog, EnterInTheFieldTakesTheTypedNumber)
{
    test::FakeDialogs dialogs;
    TLayerDlg dlg(dialogs);
    dlg.Setup(0, 3);
    showActive(dlg);
    retype(dlg.Memo1, QStringLiteral("x"));
    QTest::keyClick(dlg.Memo1, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dialogs.errors.size(), 1);
    retype(dlg.Memo1, QStringLiteral("2"));
    QTest::keyClick(dlg.Memo1, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Layer(), 2);
    EXPECT_EQ(dialogs.errors.size(), 1);
}
