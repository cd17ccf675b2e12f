// The print layout document: the placement list's rows and their names, its current row
// and the selection kept as one, the saved-state mark across undo and redo, a recovered
// layout, the captions and the signals the views follow.
#include "printing/label_files.h"
#include "printing/layout_document.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace pendra {
namespace {

QStringList rowNames(const LayoutDocument& d)
{
    QStringList names;
    for (int i = 0; i < d.rows()->rowCount(); ++i)
        names << d.rows()->index(i, 0).data().toString();
    return names;
}

// Gives -1 when no row is current, since an invalid model index has row -1. That is also what
// selectedIndex() returns for no selection, so the two can be compared directly.
int currentRow(const LayoutDocument& d) { return d.rowSelection()->currentIndex().row(); }

void addAt(LayoutDocument& d, int leftMm)
{
    // The box is moved while it is still outside the document, so the whole call is one undo step:
    // a single undo() takes back the position and the placement together.
    std::unique_ptr<TPendraBox> box = d.newPlacement();
    box->MoveTo(leftMm, 10);
    d.add(std::move(box));
}

TEST(LayoutDocument, TheRowsFollowThePlacementsAndTheirCurrentRowIsTheSelection)
{
    LayoutDocument d(96);
    // Every change of the rows is checked as a view sees it.
    QAbstractItemModelTester tester(d.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy selections(&d, &LayoutDocument::selectionChanged);
    for (int left : {10, 20, 30})
        addAt(d, left);
    EXPECT_EQ(rowNames(d), (QStringList{"ﾗﾍﾞﾙﾃﾞｰﾀ1", "ﾗﾍﾞﾙﾃﾞｰﾀ2", "ﾗﾍﾞﾙﾃﾞｰﾀ3"}));
    EXPECT_EQ(d.selectedIndex(), 2);
    EXPECT_EQ(currentRow(d), 2);
    EXPECT_TRUE(d.rowSelection()->isRowSelected(2));

    // A row chosen in a view selects its placement.
    selections.clear();
    d.rowSelection()->setCurrentIndex(d.rows()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(d.selectedIndex(), 0);
    EXPECT_EQ(d.selected()->TrueLeft, 10);
    // Exactly one signal: the row change reaches the document's selection without being echoed
    // back as a second change.
    EXPECT_EQ(selections.count(), 1);

    // Rows keep their names; a deleted one comes back with its own.
    d.remove(0);
    EXPECT_EQ(d.selectedIndex(), -1);
    EXPECT_EQ(currentRow(d), -1);
    EXPECT_FALSE(d.rowSelection()->hasSelection());
    addAt(d, 40);
    // The number in a new name matches the count after the add, here 2 + 1 = 3, and not the next
    // unused number, so two rows can carry the same name.
    EXPECT_EQ(rowNames(d), (QStringList{"ﾗﾍﾞﾙﾃﾞｰﾀ2", "ﾗﾍﾞﾙﾃﾞｰﾀ3", "ﾗﾍﾞﾙﾃﾞｰﾀ3"}));
    // The first undo takes back the add at 40, the second the removal, which puts the placement
    // back at index 0.
    d.undo();
    d.undo();
    EXPECT_EQ(rowNames(d), (QStringList{"ﾗﾍﾞﾙﾃﾞｰﾀ1", "ﾗﾍﾞﾙﾃﾞｰﾀ2", "ﾗﾍﾞﾙﾃﾞｰﾀ3"}));
    EXPECT_EQ(d.placement(0).TrueLeft, 10);
    EXPECT_EQ(d.selectedIndex(), -1) << "undo selects nothing";
    EXPECT_EQ(currentRow(d), -1);

    d.select(1);
    d.removeAll();
    EXPECT_TRUE(rowNames(d).isEmpty());
    EXPECT_EQ(d.selected(), nullptr);
    d.undo();
    EXPECT_EQ(rowNames(d).size(), 3);
}

TEST(LayoutDocument, ModifiedMeansTheLayoutDiffersFromItsFile)
{
    LayoutDocument d(96);
    QSignalSpy modified(&d, &LayoutDocument::modifiedChanged);
    EXPECT_FALSE(d.isModified());
    addAt(d, 10);
    EXPECT_TRUE(d.isModified());
    d.undo();
    EXPECT_FALSE(d.isModified()) << "the change taken back";
    d.redo();
    EXPECT_TRUE(d.isModified());
    d.markSaved(QStringLiteral("/tmp/a.vpf"));
    EXPECT_FALSE(d.isModified());
    EXPECT_EQ(d.fileName(), QStringLiteral("/tmp/a.vpf"));
    d.moveTo(0, 30, 40);
    d.undo();
    EXPECT_FALSE(d.isModified()) << "back at the saved state";
    d.undo();
    EXPECT_TRUE(d.isModified()) << "before the saved state";
    d.redo();
    EXPECT_FALSE(d.isModified());
    // One signal for each flip of the state: add true, undo false, redo true, save false, move
    // true, undo false, undo true, redo false, which makes 8.
    EXPECT_EQ(modified.count(), 8);
    // A change after undoing past the saved state leaves it for good.
    d.undo();
    // The saved state could be reached only by redo, and this add replaces what could be redone.
    // The undo below therefore returns to the empty layout, which is not the saved one, and redo
    // now offers this new add.
    addAt(d, 50);
    d.undo();
    EXPECT_TRUE(d.isModified());
    EXPECT_EQ(d.redoCaption(), QStringLiteral("やり直し\"ﾗﾍﾞﾙﾃﾞｰﾀの追加\""));
    // Moving to where a placement is, or choosing the paper in force, is no change.
    d.redo();
    d.markSaved(d.fileName());
    // Both calls pass the values already in force and must record no step; otherwise the layout
    // would count as modified and the undo caption would no longer name the add.
    d.moveTo(0, d.placement(0).TrueLeft, d.placement(0).TrueTop);
    d.setPaper(d.paperKind(), d.paperWay(), d.sheet());
    EXPECT_FALSE(d.isModified());
    EXPECT_EQ(d.undoCaption(), QStringLiteral("元に戻す\"ﾗﾍﾞﾙﾃﾞｰﾀの追加\""));
}

TEST(LayoutDocument, ARecoveredLayoutIsModifiedUnderItsOwnFileName)
{
    QTemporaryDir dir;
    Layout layout;
    layout.PaperKind = pkB5;
    layout.PaperWay = pwHorz;
    layout.Sheet = PaperSize(pkB5, pwHorz);
    auto box = std::make_unique<TPendraBox>();
    box->LoadLabel(test::writeLabel(dir, QStringLiteral("l.vrx"), *test::makeLabel({lkCD, 60, 60, 20, bfSolid, clRed})));
    box->MoveTo(12, 34);
    layout.Placements.push_back(std::move(box));
    const QByteArray bytes = WriteLayoutFile(layout.PaperKind, layout.PaperWay, layout.Sheet, layout.Placements);

    LayoutDocument d(96);
    QSignalSpy changed(&d, &LayoutDocument::changed);
    QSignalSpy named(&d, &LayoutDocument::fileNameChanged);
    // The true argument makes the layout modified with no undo step behind it, so there is nothing
    // to undo that could clear the state; markSaved() clears it below.
    d.reset(ReadLayoutFile(bytes, 96), QStringLiteral("/home/u/sheet.vpf"), true);
    EXPECT_TRUE(d.isModified());
    EXPECT_FALSE(d.canUndo());
    EXPECT_EQ(d.fileName(), QStringLiteral("/home/u/sheet.vpf"));
    EXPECT_EQ(d.bytes(), bytes);
    EXPECT_EQ(rowNames(d), QStringList{"ﾗﾍﾞﾙﾃﾞｰﾀ1"});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(named.count(), 1);
    d.markSaved(d.fileName());
    EXPECT_FALSE(d.isModified());
    // Saving under the name the document already has does not announce the name again.
    EXPECT_EQ(named.count(), 1);
}

TEST(LayoutDocument, CaptionsNameWhatUndoAndRedoWouldDo)
{
    LayoutDocument d(96);
    QSignalSpy changed(&d, &LayoutDocument::changed);
    QSignalSpy history(&d, &LayoutDocument::historyChanged);
    QSignalSpy paper(&d, &LayoutDocument::paperChanged);
    EXPECT_EQ(d.undoCaption(), QStringLiteral("元に戻す\"なし\""));
    EXPECT_EQ(d.redoCaption(), QStringLiteral("やり直し\"なし\""));
    d.removeAll();
    EXPECT_FALSE(d.canUndo()) << "nothing to delete is no change";
    EXPECT_FALSE(d.isModified());
    EXPECT_EQ(changed.count(), 0);
    addAt(d, 10);
    d.setPaper(pkA4, pwHorz, PaperSize(pkA4, pwHorz));
    // Only the direction of the A4 sheet changes here, so the caption names the direction. The
    // next call changes kind and direction together, and its caption names the size.
    EXPECT_EQ(d.undoCaption(), QStringLiteral("元に戻す\"用紙の向きの変更\""));
    d.setPaper(pkUser, pwVert, {250, 100});
    EXPECT_EQ(d.undoCaption(), QStringLiteral("元に戻す\"用紙ｻｲｽﾞの変更\""));
    d.undo();
    d.undo();
    EXPECT_EQ(d.undoCaption(), QStringLiteral("元に戻す\"ﾗﾍﾞﾙﾃﾞｰﾀの追加\""));
    EXPECT_EQ(d.redoCaption(), QStringLiteral("やり直し\"用紙の向きの変更\""));
    EXPECT_EQ(d.sheet(), (SheetSize{210, 297}));
    // Two setPaper() calls and their two undos make 4. The other two signals also count the add, 1
    // + 2 + 2 = 5, and nothing from removeAll() on the empty layout.
    EXPECT_EQ(paper.count(), 4);
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(history.count(), 5);

    // With two steps kept, the third change drops the first.
    d.setUndoLimit(2);
    EXPECT_TRUE(d.isModified()) << "a new limit keeps the layout modified";
    for (int left : {20, 30, 40})
        addAt(d, left);
    d.undo();
    d.undo();
    EXPECT_FALSE(d.canUndo());
    // One placement was left from before and three more make 4; the two undos allowed leave 2. The
    // add at 20 can no longer be taken back.
    EXPECT_EQ(d.count(), 2);
}

}  // namespace
}  // namespace pendra
