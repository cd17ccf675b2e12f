// Long random runs of every kind of change on a random document. Undo until the history
// is empty must give back the document as it started; a run of changes, undos and redos
// must match, after every step, the document as it was after the changes in effect, and a
// replay of those changes alone on the starting document. Headers and items stay paired
// after every step.
#include "document/label_file.h"
#include "document/layer_ops.h"
#include "document/property_ops.h"
#include "property_changes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

namespace pendra::test {
namespace {

constexpr unsigned kSeed = 20261220;
constexpr int kOperations = 500;
constexpr int kSteps = 8000;

int pick(std::mt19937& rng, int count) { return static_cast<int>(rng() % static_cast<unsigned>(count)); }

std::unique_ptr<TLabelItem> randomItem(std::mt19937& rng)
{
    const int left = pick(rng, 400) - 50, top = pick(rng, 400) - 50;
    switch (pick(rng, 5)) {
    case ikImage: {
        auto image = makeImage(left, top);
        image->Picture = gradientPicture(1 + pick(rng, 4), 1 + pick(rng, 4));
        image->DrawStyle = TDrawStyle(pick(rng, 3));
        image->Scan = pick(rng, 2);
        image->Angle = pick(rng, 360);
        return image;
    }
    case ikLine: {
        auto line = makeLine({left, top}, {pick(rng, 400), pick(rng, 400)});
        line->PenStyle = TPenStyle(pick(rng, 5));
        return line;
    }
    case ikShape: {
        auto shape = makeShape(left, top, TPenStyle(pick(rng, 5)));
        shape->Width = 1 + pick(rng, 10);
        shape->DrawType = TDrawType(pick(rng, 6));
        shape->Scan = pick(rng, 2);
        PrepareShapeImage(*shape);
        return shape;
    }
    case ikText: {
        auto text = makeText(left, top, otherText("t", rng));
        text->TextType = TTextTypes(pick(rng, 4));
        text->ArcCache.OuterRadius = pick(rng, 100);
        text->ArcCache.EndAngle = pick(rng, 360);
        return text;
    }
    default: {
        auto list = makeTextList(left, top);
        list->Lines.resize(static_cast<std::size_t>(pick(rng, 4)), "x");
        list->Font.SetSize(6 + pick(rng, 20));
        return list;
    }
    }
}

void makeRandomDocument(LabelDocument& d, unsigned seed)
{
    std::mt19937 rng(seed);
    d.BackFill = BackgroundFill(pick(rng, 6));
    d.BackColor1 = static_cast<Color>(rng() & 0xFFFFFF);
    const int layers = 3 + pick(rng, 3);
    for (int i = 1; i < layers; ++i)
        d.Layers.push_back(Layer{std::string("L").append(std::to_string(i)), true});
    const int items = 8 + pick(rng, 9);
    for (int i = 0; i < items; ++i)
        d.AppendItem(randomItem(rng), pick(rng, layers));
}

// An item of `kind` (or any item for -1), or -1 when the document has none.
int randomItemOf(const LabelDocument& d, int kind, std::mt19937& rng)
{
    std::vector<int> candidates;
    for (int i = 0; i < d.ItemCount(); ++i)
        if (kind < 0 || d.Header(i).Kind == kind)
            candidates.push_back(i);
    return candidates.empty() ? -1 : candidates[static_cast<std::size_t>(pick(rng, int(candidates.size())))];
}

// One command of the editor, chosen at random (the property commands take their turns,
// so that each comes up); false when its condition does not hold. A property command moves
// `propertyTurn` on.
bool randomCommand(LabelDocument& d, std::mt19937& rng, std::size_t& propertyTurn)
{
    d.SelectedIndex = randomItemOf(d, -1, rng);
    d.CurrentLayer = pick(rng, static_cast<int>(d.Layers.size()));
    switch (pick(rng, 18)) {
    case 0: {  // a new item, as the creation tools make one
        auto item = randomItem(rng);
        const ItemKind kind = item->Kind();
        d.AppendItem(std::move(item), d.CurrentLayer);
        d.Undo.PushUndo(InsertUndoKind(kind), d.ItemCount() - 1, int32_t{d.ItemCount() - 1});
        d.Undo.UndoChanged(true);
        return true;
    }
    case 1:
    case 2:
    case 3:
    case 4: {  // a property command: the next one in turn that has an item to change
        const auto& changes = propertyChanges();
        for (std::size_t tries = 0; tries < changes.size(); ++tries) {
            const PropertyChange& c = changes[propertyTurn++ % changes.size()];
            const int index = c.itemKind < 0 ? 0 : randomItemOf(d, c.itemKind, rng);
            if (index < 0)
                continue;
            d.Undo.PushPropertyUndo(c.kind, index);
            c.change(d, index, rng);
            d.Undo.UndoChanged(true);
            return true;
        }
        return false;
    }
    case 5: {  // rotate or mirror
        d.SelectedIndex = randomItemOf(d, ikImage, rng);
        return d.SelectedIndex >= 0 && TransformSelectedPicture(d, BitmapTransform(pick(rng, 4)));
    }
    case 6: return DeleteSelected(d);
    case 7: return DuplicateSelected(d);
    case 8: return CopySelected(d) && Paste(d, {});
    case 9: return CutSelected(d);
    case 10:
        QGuiApplication::clipboard()->setImage(gradientPicture(1 + pick(rng, 5), 2).toBitmap().toImage());
        return Paste(d, PasteSettings{TDrawStyle(pick(rng, 3)), pick(rng, 2) == 1});
    case 11: return d.Layers.size() < 8 && AddLayer(d, NewLayerName(d));
    case 12: return DeleteCurrentLayer(d);
    case 13: return RenameCurrentLayer(d, otherText(d.Layers[std::size_t(d.CurrentLayer)].Name, rng));
    case 14:
    case 15: return MoveSelectedToLayer(d, pick(rng, static_cast<int>(d.Layers.size())));
    default: return MoveSelectedInStack(d, StackMove(pick(rng, 4)));
    }
}

TEST(UndoRandomTest, UndoingEveryChangeGivesBackTheStartingDocument)
{
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed);
    LabelDocument start;
    makeRandomDocument(start, kSeed);
    LabelDocument d;
    makeRandomDocument(d, kSeed);
    d.Undo.UndoDepth = 0;
    std::mt19937 rng(kSeed + 1);

    std::set<int> kindsSeen;
    std::size_t propertyTurn = 0;
    // The document before each command, and how many entries there were then.
    std::vector<std::pair<int, std::string>> before;
    for (int done = 0, tries = 0; done < kOperations; ++tries) {
        ASSERT_LT(tries, 20 * kOperations) << "too few commands apply";
        const int entries = d.Undo.Count();
        std::string state = describe(d, false);
        if (!randomCommand(d, rng, propertyTurn))
            continue;
        ++done;
        ASSERT_TRUE(consistent(d)) << "after command " << done;
        ASSERT_GT(d.Undo.Count(), entries) << "command " << done << " recorded nothing";
        for (int i = entries; i < d.Undo.Count(); ++i)
            kindsSeen.insert(d.Undo.Record(i).Kind);
        before.emplace_back(entries, std::move(state));
    }
    EXPECT_EQ(kindsSeen.size(), std::size_t{kUndoKindCount}) << "not every kind of entry was made";

    // Items that undo brings back keep their layer of that moment in Tag, so Tag is
    // compared apart from the rest.
    while (d.Undo.Count() > 0) {
        const UndoKind kind = d.Undo.Record(d.Undo.Count() - 1).Kind;
        d.Undo.UndoLast();
        ASSERT_TRUE(consistent(d)) << "after undoing " << UndoName(kind).toStdString();
        if (d.Undo.Count() == before.back().first) {
            ASSERT_EQ(describe(d, false), before.back().second)
                << "undoing command " << before.size() << " (last entry " << UndoName(kind).toStdString() << ")";
            before.pop_back();
        }
    }
    EXPECT_FALSE(d.Modified());
    ASSERT_EQ(describe(d, false), describe(start, false));
    for (LabelDocument* doc : {&start, &d})
        for (int i = 0; i < doc->ItemCount(); ++i)
            doc->Item(i).Tag = 0;
    EXPECT_EQ(WriteLabelFile(d), WriteLabelFile(start));
}

// One command as it was run: the seed of its own random numbers, the property turn it
// started from, the entries it pushed and the document after it (without Tags: undoing a
// deletion gives the item its layer as Tag).
struct RunCommand {
    unsigned seed;
    std::size_t propertyTurn;
    int entries;
    std::string after;
};

// Runs the commands again, in order, on the starting document.
std::string replay(const std::vector<RunCommand>& commands)
{
    LabelDocument d;
    makeRandomDocument(d, kSeed);
    d.Undo.UndoDepth = 0;
    for (const RunCommand& c : commands) {
        std::mt19937 rng(c.seed);
        std::size_t turn = c.propertyTurn;
        if (!randomCommand(d, rng, turn))
            return "command " + std::to_string(c.seed) + " does not apply in the replay";
    }
    return describe(d, false);
}

TEST(UndoRandomTest, ChangesUndosAndRedosMatchAReplayOfTheChangesInEffect)
{
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed);
    LabelDocument d;
    makeRandomDocument(d, kSeed);
    d.Undo.UndoDepth = 0;
    const std::string start = describe(d, false);
    std::mt19937 steps(kSeed + 2);
    unsigned nextSeed = kSeed + 3;
    std::size_t propertyTurn = 0;
    // The commands in effect, and those undone (the next to redo last).
    std::vector<RunCommand> done, undone;
    std::set<int> kindsRedone;
    for (int step = 1; step <= kSteps; ++step) {
        const int choice = pick(steps, 10);
        if (choice < 3 && !done.empty()) {  // Undo of one to three commands
            for (int n = 1 + pick(steps, 3); n > 0 && !done.empty(); --n) {
                for (int i = 0; i < done.back().entries; ++i)
                    d.Undo.UndoLast();
                undone.push_back(std::move(done.back()));
                done.pop_back();
                ASSERT_EQ(describe(d, false), done.empty() ? start : done.back().after) << "undo at step " << step;
            }
        } else if (choice < 6 && !undone.empty()) {  // Redo of one to three
            for (int n = 1 + pick(steps, 3); n > 0 && !undone.empty(); --n) {
                for (int i = 0; i < undone.back().entries; ++i) {
                    kindsRedone.insert(d.Undo.RedoRecord(d.Undo.RedoCount() - 1).Kind);
                    d.Undo.RedoLast();
                }
                done.push_back(std::move(undone.back()));
                undone.pop_back();
                ASSERT_EQ(describe(d, false), done.back().after) << "redo at step " << step;
            }
        } else {
            const unsigned seed = nextSeed++;
            std::mt19937 rng(seed);
            const std::size_t turn = propertyTurn;
            const int entries = d.Undo.Count();
            if (randomCommand(d, rng, propertyTurn)) {
                ASSERT_FALSE(d.Undo.CanRedo()) << "a change at step " << step << " left the redo chain";
                undone.clear();
                done.push_back(RunCommand{seed, turn, d.Undo.Count() - entries, describe(d, false)});
            }
        }
        ASSERT_TRUE(consistent(d)) << "after step " << step;
        // Only the starting document was read: it alone is unmodified.
        ASSERT_EQ(d.Modified(), !done.empty()) << "after step " << step;
        ASSERT_EQ(d.Undo.RedoCount(), std::accumulate(undone.begin(), undone.end(), 0,
                                                      [](int n, const RunCommand& c) { return n + c.entries; }));
        if (step % 200 == 0) {
            ASSERT_EQ(describe(d, false), replay(done)) << "replay at step " << step;
        }
    }
    EXPECT_EQ(describe(d, false), replay(done));
    EXPECT_EQ(kindsRedone.size(), std::size_t{kUndoKindCount}) << "not every kind of entry was redone";
}

}  // namespace
}  // namespace pendra::test
