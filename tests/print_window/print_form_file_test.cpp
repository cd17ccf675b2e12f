// The print layout window's layout files, import and print command as a person uses them:
// the dialogs and questions, the file written, the sheet and the printed page.
#include "document/first_generation_settings.h"
#include "platform/paths.h"
#include "print_form_fixture.h"
#include "file_drops.h"
#include "printing/print_support.h"
#include "printing/layout_file.h"
#include "print_window/mm_field.h"
#include "print_window/paper_size_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace pendra::test {
namespace {

// The question for a layout dropped on a modified one. It is worded differently from the one that
// the New command asks, so the tests compare the full text to tell the two apart.
const QString kDropQuestion = QStringLiteral("ファイルが更新されています\r\n保存しますか？");
const QString kChanged = QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？");

// Adds steps that run through the window's own commands. File names are queued before the command
// is triggered, because the command asks for its name while it runs.
class PrintFormFiles : public PrintFormTest {
protected:
    // A placement at 20 × 30 mm holding a red 40 × 30 mm label with a blue line.
    void addLabel()
    {
        add(20, 30);
        dialogs.fileNames.push_back(label(QStringLiteral("red.vrx"), {lkRect, 40, 30, 5, bfSolid, clRed}, clBlue));
        // Loading acts on the selected placement and relies on the one just added being selected.
        action("mEditLoad")->trigger();
    }
    QString saveAs(const QString& name)
    {
        const QString path = dir.filePath(name);
        dialogs.fileNames.push_back(path);
        action("mFileSaveAs")->trigger();
        return path;
    }
};

// The layout is saved, replaced by an empty one and opened again, so what is checked afterwards
// has to come from the file.
TEST_F(PrintFormFiles, ALandscapeB4LayoutIsSavedAndReopenedWithItsSheetAndPlacement)
{
    open();
    action("mPaperSizeB4")->trigger();
    action("mPaperWayHorz")->trigger();
    addLabel();
    const QString path = saveAs(QStringLiteral("b4.vpf"));
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(dialogs.filters.last(), QStringLiteral("Pendra印刷設定ﾌｧｲﾙ(*.VPF)|*.vpf"));
    // The window is titled with the name saved as.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("印刷設定 - 【 %1 】").arg(path));
    ASSERT_TRUE(QFile::exists(path));

    action("mFileNew")->trigger();
    EXPECT_EQ(doc().count(), 0);
    // New goes back to upright A4 and to no placements. Without this step the B4 checks below
    // could pass on what the window still held.
    EXPECT_EQ(doc().sheet(), (SheetSize{210, 297}));
    dialogs.fileNames.push_back(path);
    action("mFileOpen")->trigger();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // B4 is 257 by 364 mm, and the horizontal setting swaps the sides. The menu marks and the
    // paper box have to follow from the file as well.
    EXPECT_EQ(doc().sheet(), (SheetSize{364, 257}));
    EXPECT_TRUE(action("mPaperSizeB4")->isChecked());
    EXPECT_TRUE(action("mPaperWayHorz")->isChecked());
    EXPECT_EQ(control<QComboBox>("PaperSizeBox")->currentIndex(), int(pkB4));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("印刷設定 - 【 %1 】").arg(path));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ1")});
    ASSERT_EQ(doc().count(), 1);
    EXPECT_EQ(doc().placement(0).TrueLeft, 20);
    // The sheet, 364 mm wide at 96 pixels per inch, shows the red label at 20 × 30 mm.
    EXPECT_EQ(sheetBox().width(), 1376);
    // 20 and 30 mm are 76 and 113 pixels at 96 per inch. The extra 50 and 20 reach into the
    // label's red fill.
    EXPECT_EQ(sheet().pixel(76 + 50, 113 + 20), rgb(clRed));
    EXPECT_FALSE(doc().isModified());
}

// A user size has no fixed measures to look up by its kind, so both sides have to come back from
// the file.
TEST_F(PrintFormFiles, AUserSizedLayoutReopensWithItsStoredSize)
{
    open();
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TPaperSizeDlg&>(d);
        dialog.Memo1->setValue(250);
        dialog.Memo2->setValue(180);
        return int(QDialog::Accepted);
    });
    action("mPaperSizeUser")->trigger();
    addLabel();
    const QString path = saveAs(QStringLiteral("user.vpf"));
    action("mFileNew")->trigger();
    dialogs.fileNames.push_back(path);
    action("mFileOpen")->trigger();
    EXPECT_EQ(doc().sheet(), (SheetSize{250, 180}));
    EXPECT_EQ(control<QComboBox>("PaperSizeBox")->currentText(), QStringLiteral("ﾕｰｻﾞｰ設定"));
    EXPECT_TRUE(action("mPaperSizeUser")->isChecked());
    // The sheet is wider than it is high, 250 by 180 mm, and still counts as vertical: the
    // direction is not worked out from the sides.
    EXPECT_TRUE(action("mPaperWayVert")->isChecked());
}

// Open can fail after the person has agreed to drop the changes. Title, file name, sheet, rows and
// the modified flag must then all be as before.
TEST_F(PrintFormFiles, AnotherExtensionOrADamagedFileLeavesTheWindowAsItWas)
{
    open();
    addLabel();
    const QString path = saveAs(QStringLiteral("kept.vpf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QString wrong = dir.filePath(QStringLiteral("layout.txt"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.vpf"));
    QFile g(damaged);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Three bytes short of a valid layout, so reading fails only near the end, when most of the
    // content has already been seen. Nothing read up to then may reach the window.
    g.write(bytes.left(bytes.size() - 3));
    g.close();
    // A byte for byte copy of a good layout, so the extension alone is the reason for refusing it.
    QFile::copy(path, wrong);
    // A3: the layout differs from its file, and Open asks first.
    action("mPaperSizeA3")->trigger();
    const QString title = form->windowTitle();
    for (const QString& chosen : {wrong, damaged}) {
        // Each pass needs its own answer, because a failed open leaves the layout modified and the
        // next one asks again.
        dialogs.answers = {Answer::No};
        dialogs.fileNames.push_back(chosen);
        action("mFileOpen")->trigger();
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(doc().fileName(), path);
        EXPECT_EQ(doc().count(), 1);
        EXPECT_EQ(doc().sheet(), (SheetSize{297, 420}));
        EXPECT_EQ(rows(), QStringList{QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ1")});
    }
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(doc().isModified());
    // One message for each file over both passes: the wrong extension gives a notice, the damaged
    // file an error that says it ends too early.
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("このﾌｧｲﾙは印刷設定ﾌｧｲﾙではありません。")});
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("途中で終わっています")));
}

// Covers the three outcomes of a drop: opened without a question, cancelled, and opened after the
// changes are given up.
TEST_F(PrintFormFiles, ADroppedLayoutOpensAtOnceUnlessTheLayoutIsModified)
{
    open();
    addLabel();
    const QString path = saveAs(QStringLiteral("dropped.vpf"));
    action("mEditClear")->trigger();
    // The layout is now empty but counts as unmodified, so the drop asks nothing and the one
    // placement can only come from the file.
    doc().markSaved(doc().fileName());
    dropFiles(*form, {path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().count() == 1; }));
    EXPECT_TRUE(dialogs.questions.isEmpty());

    action("mEditClear")->trigger();
    dialogs.answers = {Answer::Cancel, Answer::No};
    dropFiles(*form, {path});
    // A drop is handled after dropFiles returns, so the test waits for the question itself. The
    // count of 0 would be true before the drop was handled as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.questions.size() == 1; }));
    EXPECT_EQ(doc().count(), 0);
    dropFiles(*form, {path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().count() == 1; }));
    EXPECT_EQ(dialogs.questions, (QStringList{kDropQuestion, kDropQuestion}));
    EXPECT_FALSE(doc().isModified());
}

TEST_F(PrintFormFiles, YesSavesBeforeANewLayoutAndAnUnsavedLayoutIsKept)
{
    open();
    addLabel();
    // Yes, then the save dialog cancelled: nothing was written, the layout stays.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    // An empty name stands for a cancelled save dialog. The layout has no file of its own yet, so
    // answering Yes leads to that dialog.
    dialogs.fileNames = {QString()};
    action("mFileNew")->trigger();
    EXPECT_EQ(doc().count(), 1);
    EXPECT_TRUE(doc().isModified());
    const QString path = dir.filePath(QStringLiteral("saved.vpf"));
    dialogs.fileNames = {path};
    action("mFileNew")->trigger();
    EXPECT_EQ(dialogs.questions, (QStringList{kChanged, kChanged}));
    EXPECT_EQ(doc().count(), 0);
    // Reads the written file back without the window, to show that the placement was saved before
    // New emptied the layout.
    EXPECT_EQ(ReadLayoutFile([&] {
                  QFile f(path);
                  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                  return f.readAll();
              }(), 96)
                  .Placements.size(),
              1u);
}

TEST_F(PrintFormFiles, PrintPutsThePlacementsOnThePrinterPageAndTheSheetStaysAsItWas)
{
    auto owned = std::make_unique<SimulatedPrinter>(254, 100, 120);
    // The form takes over the printer on open, so a reference is kept first to look at the jobs
    // and the page later. It is valid only while the form keeps the printer.
    SimulatedPrinter& printer = *owned;
    open(std::move(owned));
    action("mFilePrint")->trigger();
    EXPECT_EQ(printer.Jobs(), 0) << "nothing to print";
    addLabel();
    const QImage before = sheet();
    action("mFilePrint")->trigger();
    ASSERT_EQ(printer.Jobs(), 1);
    // At 254 pixels per inch a printer pixel is a tenth of a millimetre: 20 mm less the offset.
    const QRect red = boundsOf(printer.Page().convertToFormat(QImage::Format_RGB32), clRed);
    // The offset is taken away because the page image starts at the printable corner: 200 less 100
    // gives 100, and 300 less 120 gives 180. The width of 40 mm becomes 400 printer pixels.
    EXPECT_EQ(red.topLeft(), QPoint(200 - 100, 300 - 120));
    EXPECT_EQ(red.width(), 400);
    // The sheet is compared as a whole image, so anything that printing at the printer's
    // resolution left behind in the placements would show.
    EXPECT_EQ(sheet(), before);
}

TEST_F(PrintFormFiles, ImportWritesTheLayoutsBesideTheProgramAndLeavesTheWindowAlone)
{
    open();
    addLabel();
    // A name of this run's own, so that nothing beside the test program is overwritten.
    const QByteArray name = QStringLiteral("import-%1").arg(QCoreApplication::applicationPid()).toLatin1();
    // Builds an old settings file by hand: 148 zero bytes, then five presets, each with a
    // four-byte length, the name area of that length and sixteen 32-bit numbers.
    QByteArray old(148, '\0');
    for (int preset = 0; preset < 5; ++preset) {
        // The name area starts with a byte holding the name's length, so the stored size is one
        // more than the name. The other four presets have an empty area.
        const QByteArray area = preset == 0 ? char(name.size()) + name : QByteArray();
        const int32_t n = static_cast<int32_t>(area.size());
        old += QByteArray(reinterpret_cast<const char*>(&n), 4) + area;
        // Edges in tenths of a millimetre, the other twelve numbers being zero. 80 and 230 become
        // 8 and 23 mm, and 1280 less 80 gives the width of 120 mm checked below.
        const int32_t values[16] = {80, 230, 1280, 1430};
        old += QByteArray(reinterpret_cast<const char*>(values), sizeof values);
    }
    const QString oldPath = dir.filePath(QStringLiteral("old.opt"));
    QFile f(oldPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    const QString written = QDir(besideExecutableFolder()).filePath(QString::fromLatin1(name) + QStringLiteral(".vpf"));
    dialogs.fileNames.push_back(oldPath);
    const QString title = form->windowTitle();
    action("mOptionFileOpen")->trigger();
    EXPECT_EQ(dialogs.filters.last(), QStringLiteral("Pendra ver1.x設定ﾌｧｲﾙ(*.OPT)|*.opt"));
    ASSERT_EQ(dialogs.notices.size(), 1);
    EXPECT_TRUE(dialogs.notices[0].startsWith(QStringLiteral("\"Pendra ver1.x\" の設定ファイルから印刷位置設定を読込んで")));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFile::exists(written));
    // The label added at the start was never saved, so opening the imported layout asks first, and
    // No gives that label up.
    dialogs.answers = {Answer::No};
    dialogs.fileNames.push_back(written);
    action("mFileOpen")->trigger();
    // The files lie beside the program and not in the test's own folder, so they are removed here,
    // before the assertion on the count could end the test early.
    QFile::remove(written);
    for (int n = 2; n <= 5; ++n)
        QFile::remove(QDir(besideExecutableFolder()).filePath(QStringLiteral("User%1.vpf").arg(n)));
    ASSERT_EQ(doc().count(), 2);
    EXPECT_EQ(doc().placement(0).TrueLeft, 8);
    EXPECT_EQ(doc().placement(0).TrueTop, 23);
    EXPECT_EQ(doc().placement(0).TrueWidth(), 120);
    EXPECT_NE(form->windowTitle(), title);
}

}  // namespace
}  // namespace pendra::test
