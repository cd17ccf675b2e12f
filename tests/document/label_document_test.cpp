/*
 * Checks LabelDocument and the item classes in memory, without files. The list test uses the Tag
 * of an item as a marker for its origin and layer, so one helper can verify both the order of the
 * list and the match between items and headers after each change. Further tests cover what
 * ClearDocument resets, what Assign and Clone carry over, and how font sizes relate to heights.
 */
#include "document/label_document.h"

#include "document/shape_image.h"
#include "document_samples.h"
#include "platform/error.h"

#include <gtest/gtest.h>

using namespace pendra;

namespace {

// The Tags of the items in list order, checking that each header matches its item.
std::vector<int32_t> tags(const LabelDocument& d)
{
    // The last digit of a tag is taken as the layer, so this works only for tags built that way
    // and for layers up to 9.
    std::vector<int32_t> t;
    for (int i = 0; i < d.ItemCount(); ++i) {
        EXPECT_EQ(d.Header(i).Kind, d.Item(i).Kind());
        EXPECT_EQ(d.Header(i).Layer, d.Item(i).Tag % 10);
        t.push_back(d.Item(i).Tag);
    }
    return t;
}

// The last digit of `tag` must equal the layer passed along with the item, or the check in tags
// fails.
std::unique_ptr<TLabelItem> tagged(ItemKind kind, int32_t tag)
{
    auto item = CreateItem(kind);
    item->Tag = tag;
    return item;
}

}  // namespace

TEST(LabelDocument, NewDocumentHasTheBaseLayerOnly)
{
    LabelDocument d;
    EXPECT_EQ(d.Layers, (std::vector<Layer>{{"\xCD\xDE\xB0\xBD\xDA\xB2\xD4", true}}));
    EXPECT_EQ(d.CurrentLayer, 0);
    EXPECT_EQ(d.SelectedIndex, -1);
    EXPECT_EQ(d.ItemCount(), 0);
    EXPECT_FALSE(d.Modified());
    d.LabelWidthMm = d.LabelHeightMm = 120;
    // Rounds to the nearest pixel: 120 × 96 / 25.4 = 453.5 gives 454.
    d.RecomputePixelSizes(96);
    EXPECT_EQ(d.LabelWidthPx, 454);
    EXPECT_EQ(d.InnerDiameterPx, 140);
}

TEST(LabelDocument, ListOperationsKeepHeadersWithTheirItems)
{
    LabelDocument d;
    d.Layers.resize(4);
    // Tag = 10 × position of creation + layer.
    d.AppendItem(tagged(ikLine, 11), 1);
    d.AppendItem(tagged(ikText, 22), 2);
    d.AppendItem(tagged(ikShape, 33), 3);
    d.InsertItem(0, tagged(ikImage, 40), 0);
    EXPECT_EQ(tags(d), (std::vector<int32_t>{40, 11, 22, 33}));
    // The second argument is the index the item has afterwards: 40 goes from 0 to the end at 3,
    // and the next move takes it from 3 to 1.
    d.MoveItem(0, 3);
    EXPECT_EQ(tags(d), (std::vector<int32_t>{11, 22, 33, 40}));
    d.MoveItem(3, 1);
    EXPECT_EQ(tags(d), (std::vector<int32_t>{11, 40, 22, 33}));
    auto taken = d.TakeItem(2);
    EXPECT_EQ(taken->Tag, 22);
    d.RemoveItem(0);
    EXPECT_EQ(tags(d), (std::vector<int32_t>{40, 33}));
    // The replacement keeps the layer of the old header, 3, which is why its tag ends in 3; the
    // kind in the header changes with the item.
    auto old = d.ReplaceItem(1, tagged(ikTextList, 53));
    EXPECT_EQ(old->Tag, 33);
    EXPECT_EQ(tags(d), (std::vector<int32_t>{40, 53}));
    d.ReverseItems();
    EXPECT_EQ(tags(d), (std::vector<int32_t>{53, 40}));
    // An index past the end throws and leaves the list as it was. With two items the last target
    // for a move is 1, so 2 is already too far.
    EXPECT_THROW(d.InsertItem(5, tagged(ikLine, 0), 0), PendraError);
    EXPECT_THROW(d.MoveItem(0, 2), PendraError);
    EXPECT_EQ(d.ItemCount(), 2);
}

TEST(LabelDocument, ClearDocumentRemovesItemsAndUndoButKeepsTheLabel)
{
    auto d = test::sampleDocument(3);
    d->SelectedIndex = 2;
    // Gives the undo list and the modified mark something to lose, so the zero count and the
    // cleared mark below mean something.
    d->Undo.PushUndo(ukBackFill, 0, uint8_t{bfSolid});
    d->Undo.PushUndo(ukLayerAdd, 0, int32_t{1});
    d->Undo.UndoChanged(true);
    d->ClearDocument();
    EXPECT_EQ(d->ItemCount(), 0);
    EXPECT_EQ(d->SelectedIndex, -1);
    EXPECT_EQ(d->Undo.Count(), 0);
    EXPECT_FALSE(d->Modified());
    EXPECT_EQ(d->Layers.size(), 3u);
    EXPECT_EQ(d->Kind, lkEllipse);
    EXPECT_EQ(d->BackFill, bfEllipseGradient);
}

TEST(Items, AssignCopiesTheStateOfTheSameClassOnly)
{
    // The arc cache belongs to the copied state, so a changed value must turn up in the clone.
    auto text = test::sampleText();
    text->ArcCache.EndAngle = 77;
    auto copy = text->Clone();
    EXPECT_TRUE(SameItem(*copy, *text));
    EXPECT_EQ(static_cast<TTextItem&>(*copy).ArcCache.EndAngle, 77);

    auto image = test::sampleImage();
    image->FormatCode = PictureFormat::Jpeg;
    EXPECT_EQ(static_cast<TImageItem&>(*image->Clone()).FormatCode, PictureFormat::Jpeg);

    // The message names the class of the source first, then that of the target.
    TLineItem line;
    try {
        line.Assign(*text);
        ADD_FAILURE();
    } catch (const PendraError& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("TTextItem を TLineItem に代入できません")));
    }
}

TEST(Items, ShapeAssignLeavesThePreparedPictureToTheCaller)
{
    auto shape = test::sampleShape();
    shape->PenStyle = psDash;
    TShapeItem copy;
    copy.Assign(*shape);
    EXPECT_EQ(copy.PenStyle, psDash);
    EXPECT_EQ(copy.Width, 30);
    // The picture is left empty by Assign, so a caller that needs it must run PrepareShapeImage,
    // which gives an equal picture from equal fields.
    EXPECT_TRUE(copy.Image.isEmpty());
    PrepareShapeImage(copy);
    EXPECT_TRUE(copy.Image == shape->Image);
}

TEST(Items, NewMultiLineTextHasTheDefaultFont)
{
    TTextListItem t;
    EXPECT_EQ(t.Font.Name, "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E");  // ＭＳ Ｐゴシック
    EXPECT_EQ(t.Font.Charset, CharSet::ShiftJis);
    EXPECT_EQ(t.Font.Size(96), 9);
    t.Font.SetSize(12, 96);
    // A size in points becomes a negative height in pixels: 12 × 96 / 72 = 16. The height is what
    // stays, so at 120 pixels per inch it reads back as 16 × 72 / 120 = 9.6, rounded to 10.
    EXPECT_EQ(t.Font.Height, -16);
    EXPECT_EQ(t.Font.Size(120), 10);
    EXPECT_TRUE(t.Lines.empty());
}
