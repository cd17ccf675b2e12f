// The dialog that offers back the copies of editors that no longer run: its rows, its
// buttons and what they choose; the question about damaged copies.
#include "controls/recovery_dialog.h"
#include "fake_dialogs.h"
#include "platform/recovery_writer.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// Fills only the record's name, kind and time; a test that needs a damaged copy sets `damage`
// afterwards.
RecoveryCopy copyOf(const QString& fileName, RecoveryKind kind, int hour)
{
    RecoveryCopy copy;
    copy.record.fileName = fileName;
    copy.record.kind = kind;
    // The hour is meant as local time and stored as UTC, so the dialog must turn it back: hour 8
    // has to show as 8:05 whatever time zone the machine is in.
    copy.record.time = QDateTime(QDate(2026, 12, 20), QTime(hour, 5), Qt::LocalTime).toUTC();
    return copy;
}

// The editor's locale, whatever the machine's, while it lives.
struct JapaneseLocale {
    // `previous` is built before this body runs, and a default-constructed QLocale takes the
    // default of that moment, so it holds the old locale for the destructor to put back.
    JapaneseLocale() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }
    ~JapaneseLocale() { QLocale::setDefault(previous); }
    QLocale previous;
};

struct RecoveryDialogTest : ::testing::Test {
    RecoveryDialogTest()
    {
        dialog.show();
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor. The tests send key and mouse events, so the window has to be on
        // the screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Toggles a row's check box with the keyboard, as a user would.
    void toggle(int row)
    {
        QTreeWidget* list = dialog.list();
        list->setFocus();
        // The space key acts on the current row of the focused list. A second call on the same row
        // checks it again.
        list->setCurrentItem(list->topLevelItem(row));
        QTest::keyClick(list, Qt::Key_Space);
    }

    // The order of these members matters: the locale is set before the dialog builds its texts,
    // and as members are destroyed in reverse, the dialog is gone before the old locale returns.
    JapaneseLocale locale;
    std::vector<RecoveryCopy> copies = {copyOf(QStringLiteral("/home/user/ディスク.vrx"), RecoveryKind::Label, 8),
                                        copyOf(QString(), RecoveryKind::Label, 9),
                                        copyOf(QStringLiteral("/home/user/シート.vpf"), RecoveryKind::Layout, 13)};
    // The numbers that `chosen()` gives are positions in `copies`: 0 the named label, 1 the
    // untitled label, 2 the layout.
    RecoveryDialog dialog{copies};
};

TEST_F(RecoveryDialogTest, ListsEveryCopyCheckedWithRestoreAsTheDefault)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("編集内容の復元"));
    QTreeWidget* list = dialog.list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // An empty file name shows as 【名称未設定】. The hour has no leading zero and counts to 24: 8:05 and
    // 13:05.
    const QStringList expected[] = {{"/home/user/ディスク.vrx", "ラベル", "2026/12/20 8:05"},
                                    {"【名称未設定】", "ラベル", "2026/12/20 9:05"},
                                    {"/home/user/シート.vpf", "印刷設定", "2026/12/20 13:05"}};
    for (int row = 0; row < 3; ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        EXPECT_EQ(QStringList({item->text(0), item->text(1), item->text(2)}), expected[row]);
        EXPECT_EQ(item->checkState(0), Qt::Checked);
    }
    EXPECT_EQ(dialog.restoreButton()->text(), QStringLiteral("復元"));
    EXPECT_EQ(dialog.discardButton()->text(), QStringLiteral("破棄"));
    EXPECT_EQ(dialog.laterButton()->text(), QStringLiteral("後で"));
    EXPECT_TRUE(dialog.restoreButton()->isDefault());

    // Enter presses the default button.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice(), RecoveryDialog::Choice::Restore);
    EXPECT_EQ(dialog.chosen(), (std::vector<std::size_t>{0, 1, 2}));
}

TEST_F(RecoveryDialogTest, DiscardTakesTheCheckedRowsOnly)
{
    // With row 1 unchecked the choice is 0 and 2: positions in the full list, not 0 and 1 as a
    // count of the checked rows would give.
    toggle(1);
    EXPECT_EQ(dialog.list()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    QTest::mouseClick(dialog.discardButton(), Qt::LeftButton);
    // Discard ends the dialog with Accepted just as Restore does, so only `choice()` tells the two
    // apart.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice(), RecoveryDialog::Choice::Discard);
    EXPECT_EQ(dialog.chosen(), (std::vector<std::size_t>{0, 2}));
}

TEST_F(RecoveryDialogTest, NothingCheckedLeavesOnlyLater)
{
    // Every row starts checked, so one toggle each leaves none checked.
    for (int row = 0; row < 3; ++row)
        toggle(row);
    EXPECT_FALSE(dialog.restoreButton()->isEnabled());
    EXPECT_FALSE(dialog.discardButton()->isEnabled());
    // A single checked row is enough to bring the buttons back.
    toggle(2);
    EXPECT_TRUE(dialog.restoreButton()->isEnabled());
    QTest::mouseClick(dialog.laterButton(), Qt::LeftButton);
    // Later rejects the dialog even though row 2 is checked again.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.choice(), RecoveryDialog::Choice::Later);
}

TEST_F(RecoveryDialogTest, EscapeMeansLater)
{
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // No button was pressed here: leaving the dialog by the keyboard must neither restore nor
    // discard.
    EXPECT_EQ(dialog.choice(), RecoveryDialog::Choice::Later);
}

TEST(RecoveryDialogQuestion, NamesEachDamagedCopyWithItsReason)
{
    RecoveryCopy named = copyOf(QStringLiteral("/home/user/ディスク.vrx"), RecoveryKind::Label, 8);
    named.damage = QStringLiteral("復元用のコピー /s/a-1.vrx は壊れています。\n内容が記録と違います。");
    RecoveryCopy untitled = copyOf(QString(), RecoveryKind::Layout, 9);
    untitled.damage = QStringLiteral("/s/b.rec:\n復元用の記録が壊れています: time が日時ではありません。");
    // Each copy forms a block: an empty line, its name, its reason. The reasons come with bare LF
    // inside, and the question has CR LF throughout, so the two lines of the first reason are
    // joined by CR LF here.
    EXPECT_EQ(damagedCopiesQuestion({named, untitled}),
              QStringLiteral("次の編集内容は、復元用のコピーが壊れているため復元できません。\r\n"
                             "\r\n/home/user/ディスク.vrx\r\n復元用のコピー /s/a-1.vrx は壊れています。\r\n内容が記録と違います。\r\n"
                             "\r\n【名称未設定】\r\n/s/b.rec:\r\n復元用の記録が壊れています: time が日時ではありません。\r\n"
                             "\r\n壊れたコピーを削除しますか？"));
}

// A copy that an editor which no longer runs left in `folder`.
void leaveCopy(const QString& folder, const QString& fileName, RecoveryKind kind)
{
    // Both objects end with this function, which stands for the editor's end; what was written
    // stays in the folder for `claimOrphanedCopies` to find. `copy` refers to `writer`, so it is
    // declared second and destroyed first.
    RecoveryWriter writer(folder);
    RecoveryCopyWriter copy(writer, kind, [] { return QByteArray("unsaved"); });
    copy.changed(fileName);
    // The copy has to be on the disk before the function returns, as nothing is left to write it
    // later.
    copy.writeNow();
}

QStringList fileNames(const std::vector<RecoveryCopy>& copies)
{
    QStringList names;
    for (const RecoveryCopy& copy : copies)
        names << copy.record.fileName;
    // Sorted, so that the comparisons do not depend on the order in which the folder's copies are
    // found.
    names.sort();
    return names;
}

// A start's offer of what it found: the damaged copies asked about first, then the dialog,
// and what each answer leaves on the disk.
TEST(RecoveryOffer, DeletesWhatTheUserGivesUpAndKeepsTheRestForLater)
{
    struct Case {
        const char* name;
        bool deleteDamaged;
        const char* button;  // of the restore dialog, with b.vrx unchecked
        QStringList restored;
        QStringList left;  // offered at the next start
    };
    // Copy d.vrx is the damaged one and b.vrx the unchecked one. Restore with Yes deletes d, hands
    // out a and c and leaves b. Discard with Cancel keeps d and deletes a and c, so b and d are
    // left. Later with Yes deletes d alone.
    const Case cases[] = {
        {"復元", true, "復元", {"a.vrx", "c.vpf"}, {"b.vrx"}},
        {"破棄", false, "破棄", {}, {"b.vrx", "d.vrx"}},
        {"後で", true, "後で", {}, {"a.vrx", "b.vrx", "c.vpf"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        leaveCopy(dir.path(), QStringLiteral("a.vrx"), RecoveryKind::Label);
        leaveCopy(dir.path(), QStringLiteral("b.vrx"), RecoveryKind::Label);
        leaveCopy(dir.path(), QStringLiteral("c.vpf"), RecoveryKind::Layout);
        leaveCopy(dir.path(), QStringLiteral("d.vrx"), RecoveryKind::Label);
        // This claim lasts only as long as the loop's list of copies; afterwards all four are free
        // again for the claim that the offer gets.
        for (const RecoveryCopy& found : claimOrphanedCopies(dir.path()))
            if (found.record.fileName == QStringLiteral("d.vrx")) {
                QFile f(found.copyPath());
                ASSERT_TRUE(f.open(QIODevice::Append));
                // One byte more than was written is enough for the copy to count as damaged at the
                // next claim.
                f.write("!");
            }

        test::FakeDialogs dialogs;
        dialogs.answers = {c.deleteDamaged ? Answer::Yes : Answer::Cancel};
        QStringList listed;
        // Runs in the user's place when the dialog is shown. The cast to a reference throws if
        // some other dialog comes up.
        dialogs.dialogActions.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<RecoveryDialog&>(d);
            for (int row = 0; row < dialog.list()->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = dialog.list()->topLevelItem(row);
                listed << item->text(0);
                if (item->text(0) == QStringLiteral("b.vrx"))
                    item->setCheckState(0, Qt::Unchecked);
            }
            // The button is found by its text, so the table's names must match the dialog's. The
            // click sets the result that is returned below.
            for (QPushButton* b : {dialog.restoreButton(), dialog.discardButton(), dialog.laterButton()})
                if (b->text() == QString::fromUtf8(c.button))
                    b->click();
            return dialog.result();
        });
        // `restored` has to live until the second claim below: it holds the claims that keep its
        // copies from being offered again.
        const std::vector<RecoveryCopy> restored =
            offerRecoveryCopies(dialogs, nullptr, claimOrphanedCopies(dir.path()));
        ASSERT_EQ(dialogs.questions.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("d.vrx"))) << c.name;
        listed.sort();
        EXPECT_EQ(listed, QStringList({"a.vrx", "b.vrx", "c.vpf"})) << c.name;
        EXPECT_EQ(fileNames(restored), c.restored) << c.name;
        for (const RecoveryCopy& copy : restored)
            EXPECT_TRUE(QFile::exists(copy.copyPath())) << c.name;
        // What is restored stays claimed; the rest is free for the next start.
        EXPECT_EQ(fileNames(claimOrphanedCopies(dir.path())), c.left) << c.name;
        // Counts the files themselves, so a copy that is no longer offered but still lies in the
        // folder is noticed too. The first case expects 2 restored + 1 left = 3 files.
        QStringList copies = QDir(dir.path()).entryList({QStringLiteral("*-*")}, QDir::Files);
        EXPECT_EQ(copies.size(), c.restored.size() + c.left.size()) << c.name << " " << copies.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace pendra
