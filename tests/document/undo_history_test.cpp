// The undo history: depth limits, the Undo and Redo commands' captions, the saved-state
// mark, the clearing of the document, and every property entry taking back its change.
#include "property_changes.h"

#include <gtest/gtest.h>
#include <numeric>

namespace pendra::test {
namespace {

QString captionOf(const char* name) { return QStringLiteral("元に戻す\"%1\"").arg(QString::fromUtf8(name)); }
QString redoCaptionOf(const char* name) { return QStringLiteral("やり直し\"%1\"").arg(QString::fromUtf8(name)); }

// One recorded change of the background start colour to `color`.
void changeBackColor(LabelDocument& d, Color color)
{
    d.Undo.PushPropertyUndo(ukBackColor1, 0);
    d.BackColor1 = color;
    d.Undo.UndoChanged(true);
}

struct DepthCase {
    int depth;
    int changes;
    int kept;
};

class UndoDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(UndoDepthTest, KeepsTheNewestEntriesOnly)
{
    const DepthCase c = GetParam();
    LabelDocument d;
    d.Undo.UndoDepth = c.depth;
    d.BackColor1 = 0;
    for (int i = 1; i <= c.changes; ++i)
        changeBackColor(d, i);  // change i replaces the colour i - 1
    ASSERT_EQ(d.Undo.Count(), c.kept);
    for (int k = 0; k < c.kept; ++k)
        EXPECT_EQ(std::get<int32_t>(d.Undo.Snapshot(k)), c.changes - c.kept + k) << "entry " << k;
    d.Undo.UndoLast();  // takes back the last change
    EXPECT_EQ(d.BackColor1, c.changes - 1);
    EXPECT_TRUE(d.Modified());
}

INSTANTIATE_TEST_SUITE_P(Depths, UndoDepthTest,
                         ::testing::Values(DepthCase{3, 5, 3}, DepthCase{3, 6, 3}, DepthCase{1, 2, 1},
                                           DepthCase{0, 120, 120}, DepthCase{100, 100, 100}));

TEST(UndoHistoryTest, CommandsFollowTheHistoryUntilTheLastEntryIsTakenBack)
{
    LabelDocument d;
    RecordingObserver window;
    d.Undo.Observer = &window;
    changeBackColor(d, clRed);
    changeBackColor(d, clBlue);
    EXPECT_TRUE(window.undoEnabled);
    EXPECT_EQ(window.caption, captionOf("背景の開始色の変更"));
    EXPECT_TRUE(window.modified);

    d.Undo.UndoLast();
    EXPECT_EQ(d.BackColor1, clRed);
    EXPECT_TRUE(window.undoEnabled);
    d.Undo.UndoLast();
    EXPECT_EQ(d.BackColor1, clWhite);
    EXPECT_FALSE(window.undoEnabled);
    EXPECT_EQ(window.caption, captionOf("なし"));
    EXPECT_FALSE(window.modified);  // back where it started

    d.Undo.UndoLast();  // nothing left: nothing happens
    EXPECT_EQ(d.Undo.Count(), 0);
}

TEST(UndoHistoryTest, RedoMakesTheUndoneChangesAgainUntilANewChange)
{
    LabelDocument d;
    RecordingObserver window;
    d.Undo.Observer = &window;
    EXPECT_EQ(d.Undo.RedoCaption(), redoCaptionOf("なし"));
    changeBackColor(d, clRed);
    d.Undo.PushUndo(ukBackFill, 0, uint8_t{d.BackFill});
    d.BackFill = bfHorzGradient;
    d.Undo.UndoChanged(true);
    EXPECT_FALSE(window.redoEnabled);
    d.Undo.UndoLast();
    d.Undo.UndoLast();
    EXPECT_TRUE(window.redoEnabled);
    EXPECT_EQ(window.redoCaption, redoCaptionOf("背景の開始色の変更"));
    EXPECT_EQ(d.Undo.RedoCount(), 2);

    d.SelectedIndex = 0;
    d.Undo.RedoLast();
    EXPECT_EQ(d.BackColor1, clRed);
    EXPECT_EQ(d.BackFill, bfSolid);
    EXPECT_EQ(d.SelectedIndex, -1);
    EXPECT_EQ(window.caption, captionOf("背景の開始色の変更"));
    EXPECT_EQ(window.redoCaption, redoCaptionOf("背景の塗りつぶしタイプの変更"));
    d.Undo.RedoLast();
    EXPECT_EQ(d.BackFill, bfHorzGradient);
    EXPECT_FALSE(window.redoEnabled);
    EXPECT_EQ(window.redoCaption, redoCaptionOf("なし"));
    d.Undo.RedoLast();  // nothing left: nothing happens
    EXPECT_EQ(d.Undo.Count(), 2);

    // A new change ends the redo chain, with or without an entry of its own.
    d.Undo.UndoLast();
    changeBackColor(d, clBlue);
    EXPECT_FALSE(d.Undo.CanRedo());
    EXPECT_FALSE(window.redoEnabled);
    d.Undo.UndoLast();
    ASSERT_TRUE(d.Undo.CanRedo());
    d.Undo.UndoChanged(true);
    EXPECT_FALSE(d.Undo.CanRedo());
    EXPECT_EQ(window.redoCaption, redoCaptionOf("なし"));
}

TEST(UndoHistoryTest, TheDepthBoundsUndoAndRedoEntriesTogether)
{
    LabelDocument d;
    d.Undo.UndoDepth = 3;
    for (Color c = 1; c <= 3; ++c)
        changeBackColor(d, c);
    d.Undo.UndoLast();
    d.Undo.UndoLast();
    changeBackColor(d, 4);  // the two undone changes go
    EXPECT_EQ(d.Undo.Count(), 2);
    EXPECT_EQ(d.Undo.RedoCount(), 0);

    changeBackColor(d, 5);
    d.Undo.UndoLast();
    d.Undo.UndoLast();  // colour 1, with 4 and 5 to redo
    // A lower depth drops the oldest undo entries first, then the furthest redo entries.
    d.Undo.UndoDepth = 2;
    d.Undo.TrimToDepth();
    EXPECT_EQ(d.Undo.Count(), 0);
    EXPECT_EQ(d.Undo.RedoCount(), 2);
    d.Undo.UndoDepth = 1;
    d.Undo.TrimToDepth();
    ASSERT_EQ(d.Undo.RedoCount(), 1);
    d.Undo.RedoLast();
    EXPECT_EQ(d.BackColor1, 4);
    EXPECT_FALSE(d.Undo.CanRedo());
}

// The saved-state mark through a run of steps: c a change with its entry, n a change that
// records none (a label size change), u Undo, r Redo, s the document saved, t the depth
// lowered to 1. After each step the document is modified ('1') or not ('0'), as the window hears.
struct MarkCase {
    int depth;
    const char* steps;
    const char* modified;
};

class SavedStateTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(SavedStateTest, ModifiedExactlyWhenTheDocumentDiffersFromItsFile)
{
    const MarkCase c = GetParam();
    LabelDocument d;
    RecordingObserver window;
    d.Undo.Observer = &window;
    d.Undo.UndoDepth = c.depth;
    Color next = 1;
    for (std::size_t i = 0; c.steps[i]; ++i) {
        switch (c.steps[i]) {
        case 'c': changeBackColor(d, next++); break;
        case 'n': d.Undo.UndoChanged(true); break;
        case 'u': d.Undo.UndoLast(); break;
        case 'r': d.Undo.RedoLast(); break;
        case 's': d.Undo.MarkSaved(); break;
        case 't':
            d.Undo.UndoDepth = 1;
            d.Undo.TrimToDepth();
            break;
        }
        const bool expected = c.modified[i] == '1';
        EXPECT_EQ(d.Modified(), expected) << "after step " << i + 1 << " of " << c.steps;
        if (c.steps[i] != 't') {
            EXPECT_EQ(window.modified, expected) << "after step " << i + 1 << " of " << c.steps;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SavedStateTest,
    ::testing::Values(
        // Five changes kept three deep and three undone: the history is empty, the two
        // oldest changes remain in the document.
        MarkCase{3, "cccccuuu", "11111111"}, MarkCase{3, "sccccuuu", "01111111"},
        // Back to the saved state by Undo, from a file read (empty history) or written.
        MarkCase{100, "ccuu", "1110"}, MarkCase{100, "cscu", "1010"}, MarkCase{3, "cccscuuu", "11101011"},
        // Saved, then undone past the saved state: Redo brings it back, a new change not.
        MarkCase{100, "ccsu", "1101"}, MarkCase{100, "ccsur", "11010"}, MarkCase{100, "ccsuurr", "1101110"},
        MarkCase{100, "ccsucu", "110111"}, MarkCase{100, "ccsucur", "1101111"}, MarkCase{100, "ccsuu", "11011"},
        // Saved with changes left to redo; Redo away from a file read.
        MarkCase{100, "ccusru", "111010"}, MarkCase{100, "cuuru", "10010"},
        // A change without an entry cannot be undone: modified until saved.
        MarkCase{100, "cnu", "111"}, MarkCase{100, "snscu", "01010"}, MarkCase{100, "cunr", "1011"},
        // Lowering the depth keeps the mark of the newest state, drops an older one, and
        // drops the far end of the redo chain with a saved state on it.
        MarkCase{100, "ccsct", "11011"}, MarkCase{100, "ccstu", "11001"}, MarkCase{100, "scct", "0111"},
        MarkCase{100, "ccsuutr", "1101111"}, MarkCase{100, "cscuutr", "1010110"}));
TEST(UndoHistoryTest, CaptionNamesTheNewestEntry)
{
    LabelDocument d;
    RecordingObserver window;
    d.Undo.Observer = &window;
    d.AppendItem(makeShape(0, 0), 0);
    d.Undo.PushUndo(ukShapeInsert, 0, int32_t{0});
    d.Undo.UndoChanged(true);
    EXPECT_EQ(window.caption, captionOf("図形の新規挿入"));
    for (UndoKind kind = 0; kind < kUndoKindCount; ++kind)
        EXPECT_FALSE(UndoName(kind).isEmpty()) << int(kind);
    EXPECT_EQ(UndoName(ukTextEndColor), QStringLiteral("テキストのｸﾞﾗﾃﾞｰｼｮﾝ終了色変更"));
    EXPECT_EQ(UndoName(ukLayerRename), QStringLiteral("レイヤ名称変更"));
    EXPECT_THROW(d.Undo.PushUndo(kUndoKindCount, 0, int32_t{0}), PendraError);
}

TEST(UndoHistoryTest, ClearDocumentRemovesItemsAndEveryEntry)
{
    LabelDocument d;
    RecordingObserver window;
    d.Undo.Observer = &window;
    d.Layers.push_back(Layer{"B", true});
    d.AppendItem(makeText(1, 2), 1);
    d.SelectedIndex = 0;
    DeleteSelected(d);
    changeBackColor(d, clRed);
    ASSERT_EQ(d.Undo.Count(), 2);

    d.ClearDocument();
    EXPECT_EQ(d.ItemCount(), 0);
    EXPECT_EQ(d.Undo.Count(), 0);
    EXPECT_EQ(d.SelectedIndex, -1);
    EXPECT_FALSE(d.Modified());
    EXPECT_FALSE(window.undoEnabled);
    EXPECT_EQ(window.caption, captionOf("なし"));
    EXPECT_EQ(d.Layers.size(), 2u);
    EXPECT_EQ(d.BackColor1, clRed);
}

// A document holding one item of every kind (index = kind), on the base layer.
void fillOneOfEach(LabelDocument& d)
{
    d.AppendItem(makeImage(10, 20), 0);
    d.AppendItem(makeLine({1, 2}, {30, 40}), 0);
    d.AppendItem(makeShape(5, 6), 0);
    d.AppendItem(makeText(7, 8), 0);
    d.AppendItem(makeTextList(9, 10), 0);
}

TEST(UndoHistoryTest, EveryPropertyEntryTakesBackItsChange)
{
    std::mt19937 rng(7);
    for (const PropertyChange& c : propertyChanges()) {
        LabelDocument d;
        fillOneOfEach(d);
        const int index = c.itemKind < 0 ? 0 : c.itemKind;
        const std::string before = describe(d);
        d.Undo.PushPropertyUndo(c.kind, index);
        c.change(d, index, rng);
        d.Undo.UndoChanged(true);
        ASSERT_NE(describe(d), before) << UndoName(c.kind).toStdString() << " changed nothing";
        d.Undo.UndoLast();
        EXPECT_EQ(describe(d), before) << UndoName(c.kind).toStdString();
        EXPECT_EQ(d.SelectedIndex, -1);
    }
}

TEST(UndoHistoryTest, KindsWithoutAPropertyValueAreRefusedForPropertyEntries)
{
    LabelDocument d;
    fillOneOfEach(d);
    for (UndoKind kind : {ukImageInsert, ukImageTransform, ukShapeDelete, ukStackOrder, ukLayerAdd, ukLayerDelete})
        EXPECT_THROW(d.Undo.PushPropertyUndo(kind, 0), PendraError) << int(kind);
    EXPECT_EQ(d.Undo.Count(), 0);
}

TEST(UndoHistoryTest, FontSizeUndoGivesBackTheExactPixelHeight)
{
    // -2 pixels is 2 points at 96 pixels per inch, which makes -3 pixels again: the size
    // in points alone would not take the change back.
    LabelDocument d;
    auto list = makeTextList(0, 0);
    list->Font.Height = -2;
    d.AppendItem(std::move(list), 0);
    d.Undo.PushPropertyUndo(ukTextListFontSize, 0);
    d.ItemAs<TTextListItem>(0).Font.SetSize(20);
    d.Undo.UndoChanged(true);
    d.Undo.UndoLast();
    EXPECT_EQ(d.ItemAs<TTextListItem>(0).Font.Height, -2);
}

TEST(UndoHistoryTest, TextAndFontNameKeepAtMost255Bytes)
{
    for (UndoKind kind : {ukTextText, ukTextFontName}) {
        LabelDocument d;
        d.AppendItem(makeText(0, 0), 0);
        d.Undo.PushUndo(kind, 0, std::string(300, 'x'));
        d.Undo.UndoChanged(true);
        d.Undo.UndoLast();
        const auto& text = d.ItemAs<TTextItem>(0);
        EXPECT_EQ((kind == ukTextText ? text.Text : text.FontName), std::string(255, 'x'));
    }
}

TEST(UndoHistoryTest, LinesTextSplitsAtEveryKindOfLineBreak)
{
    struct Case {
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{{}}, Case{{""}}, Case{{"a", "", "b"}}, Case{{"", ""}}, Case{{"\x82\xa0x"}}}) {
        LabelDocument d;
        auto list = makeTextList(0, 0);
        list->Lines = c.lines;
        d.AppendItem(std::move(list), 0);
        d.Undo.PushPropertyUndo(ukTextListLines, 0);
        EXPECT_EQ(std::get<std::string>(d.Undo.Snapshot(0)).size(),
                  std::accumulate(c.lines.begin(), c.lines.end(), std::size_t{0},
                                  [](std::size_t n, const std::string& l) { return n + l.size() + 2; }));
        d.ItemAs<TTextListItem>(0).Lines = {"changed"};
        d.Undo.UndoChanged(true);
        d.Undo.UndoLast();
        EXPECT_EQ(d.ItemAs<TTextListItem>(0).Lines, c.lines);
    }
    // A text of another program's line breaks: CR alone and LF alone end a line too.
    LabelDocument d;
    d.AppendItem(makeTextList(0, 0), 0);
    d.Undo.PushUndo(ukTextListLines, 0, std::string("a\rb\nc\r\n\r\nd"));
    d.Undo.UndoChanged(true);
    d.Undo.UndoLast();
    EXPECT_EQ(d.ItemAs<TTextListItem>(0).Lines, (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

TEST(UndoHistoryTest, RotationsAndMirrorsAreUndoneByTheirInverse)
{
    for (uint8_t code : {0, 1, 2, 3}) {
        LabelDocument d;
        d.AppendItem(makeImage(0, 0), 0);
        const std::string before = describe(d);
        auto& image = d.ItemAs<TImageItem>(0);
        d.Undo.PushUndo(ukImageTransform, 0, code);
        TransformPicture(image.Picture, BitmapTransform(code), image.FormatCode);
        d.Undo.UndoChanged(true);
        EXPECT_EQ(image.Picture.width(), code % 2 == 0 ? 2 : 3) << int(code);
        ASSERT_NE(describe(d), before);
        d.Undo.UndoLast();
        EXPECT_EQ(describe(d), before) << "code " << int(code);
    }
}

TEST(UndoHistoryTest, TheInverseIsAppliedInTheImagesOwnFormat)
{
    const std::pair<uint8_t, uint8_t> inverses[] = {{0, 2}, {1, 1}, {2, 0}, {3, 3}};
    for (auto [applied, inverse] : inverses) {
        LabelDocument d;
        d.AppendItem(makeImage(0, 0), 0);
        auto& image = d.ItemAs<TImageItem>(0);
        image.FormatCode = PictureFormat::Jpeg;
        Picture expected = image.Picture;
        TransformPicture(expected, BitmapTransform(inverse), PictureFormat::Jpeg);
        d.Undo.PushUndo(ukImageTransform, 0, applied);
        d.Undo.UndoChanged(true);
        d.Undo.UndoLast();
        EXPECT_EQ(image.Picture.className(), "TJPEGImage") << int(applied);
        EXPECT_TRUE(image.Picture == expected) << int(applied);
    }
}

TEST(UndoHistoryTest, AFailedInverseStillRemovesItsEntry)
{
    // An icon is made from a bitmap, and an empty picture gives none.
    LabelDocument d;
    d.AppendItem(makeImage(0, 0), 0);
    d.ItemAs<TImageItem>(0).Picture = Picture();
    d.ItemAs<TImageItem>(0).FormatCode = PictureFormat::Icon;
    d.Undo.PushUndo(ukImageTransform, 0, uint8_t{0});
    d.Undo.UndoChanged(true);
    changeBackColor(d, clRed);
    d.Undo.UndoLast();
    EXPECT_THROW(d.Undo.UndoLast(), PendraError);
    EXPECT_EQ(d.Undo.Count(), 0);
    // The turn stays in the picture: the document still differs from its file, and what
    // was undone before no longer follows from it.
    EXPECT_TRUE(d.Modified());
    EXPECT_FALSE(d.Undo.CanRedo());
}

}  // namespace
}  // namespace pendra::test
