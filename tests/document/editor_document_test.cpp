// The editor-side document: what each kind of change signals, the file it belongs to and
// when Save is needed, and the label-wide operations (a new label, its size, its
// background) and the moves and resizes of the select tool with their undo entries.
#include "document/edit_ops.h"
#include "document/editor_document.h"
#include "document/label_ops.h"
#include "document/layer_ops.h"
#include "document/placement_ops.h"
#include "document/property_ops.h"
#include "editing_support.h"
#include "raster/raster.h"

#include "platform/error.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pendra::test {
namespace {

// How often each signal came.
struct Signals {
    explicit Signals(EditorDocument& d)
        : changed(&d, &EditorDocument::changed), layers(&d, &EditorDocument::layersChanged),
          currentLayer(&d, &EditorDocument::currentLayerChanged), selection(&d, &EditorDocument::selectionChanged),
          modified(&d, &EditorDocument::modifiedChanged), undo(&d, &EditorDocument::undoCommandChanged),
          path(&d, &EditorDocument::pathChanged)
    {
    }
    std::vector<int> counts() const
    {
        return {int(changed.count()), int(layers.count()), int(currentLayer.count()), int(selection.count())};
    }
    void clear()
    {
        for (QSignalSpy* s : {&changed, &layers, &currentLayer, &selection, &modified, &undo, &path})
            s->clear();
    }
    QSignalSpy changed, layers, currentLayer, selection, modified, undo, path;
};

// Each kind of change signals what it changed: the content, the layers, the current
// layer, the selection; visibility and choosing record nothing.
TEST(EditorDocumentTest, ChangesSignalWhatTheyChanged)
{
    EditorDocument d;
    d.change(InsertNewItem, makeShape(10, 10, 20, 20));
    d.change(InsertNewItem, makeShape(50, 10, 20, 20));
    Signals s(d);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<int> counts;  // changed, layers, current layer, selection
        int entries;
    } cases[] = {
        {"select", [&] { d.select(1); }, {0, 0, 0, 1}, 2},
        {"select the same", [&] { d.select(1); }, {0, 0, 0, 0}, 2},
        {"property", [&] { d.change(ChangeColor, clRed, true); }, {1, 0, 0, 0}, 3},
        {"not applying", [&] { d.change(ChangePenStyle, psDash); }, {0, 0, 0, 0}, 3},
        {"add layer", [&] { d.change(AddLayer, std::string("top")); }, {1, 1, 1, 0}, 4},
        {"hide", [&] { d.setLayerVisible(1, false); }, {1, 1, 0, 0}, 4},
        {"show all", [&] { d.setAllLayersVisible(true); }, {1, 1, 0, 0}, 4},
        {"choose", [&] { d.chooseLayer(0); }, {0, 0, 1, 1}, 4},
        {"undo", [&] { d.undo(); }, {1, 1, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        s.clear();
        c.act();
        EXPECT_EQ(s.counts(), c.counts) << c.name;
        EXPECT_EQ(d.label().Undo.Count(), c.entries) << c.name;
    }
    EXPECT_EQ(d.currentLayer(), 0);
    EXPECT_EQ(d.selectedIndex(), -1);  // undo leaves nothing selected
    EXPECT_TRUE(d.isModified());
    s.clear();
    d.setLayerVisible(7, false);  // no such layer
    EXPECT_EQ(s.counts(), (std::vector<int>{0, 0, 0, 0}));
}

// An operation that fails signals what it changed on the way, then its error goes on.
TEST(EditorDocumentTest, AFailedOperationStillSignals)
{
    EditorDocument d;
    Signals s(d);
    auto failing = [](LabelDocument& label) {
        label.AppendItem(makeText(1, 2), 0);
        label.SelectedIndex = 0;
        throw PendraError(QStringLiteral("失敗"));
    };
    EXPECT_THROW(d.change(+failing), PendraError);
    EXPECT_EQ(s.selection.count(), 1);
    EXPECT_EQ(d.selectedIndex(), 0);
}

// Save is needed while the label is untitled, modified or an import not yet converted;
// an import is saved beside its file in the current format.
TEST(EditorDocumentTest, TheFileItBelongsToAndSave)
{
    QTemporaryDir dir;
    EditorDocument d;
    Signals s(d);
    EXPECT_TRUE(d.fileName().isEmpty());
    EXPECT_TRUE(d.needsSave());
    EXPECT_FALSE(d.isModified());

    const QString old = dir.filePath(QStringLiteral("old.vrf"));
    d.setPath(old, true);
    EXPECT_EQ(d.path(), old);
    EXPECT_EQ(d.fileName(), dir.filePath(QStringLiteral("old.vrx")));
    EXPECT_TRUE(d.isImported());
    EXPECT_TRUE(d.needsSave());
    ASSERT_EQ(s.path.count(), 1);
    EXPECT_EQ(s.path.takeFirst().at(0).toString(), old);

    d.save(d.fileName());
    EXPECT_EQ(d.path(), dir.filePath(QStringLiteral("old.vrx")));
    EXPECT_FALSE(d.isImported());
    EXPECT_FALSE(d.needsSave());
    EXPECT_EQ(s.changed.count(), 0);  // writing changes nothing the label shows

    d.change(ChangeBackground, bfSolid, clRed, clWhite);
    EXPECT_TRUE(d.needsSave());
    EXPECT_EQ(s.modified.count(), 1);
    EXPECT_TRUE(s.modified.last().at(0).toBool());
    EXPECT_EQ(s.undo.last().at(1).toString(), QStringLiteral("元に戻す\"背景の開始色の変更\""));

    // Reading another file: its content, unmodified; the path stays for the window.
    EditorDocument other;
    other.change(InsertNewItem, makeText(3, 4));
    other.save(dir.filePath(QStringLiteral("other.vrx")));
    s.clear();
    EXPECT_EQ(d.open(dir.filePath(QStringLiteral("other.vrx")), 96), OpenResult::Opened);
    EXPECT_EQ(d.label().ItemCount(), 1);
    EXPECT_FALSE(d.isModified());
    EXPECT_EQ(d.path(), dir.filePath(QStringLiteral("old.vrx")));
    EXPECT_EQ(s.changed.count(), 1);

    d.newLabel({lkRect, 90, 50, 37, bfHorzGradient, clRed, clBlue}, 96);
    EXPECT_TRUE(d.path().isEmpty());
    EXPECT_EQ(d.label().ItemCount(), 0);
    EXPECT_EQ(d.label().Kind, lkRect);
    EXPECT_EQ(d.label().LabelWidthPx, MmToPixel(96, 90));
    EXPECT_EQ(d.label().BackFill, bfHorzGradient);
    EXPECT_EQ(d.label().BackColor2, clBlue);
    EXPECT_EQ(d.label().Layers.size(), 1u);
    EXPECT_FALSE(d.canUndo());
    EXPECT_FALSE(d.isModified());
}

// A recovery copy restored: its content, modified until it is written, belonging to the
// file it was copied from; a copy that stops part-way leaves what was read, untitled.
TEST(EditorDocumentTest, ARestoredCopyIsModifiedUnderItsOwnFile)
{
    QTemporaryDir dir;
    EditorDocument made;
    made.change(InsertNewItem, makeText(3, 4));
    made.change(InsertNewItem, makeShape(10, 10, 20, 20));
    const QString copy = dir.filePath(QStringLiteral("copy-1.vrx"));
    made.save(copy);
    const QString original = dir.filePath(QStringLiteral("disc.vrx"));

    EditorDocument d;
    Signals s(d);
    d.restore(copy, original, 96);
    EXPECT_EQ(d.label().ItemCount(), 2);
    EXPECT_TRUE(d.isModified());
    EXPECT_EQ(d.fileName(), original);
    EXPECT_FALSE(d.canUndo()) << "nothing takes the restoring back";
    EXPECT_EQ(s.changed.count(), 1);
    ASSERT_GE(s.modified.count(), 1);
    EXPECT_TRUE(s.modified.last().at(0).toBool());
    d.save(d.fileName());
    EXPECT_FALSE(d.isModified());

    QFile f(copy);
    ASSERT_TRUE(f.resize(40));  // within the first item
    EXPECT_THROW(d.restore(copy, original, 96), PendraError);
    EXPECT_TRUE(d.isModified());
    EXPECT_TRUE(d.fileName().isEmpty());
}

// A lower undo depth drops the oldest entries at once; the modified mark stays.
TEST(EditorDocumentTest, UndoDepth)
{
    EditorDocument d;
    for (int i = 0; i < 5; ++i)
        d.change(InsertNewItem, makeText(i, 0));
    d.setUndoDepth(2);
    EXPECT_EQ(d.undoDepth(), 2);
    EXPECT_EQ(d.label().Undo.Count(), 2);
    EXPECT_TRUE(d.isModified());
    EXPECT_EQ(d.undoCaption(), QStringLiteral("元に戻す\"テキストの新規挿入\""));
}

// The size: the items keep their label units; a different size marks the label modified
// without an entry, the same size changes nothing.
TEST(LabelOpsTest, SizeChangeMarksModifiedWithoutAnEntry)
{
    LabelDocument d;
    d.AppendItem(makeText(10, 20), 0);
    EXPECT_FALSE(ChangeLabelSize(d, lkCD, 128, 128, 37, 96));
    EXPECT_FALSE(d.Modified());
    EXPECT_TRUE(ChangeLabelSize(d, lkRect, 100, 50, 37, 96));
    EXPECT_EQ(d.LabelWidthPx, 378);
    EXPECT_EQ(d.LabelHeightPx, 189);
    EXPECT_EQ(d.ItemAs<TTextItem>(0).Left, 10);
    EXPECT_EQ(d.Undo.Count(), 0);
    EXPECT_TRUE(d.Modified());
}

// Each background value that differs is one entry of its own, and Undo takes them back one
// by one.
TEST(LabelOpsTest, BackgroundChangesOneEntryPerValue)
{
    LabelDocument d;
    EXPECT_FALSE(ChangeBackground(d, bfSolid, clWhite, clWhite));
    EXPECT_TRUE(ChangeBackground(d, bfSolid, clWhite, clLime));
    ASSERT_EQ(d.Undo.Count(), 1);
    EXPECT_EQ(d.Undo.Record(0).Kind, ukBackColor2);
    EXPECT_TRUE(ChangeBackground(d, bfVertGradient, clRed, clLime));
    EXPECT_EQ(d.Undo.Count(), 3);
    EXPECT_EQ(d.Undo.Record(1).Kind, ukBackFill);
    EXPECT_EQ(d.Undo.Record(2).Kind, ukBackColor1);
    d.Undo.UndoLast();
    EXPECT_EQ(d.BackColor1, clWhite);
    EXPECT_EQ(d.BackFill, bfVertGradient);
}

// Every move and resize of the select tool: the entry of the item's kind, the change, and
// Undo giving back the item as it was; a kind the change does not apply to records
// nothing.
TEST(PlacementOpsTest, MovesAndResizesRecordTheirEntryAndUndoBack)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TLabelItem>()> make;
        std::function<bool(LabelDocument&)> change;
        int kind;  // -1: does not apply
    } cases[] = {
        {"image move", [] { return makeImage(10, 20); }, [](LabelDocument& d) { return MoveSelected(d, {30, 40}, {}); },
         ukImageMove},
        {"line move", [] { return makeLine({1, 2}, {3, 4}); },
         [](LabelDocument& d) { return MoveSelected(d, {5, 6}, {7, 8}); }, ukLineMove},
        {"shape move", [] { return makeShape(1, 2, 8, 9); },
         [](LabelDocument& d) { return MoveSelected(d, {5, 6}, {}); }, ukShapeMove},
        {"text move", [] { return makeText(1, 2); }, [](LabelDocument& d) { return MoveSelected(d, {5, 6}, {}); },
         ukTextMove},
        {"multi-line move", [] { return makeTextList(1, 2); },
         [](LabelDocument& d) { return MoveSelected(d, {5, 6}, {}); }, ukTextListMove},
        {"image resize", [] { return makeImage(10, 20); },
         [](LabelDocument& d) { return ResizeSelected(d, {5, 6, 70, 80}); }, ukImageResize},
        {"shape resize", [] { return makeShape(1, 2, 8, 9); },
         [](LabelDocument& d) { return ResizeSelected(d, {5, 6, 0, 80}); }, ukShapeResize},
        {"multi-line resize", [] { return makeTextList(1, 2); },
         [](LabelDocument& d) { return ResizeSelected(d, {5, 6, 70, 80}); }, ukTextListResize},
        {"text resize", [] { return makeText(1, 2); }, [](LabelDocument& d) { return ResizeSelected(d, {5, 6, 7, 8}); },
         -1},
        {"line resize", [] { return makeLine({1, 2}, {3, 4}); },
         [](LabelDocument& d) { return ResizeSelected(d, {5, 6, 7, 8}); }, -1},
        {"line start", [] { return makeLine({1, 2}, {3, 4}); },
         [](LabelDocument& d) { return MoveSelectedLineEnd(d, true, {9, 9}); }, ukLineStart},
        {"line end", [] { return makeLine({1, 2}, {3, 4}); },
         [](LabelDocument& d) { return MoveSelectedLineEnd(d, false, {9, 9}); }, ukLineEnd},
        {"shape line end", [] { return makeShape(1, 2, 8, 9); },
         [](LabelDocument& d) { return MoveSelectedLineEnd(d, false, {9, 9}); }, -1},
        {"arc centre", [] { return makeText(1, 2); },
         [](LabelDocument& d) { return MoveSelectedArcCentre(d, {100, 120}); }, ukTextZero},
        {"image arc centre", [] { return makeImage(1, 2); },
         [](LabelDocument& d) { return MoveSelectedArcCentre(d, {100, 120}); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelDocument d;
        d.AppendItem(makeShape(0, 0, 5, 5), 0);
        d.AppendItem(c.make(), 0);
        const std::string before = describe(d);
        EXPECT_FALSE(c.change(d));  // nothing selected
        d.SelectedIndex = 1;
        ASSERT_EQ(c.change(d), c.kind >= 0);
        if (c.kind < 0) {
            EXPECT_EQ(describe(d), before);
            EXPECT_EQ(d.Undo.Count(), 0);
            continue;
        }
        EXPECT_NE(describe(d), before);
        ASSERT_EQ(d.Undo.Count(), 1);
        EXPECT_EQ(d.Undo.Record(0).Kind, c.kind);
        EXPECT_EQ(d.Undo.Record(0).Index, 1);
        EXPECT_TRUE(d.Modified());
        d.Undo.UndoLast();
        EXPECT_EQ(describe(d), before);
    }
}

// A resized shape's prepared picture follows its new size.
TEST(PlacementOpsTest, AResizedShapeIsPreparedAgain)
{
    LabelDocument d;
    d.AppendItem(makeShape(1, 2, 8, 9), 0);
    d.SelectedIndex = 0;
    ASSERT_TRUE(ResizeSelected(d, {5, 6, 30, 20}));
    const auto& shape = d.ItemAs<TShapeItem>(0);
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(5, 6, 30, 20));
    const auto prepared = makeShape(5, 6, 30, 20);
    EXPECT_EQ(shape.Image.width(), 30);
    EXPECT_EQ(shape.Image.height(), 20);
    EXPECT_TRUE(shape.Image == prepared->Image);
}

}  // namespace
}  // namespace pendra::test
