// The system's standard dialogs: the file dialogs' list speaks Japanese; the colour dialog
// starts at the colour it is given.
#include "controls/user_dialogs.h"
#include "test_support.h"

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// The texts of one row of the dialog's detail list, by column.
QStringList rowTexts(QTreeView& list, const QString& name)
{
    // data() is called without a role, so it gives the display text, which is the text the list
    // shows. A name that is not in the list gives an empty result, so a caller can poll the size
    // to learn whether the row has arrived.
    QAbstractItemModel* model = list.model();
    const QModelIndex root = list.rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() != name)
            continue;
        QStringList texts;
        for (int column = 0; column < model->columnCount(root); ++column)
            texts << model->index(row, column, root).data().toString();
        return texts;
    }
    return {};
}

TEST(FileDialogs, ListSizesTypesAndDatesInJapanese)
{
    // The editor's locale, whatever the machine's.
    const QLocale previous;
    // The default locale is taken up by QLocale objects made after this call, so it is set before
    // a dialog exists and put back at the end for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("画像");
    QFile small(dir.filePath("小.vrx"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(QByteArray(10, 'x'));
    // The bytes go out before the time is set: data still buffered would be written by close() and
    // would replace the set time with the current one.
    small.flush();
    small.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)), QFileDevice::FileModificationTime);
    small.close();
    QFile large(dir.filePath("大.vrx"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // 3 × 1024 × 1024 bytes are exactly 3 MiB, so the size column must read 3.00 with nothing
    // rounded.
    large.write(QByteArray(3 * 1024 * 1024, 'x'));
    large.close();

    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList folder, smallFile, largeFile;
        // The dialog call below does not return until the dialog is closed, so the inspection is
        // queued first and runs inside the dialog's event loop. The captured lists are locals of
        // this pass and outlive that call.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* list = dialog->findChild<QTreeView*>();
            ASSERT_NE(list, nullptr);
            // The dialog's file model reads the directory in the background, so rows turn up some
            // time after the dialog does. Four texts mean the row is there with all its columns:
            // name, size, type and date.
            ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(*list, "大.vrx").size() == 4; }));
            folder = rowTexts(*list, "画像");
            smallFile = rowTexts(*list, "小.vrx");
            largeFile = rowTexts(*list, "大.vrx");
            // Closing the dialog lets the blocked call return; being rejected, it must give an
            // empty name.
            dialog->reject();
        });
        SystemDialogs dialogs;
        const QString filter = QStringLiteral("全てのファイル|*");
        const QString chosen = save ? dialogs.saveFileName(nullptr, filter, "vrx", dir.path() + "/")
                                    : dialogs.openFileName(nullptr, filter, dir.path());
        EXPECT_TRUE(chosen.isEmpty());
        // If the queued inspection stopped early, the list is still empty; this check ends the
        // test before the indexing below.
        ASSERT_EQ(folder.size(), 4);
        EXPECT_EQ(folder[1], "");
        EXPECT_EQ(folder[2], "フォルダー");
        EXPECT_EQ(smallFile[1], "10 バイト");
        EXPECT_EQ(smallFile[3], "2001/02/03 4:05");
        EXPECT_EQ(largeFile[1], "3.00 MiB");
    }
    QLocale::setDefault(previous);
}

// Filters in the system's form become Qt's; a name that shows its patterns shows them once,
// and the dialog starts with the first filter.
TEST(FileDialogs, FiltersShowTheirPatternsOnceAndStartWithTheFirst)
{
    // Names and patterns alternate between the bars. The first, third and fourth names already
    // show their patterns; the second, PendraFiles, does not.
    const QString filter = QStringLiteral("すべてのﾌｧｲﾙ (*.jpeg;*.jpg)|*.jpeg;*.jpg|PendraFiles|*.vrx;*.vrf|"
                                          "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|PendraⅡFiles(*.vrx)|*.vrx");
    // PendraFiles gains " (*.vrx *.vrf)", while the last name keeps its bracket as written,
    // without a space before it. Semicolons between patterns become spaces, because Qt parts
    // patterns by spaces and whole filters by two semicolons.
    EXPECT_EQ(qtFileFilter(filter), QStringLiteral("すべてのﾌｧｲﾙ (*.jpeg *.jpg);;PendraFiles (*.vrx *.vrf);;"
                                                   "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp);;PendraⅡFiles(*.vrx)"));
    QString selected;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // This has to be read while the dialog is open, since the call that shows it returns only
        // the file name.
        selected = dialog->selectedNameFilter();
        dialog->reject();
    });
    SystemDialogs dialogs;
    EXPECT_TRUE(dialogs.openFileName(nullptr, filter, QString()).isEmpty());
    EXPECT_EQ(selected, QStringLiteral("すべてのﾌｧｲﾙ (*.jpeg *.jpg)"));
}

// The colour dialog opens at the colour it is given; confirmed, it gives the chosen one,
// cancelled, it leaves the colour.
TEST(ColourDialog, StartsAtTheColourAndGivesTheChosenOne)
{
    SystemDialogs dialogs;
    // The same steps run for both outcomes, so only the way the dialog is closed can account for a
    // different result.
    for (bool confirmed : {false, true}) {
        QColor shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The starting colour is read before the next line replaces it.
            shown = dialog->currentColor();
            // The new colour is set in the cancelled pass too; otherwise an unchanged result there
            // would prove nothing.
            dialog->setCurrentColor(QColor(200, 100, 50));
            confirmed ? dialog->accept() : dialog->reject();
        });
        // The variable is both input and output: it gives the starting colour and receives the
        // chosen one, while the return value tells whether the dialog was confirmed.
        Color color = rgb(10, 20, 30);
        EXPECT_EQ(dialogs.chooseColor(nullptr, color), confirmed);
        EXPECT_EQ(shown, QColor(10, 20, 30));
        EXPECT_EQ(color, confirmed ? rgb(200, 100, 50) : rgb(10, 20, 30));
    }
}

}  // namespace
}  // namespace pendra
