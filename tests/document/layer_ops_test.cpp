// Layers (add, delete, rename, visibility, move to layer) and the stacking order, with
// their undo entries.
#include "document/label_file.h"
#include "document/layer_ops.h"
#include "editing_support.h"

#include <gtest/gtest.h>

namespace pendra::test {
namespace {

const std::string kBase = kBaseLayerName;

std::vector<std::string> layerNames(const LabelDocument& d)
{
    std::vector<std::string> names;
    for (const Layer& l : d.Layers)
        names.push_back(l.Name);
    return names;
}

// Gives the layer number of every item, in stacking order. A layer number is a position in Layers,
// so it changes when a lower layer is deleted or comes back, although the item stays on the same
// layer.
std::vector<int> layersOfItems(const LabelDocument& d)
{
    std::vector<int> layers;
    for (int i = 0; i < d.ItemCount(); ++i)
        layers.push_back(d.Header(i).Layer);
    return layers;
}

// Texts whose Left tells them apart.
std::vector<int> itemOrder(const LabelDocument& d)
{
    std::vector<int> order;
    for (int i = 0; i < d.ItemCount(); ++i)
        order.push_back(d.ItemAs<TTextItem>(i).Left);
    return order;
}

// The items have indexes 0 to 3, Left 1 to 4, and lie on layers 1, 2, 1 and 0. Deleting layer 1
// takes out indexes 2 and 0, so Left 2 and 4 remain. C then moves down from layer 2 to 1 and the
// number in its item must follow, while A stays 0.
TEST(LayerOpsTest, DeletingAMiddleLayerKeepsTheItemsAboveOnTheirLayerAndUndoBringsItBack)
{
    LabelDocument d;
    d.Layers = {Layer{"A", true}, Layer{"B", true}, Layer{"C", true}};
    d.AppendItem(makeText(1, 0), 1);  // B's first item
    d.AppendItem(makeText(2, 0), 2);  // on C
    d.AppendItem(makeText(3, 0), 1);  // B's second item
    d.AppendItem(makeText(4, 0), 0);  // on A
    const std::string before = describe(d, false);
    d.CurrentLayer = 1;
    d.SelectedIndex = 2;

    ASSERT_TRUE(DeleteCurrentLayer(d));
    EXPECT_EQ(layerNames(d), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(itemOrder(d), (std::vector<int>{2, 4}));
    EXPECT_EQ(layersOfItems(d), (std::vector<int>{1, 0}));
    EXPECT_EQ(d.CurrentLayer, 0);
    EXPECT_EQ(d.SelectedIndex, -1);
    ASSERT_EQ(d.Undo.Count(), 3);  // both items, newest index first, then the layer
    EXPECT_EQ(d.Undo.Record(0).Kind, ukTextDelete);
    EXPECT_EQ(d.Undo.Record(0).Index, 2);
    // Index 0 still holds after index 2 has gone, since removing the higher index first leaves the
    // lower ones in place.
    EXPECT_EQ(d.Undo.Record(1).Index, 0);
    EXPECT_EQ(d.Undo.Record(2).Kind, ukLayerDelete);
    EXPECT_TRUE(d.Modified());

    // Undo runs backwards, so the layer returns before its items and they find layer 1 there
    // again. At this step C's item goes from 1 back to 2, with B still empty.
    d.Undo.UndoLast();
    EXPECT_EQ(layerNames(d), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(layersOfItems(d), (std::vector<int>{2, 0}));
    EXPECT_EQ(d.CurrentLayer, 1);
    d.Undo.UndoLast();  // B's first item
    EXPECT_EQ(itemOrder(d), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(layersOfItems(d), (std::vector<int>{1, 2, 0}));
    d.Undo.UndoLast();
    EXPECT_EQ(describe(d, false), before);
    EXPECT_FALSE(d.Modified());
}

// The base layer is known by its position 0, not by its name: after a rename the refusal still
// holds and only the name quoted in the message changes. A new document starts with this one layer
// as the current one.
TEST(LayerOpsTest, TheBaseLayerCannotBeDeletedEvenUnderAnotherName)
{
    LabelDocument d;
    EXPECT_EQ(LayerDeleteRefusal(d), QStringLiteral("【ﾍﾞｰｽﾚｲﾔ】は削除できません"));
    RenameCurrentLayer(d, "Base");
    EXPECT_EQ(LayerDeleteRefusal(d), QStringLiteral("【Base】は削除できません"));
    const int entries = d.Undo.Count();
    EXPECT_FALSE(DeleteCurrentLayer(d));
    EXPECT_EQ(d.Layers.size(), 1u);
    EXPECT_EQ(d.Undo.Count(), entries);
    d.Layers.push_back(Layer{"X", true});
    d.CurrentLayer = 1;
    EXPECT_TRUE(LayerDeleteRefusal(d).isEmpty());
}

TEST(LayerOpsTest, DeletingAnEmptyLayerRecordsOnlyTheLayerEntry)
{
    LabelDocument d;
    d.Layers.push_back(Layer{"X", true});
    d.AppendItem(makeText(1, 1), 0);
    d.CurrentLayer = 1;
    ASSERT_TRUE(DeleteCurrentLayer(d));
    ASSERT_EQ(d.Undo.Count(), 1);
    EXPECT_EQ(d.Undo.Record(0).Kind, ukLayerDelete);
    const auto& code = std::get<TLayerCode>(d.Undo.Snapshot(0));
    EXPECT_EQ(code.Index, 1);
    EXPECT_EQ(code.Name, "X");
}

TEST(LayerOpsTest, AddingOffersTheNextNumberAndUndoMakesTheBaseLayerCurrent)
{
    LabelDocument d;
    // The literal is split because a hex escape takes in every hex digit that follows: joined
    // together, D4 and 1 would be read as one number too large for a char.
    EXPECT_EQ(NewLayerName(d), "\xDA\xB2\xD4" "1");  // ﾚｲﾔ1
    EXPECT_FALSE(AddLayer(d, ""));
    EXPECT_EQ(d.Undo.Count(), 0);
    ASSERT_TRUE(AddLayer(d, NewLayerName(d)));
    ASSERT_TRUE(AddLayer(d, NewLayerName(d)));
    EXPECT_EQ(d.Layers.back().Name, "\xDA\xB2\xD4" "2");
    EXPECT_EQ(d.CurrentLayer, 2);
    EXPECT_EQ(std::get<int32_t>(d.Undo.Snapshot(1)), 2);
    // Layer 1 was current before the second add, yet undo goes to the base layer and not back to
    // layer 1.
    d.Undo.UndoLast();
    EXPECT_EQ(d.Layers.size(), 2u);
    EXPECT_EQ(d.CurrentLayer, 0);
}

// A rename does two things, setting the name and making the layer visible, and undo takes back the
// first alone.
TEST(LayerOpsTest, RenamingAHiddenLayerShowsItAndUndoKeepsItShown)
{
    LabelDocument d;
    d.Layers.push_back(Layer{"old", false});
    d.CurrentLayer = 1;
    EXPECT_FALSE(RenameCurrentLayer(d, ""));
    ASSERT_TRUE(RenameCurrentLayer(d, "new"));
    EXPECT_EQ(d.Layers[1].Name, "new");
    EXPECT_TRUE(d.Layers[1].Visible);
    d.Undo.UndoLast();
    EXPECT_EQ(d.Layers[1].Name, "old");
    EXPECT_TRUE(d.Layers[1].Visible);
}

// A layer name is one line of the label file, which also ends at a NUL byte.
TEST(LayerOpsTest, LineBreaksAndNulInANameBecomeSpacesSoTheFileKeepsEveryLayer)
{
    // Each byte becomes a space of its own, so CR LF gives two. A name of nothing but breaks ends
    // up as two spaces and is accepted, unlike an empty one. The NUL case needs its length of 3,
    // as a plain literal would end at the NUL.
    const struct { std::string typed, kept; } cases[] = {
        {"a\r\nb", "a  b"}, {"a\rb", "a b"}, {"a\nb", "a b"}, {std::string("a\0b", 3), "a b"}, {"\r\n", "  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        LabelDocument d;
        ASSERT_TRUE(AddLayer(d, c.typed));
        // A layer above the odd name shows whether the reader stays in step: a break left in the
        // name would take up an extra line and shift what follows.
        ASSERT_TRUE(AddLayer(d, "top"));
        d.CurrentLayer = 0;
        ASSERT_TRUE(RenameCurrentLayer(d, c.typed));
        const std::vector<std::string> kept{c.kept, c.kept, "top"};
        EXPECT_EQ(layerNames(d), kept);
        LabelDocument read;
        ReadLabelFile(WriteLabelFile(d), read, 96);
        EXPECT_EQ(layerNames(read), kept);
    }
}

TEST(LayerOpsTest, VisibilityAndChoosingARowRecordNothing)
{
    LabelDocument d;
    d.Layers.push_back(Layer{"X", true});
    d.AppendItem(makeText(0, 0), 1);
    d.SelectedIndex = 0;
    SetAllLayersVisible(d, false);
    EXPECT_FALSE(d.Layers[0].Visible || d.Layers[1].Visible);
    SetAllLayersVisible(d, true);
    EXPECT_TRUE(d.Layers[0].Visible && d.Layers[1].Visible);
    // The selected item lies on the very layer chosen here and is deselected all the same.
    ChooseLayer(d, 1);
    EXPECT_EQ(d.CurrentLayer, 1);
    EXPECT_EQ(d.SelectedIndex, -1);
    EXPECT_EQ(d.Undo.Count(), 0);
    EXPECT_FALSE(d.Modified());
}

TEST(LayerOpsTest, MovingToAnotherLayerKeepsThePlaceAndTheSelection)
{
    LabelDocument d;
    d.Layers = {Layer{"A", true}, Layer{"B", false}};
    d.AppendItem(makeText(1, 0), 0);
    d.AppendItem(makeText(2, 0), 0);
    d.SelectedIndex = 0;
    // There are two layers, so 7 becomes 1, the last valid number. That layer is hidden, which
    // does not stop the move.
    ASSERT_TRUE(MoveSelectedToLayer(d, 7));  // held within the layers
    EXPECT_EQ(layersOfItems(d), (std::vector<int>{1, 0}));
    EXPECT_EQ(itemOrder(d), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.SelectedIndex, 0);
    EXPECT_EQ(d.Undo.Record(0).Kind, ukLayerMove);
    d.Undo.UndoLast();
    EXPECT_EQ(layersOfItems(d), (std::vector<int>{0, 0}));
}

// One move in a stack of four items whose Left equals their starting index, so selected is both
// the index to move and the Left to look for afterwards. The end of order is the front of the
// stack.
struct StackCase {
    const char* name;
    StackMove move;
    int selected;
    std::vector<int> order;  // after the move; empty: nothing happens
};

class StackOrderTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackOrderTest, MovesTheItemAndUndoRestoresEveryPosition)
{
    const StackCase c = GetParam();
    LabelDocument d;
    // The items alternate between layers 0 and 1, so neighbours in the stack never share a layer.
    // Moves count places in the whole stack: one step forward from index 1 passes index 2 on the
    // other layer.
    for (int i = 0; i < 4; ++i)
        d.AppendItem(makeText(i, 0), i % 2);
    d.Layers.push_back(Layer{"B", true});
    d.SelectedIndex = c.selected;
    const std::string before = describe(d);
    const bool moved = MoveSelectedInStack(d, c.move);
    if (c.order.empty()) {
        EXPECT_FALSE(moved);
        EXPECT_EQ(describe(d), before);
        EXPECT_EQ(d.Undo.Count(), 0);
        EXPECT_FALSE(d.Modified());
        return;
    }
    ASSERT_TRUE(moved);
    EXPECT_EQ(itemOrder(d), c.order);
    EXPECT_EQ(d.ItemAs<TTextItem>(d.SelectedIndex).Left, c.selected);
    EXPECT_EQ(d.Undo.Record(0).Index, c.selected);
    EXPECT_TRUE(d.Modified());
    d.Undo.UndoLast();
    EXPECT_EQ(describe(d), before);
}

// FrontOfLast is no empty case: ToFront on the last item reports a move and records an entry
// although the order stays 0, 1, 2, 3. OneForward on the last item and ToBack on the first do
// nothing. The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Moves, StackOrderTest,
    ::testing::Values(StackCase{"FrontOfMiddle", StackMove::ToFront, 1, {0, 2, 3, 1}},
                      StackCase{"FrontOfFirst", StackMove::ToFront, 0, {1, 2, 3, 0}},
                      StackCase{"FrontOfLast", StackMove::ToFront, 3, {0, 1, 2, 3}},
                      StackCase{"Forward", StackMove::OneForward, 1, {0, 2, 1, 3}},
                      StackCase{"ForwardOfLast", StackMove::OneForward, 3, {}},
                      StackCase{"Backward", StackMove::OneBackward, 2, {0, 2, 1, 3}},
                      StackCase{"BackwardOfFirst", StackMove::OneBackward, 0, {}},
                      StackCase{"Back", StackMove::ToBack, 2, {2, 0, 1, 3}},
                      StackCase{"BackOfFirst", StackMove::ToBack, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above run as Moves/StackOrderTest, so a plain TEST can use this suite name without the
// fixture. A lone item is refused ToFront, though the last of four is not.
TEST(StackOrderTest, NeedsASelectionAndTwoItems)
{
    LabelDocument d;
    d.AppendItem(makeText(0, 0), 0);
    d.SelectedIndex = 0;
    EXPECT_FALSE(MoveSelectedInStack(d, StackMove::ToFront));
    d.AppendItem(makeText(1, 0), 0);
    d.SelectedIndex = -1;
    EXPECT_FALSE(MoveSelectedInStack(d, StackMove::ToFront));
    EXPECT_EQ(d.Undo.Count(), 0);
}

}  // namespace
}  // namespace pendra::test
