// Every kind of undo entry through change, Undo and Redo: Redo gives back the label file's
// bytes and every other field as they were right after the change, and the entries it
// leaves undo the change again.
#include "document/label_file.h"
#include "document/layer_ops.h"
#include "document/property_ops.h"
#include "property_changes.h"

#include <gtest/gtest.h>
#include <set>

namespace pendra::test {
namespace {

// One item of every kind at the index of its kind, then a JPEG image; on three layers;
// every item with a Tag of its own.
void fillDocument(LabelDocument& d)
{
    d.Layers.push_back(Layer{"A", true});
    d.Layers.push_back(Layer{"B", true});
    d.AppendItem(makeImage(10, 20), 0);
    d.AppendItem(makeLine({1, 2}, {30, 40}), 1);
    d.AppendItem(makeShape(5, 6), 0);
    d.AppendItem(makeText(7, 8), 2);
    d.AppendItem(makeTextList(9, 10), 1);
    auto jpeg = makeImage(40, 50);
    jpeg->FormatCode = PictureFormat::Jpeg;
    d.AppendItem(std::move(jpeg), 0);
    for (int i = 0; i < d.ItemCount(); ++i)
        d.Item(i).Tag = 100 + i;
}

struct KindChange {
    UndoKind kind;  // of the command's last entry
    std::function<void(LabelDocument&)> change;
};

// The commands whose entries hold no property value, with the item they act on selected.
template <class F>
std::function<void(LabelDocument&)> onSelected(int index, F command)
{
    return [=](LabelDocument& d) {
        d.SelectedIndex = index;
        ASSERT_TRUE(command(d));
    };
}

std::vector<KindChange> commandChanges()
{
    auto insert = [](std::unique_ptr<TLabelItem> item) {
        return [shared = std::shared_ptr<TLabelItem>(std::move(item))](LabelDocument& d) {
            std::unique_ptr<TLabelItem> copy = shared->Clone();
            copy->Tag = 77;
            InsertNewItem(d, std::move(copy));
        };
    };
    auto remove = [](LabelDocument& d) { return DeleteSelected(d); };
    auto onLayer = [](int layer, auto command) {
        return [=](LabelDocument& d) {
            d.CurrentLayer = layer;
            ASSERT_TRUE(command(d));
        };
    };
    return {
        {ukImageInsert, insert(makeImage(3, 4))},
        {ukTextInsert, insert(makeText(3, 4, "new"))},
        {ukTextListInsert, insert(makeTextList(3, 4))},
        {ukLineInsert, insert(makeLine({3, 4}, {5, 6}))},
        {ukShapeInsert, onSelected(2, [](LabelDocument& d) { return DuplicateSelected(d); })},
        {ukImageTransform, onSelected(0, [](LabelDocument& d) { return TransformSelectedPicture(d, BitmapTransform::RotateClockwise); })},
        {ukImageTransform, onSelected(5, [](LabelDocument& d) { return TransformSelectedPicture(d, BitmapTransform::MirrorLeftRight); })},
        {ukImageDelete, onSelected(0, remove)},
        {ukLineDelete, onSelected(1, remove)},
        {ukShapeDelete, onSelected(2, remove)},
        {ukTextDelete, onSelected(3, remove)},
        {ukTextListDelete, onSelected(4, remove)},
        {ukLayerMove, onSelected(1, [](LabelDocument& d) { return MoveSelectedToLayer(d, 2); })},
        {ukStackOrder, onSelected(0, [](LabelDocument& d) { return MoveSelectedInStack(d, StackMove::ToFront); })},
        {ukStackOrder, onSelected(4, [](LabelDocument& d) { return MoveSelectedInStack(d, StackMove::ToBack); })},
        {ukLayerAdd, [](LabelDocument& d) { ASSERT_TRUE(AddLayer(d, "C")); }},
        // Layer A holds two items; layer B's item moves down to A's place.
        {ukLayerDelete, onLayer(1, DeleteCurrentLayer)},
        {ukLayerRename, onLayer(2, [](LabelDocument& d) { return RenameCurrentLayer(d, "Z"); })},
    };
}

std::vector<KindChange> everyKindOfChange()
{
    std::vector<KindChange> changes = commandChanges();
    for (const PropertyChange& c : propertyChanges()) {
        changes.push_back({c.kind, [c](LabelDocument& d) {
                               std::mt19937 rng(c.kind);
                               const int index = c.itemKind < 0 ? 0 : c.itemKind;
                               d.Undo.PushPropertyUndo(c.kind, index);
                               c.change(d, index, rng);
                               d.Undo.UndoChanged(true);
                           }});
    }
    return changes;
}

// What the fields compared leave out: the current layer.
struct State {
    QByteArray bytes;
    std::string fields;
    int currentLayer;
    bool operator==(const State&) const = default;
};
State stateOf(const LabelDocument& d) { return {WriteLabelFile(d), describe(d), d.CurrentLayer}; }

void undoAll(LabelDocument& d)
{
    while (d.Undo.Count() > 0)
        d.Undo.UndoLast();
}

TEST(UndoKindsTest, RedoGivesBackTheDocumentRightAfterEveryKindOfChange)
{
    std::set<UndoKind> kindsSeen;
    for (const KindChange& c : everyKindOfChange()) {
        SCOPED_TRACE(UndoName(c.kind).toStdString());
        LabelDocument d;
        RecordingObserver window;
        d.Undo.Observer = &window;
        fillDocument(d);
        const std::string before = describe(d, false);

        c.change(d);
        const int entries = d.Undo.Count();
        ASSERT_GT(entries, 0);
        ASSERT_EQ(d.Undo.Record(entries - 1).Kind, c.kind);
        for (int i = 0; i < entries; ++i)
            kindsSeen.insert(d.Undo.Record(i).Kind);
        const State after = stateOf(d);
        ASSERT_NE(describe(d, false), before) << "the change changed nothing";

        d.Undo.UndoLast();
        EXPECT_EQ(window.redoCaption, QStringLiteral("やり直し\"%1\"").arg(UndoName(c.kind)));
        undoAll(d);
        ASSERT_EQ(describe(d, false), before);
        EXPECT_FALSE(d.Modified());
        ASSERT_EQ(d.Undo.RedoCount(), entries);

        d.SelectedIndex = 0;
        for (int i = 0; i < entries; ++i)
            d.Undo.RedoLast();
        EXPECT_EQ(stateOf(d), after);
        EXPECT_EQ(d.SelectedIndex, -1);
        EXPECT_TRUE(d.Modified());
        EXPECT_FALSE(window.redoEnabled);
        EXPECT_EQ(window.caption, QStringLiteral("元に戻す\"%1\"").arg(UndoName(c.kind)));
        ASSERT_EQ(d.Undo.Count(), entries);
        for (int i = 0; i < entries; ++i)
            EXPECT_TRUE(FitsUndoKind(d.Undo.Record(i).Kind, d.Undo.Snapshot(i))) << "entry " << i;

        // The entries that redo left take the change back again.
        undoAll(d);
        EXPECT_EQ(describe(d, false), before);
    }
    EXPECT_EQ(kindsSeen.size(), std::size_t{kUndoKindCount});
}

TEST(UndoKindsTest, RedoneRenameShowsTheLayerAsRenamingDoes)
{
    LabelDocument d;
    d.Layers.push_back(Layer{"A", false});
    d.CurrentLayer = 1;
    ASSERT_TRUE(RenameCurrentLayer(d, "B"));
    d.Undo.UndoLast();
    EXPECT_EQ(d.Layers[1], (Layer{"A", true}));  // undoing leaves the layer visible
    d.Layers[1].Visible = false;
    d.Undo.RedoLast();
    EXPECT_EQ(d.Layers[1], (Layer{"B", true}));
}

}  // namespace
}  // namespace pendra::test
