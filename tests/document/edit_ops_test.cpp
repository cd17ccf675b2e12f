// Delete, Duplicate, Copy, Cut and Paste on the document, through the clipboard of this
// process.
#include "document/clipboard.h"
#include "editing_support.h"

#include "test_support.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace pendra::test {
namespace {

class EditOpsTest : public ::testing::Test {
protected:
    // The clipboard belongs to the whole process and outlives a test, so it is emptied to keep one
    // test's copy out of the next.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    // A document with one item of every kind, each on its own layer (index = kind).
    void fillOneOfEach()
    {
        // Five layers for five items, so that one number serves as an item's index, its kind and
        // its layer. The tests below lean on this: item 2 is the shape on layer 2.
        d.Layers = {Layer{kBaseLayerName, true}, Layer{"1", true}, Layer{"2", true}, Layer{"3", true},
                    Layer{"4", true}};
        d.AppendItem(makeImage(10, 20), 0);
        d.ItemAs<TImageItem>(0).FormatCode = PictureFormat::Jpeg;  // kept by every copy
        d.AppendItem(makeLine({1, 2}, {30, 40}), 1);
        d.AppendItem(makeShape(5, 6, psDash), 2);
        d.AppendItem(makeText(7, 8), 3);
        d.AppendItem(makeTextList(9, 10), 4);
    }

    LabelDocument d;
};

// The point by which the tests measure how far a copy was moved. A line has no left and top, so
// its start point serves. The last cast is to a reference and throws for a kind not handled above,
// where a pointer would give null.
QPoint cornerOf(const TLabelItem& item)
{
    if (auto* line = dynamic_cast<const TLineItem*>(&item))
        return line->StartPoint;
    if (auto* i = dynamic_cast<const TImageItem*>(&item))
        return {i->Left, i->Top};
    if (auto* s = dynamic_cast<const TShapeItem*>(&item))
        return {s->Left, s->Top};
    if (auto* t = dynamic_cast<const TTextItem*>(&item))
        return {t->Left, t->Top};
    auto& l = dynamic_cast<const TTextListItem&>(item);
    return {l.Left, l.Top};
}

TEST_F(EditOpsTest, DeleteOfEveryKindIsUndoneAtItsIndexAndLayer)
{
    fillOneOfEach();
    const std::string before = describe(d, false);
    const UndoKind kinds[] = {ukImageDelete, ukLineDelete, ukShapeDelete, ukTextDelete, ukTextListDelete};
    // From the last to the first, so that no deletion shifts an item still to come and each
    // record's index equals i.
    for (int i = 4; i >= 0; --i) {
        d.SelectedIndex = i;
        ASSERT_TRUE(DeleteSelected(d));
        EXPECT_EQ(d.Undo.Record(d.Undo.Count() - 1).Kind, kinds[i]);
        EXPECT_EQ(d.Undo.Record(d.Undo.Count() - 1).Index, i);
        EXPECT_EQ(d.SelectedIndex, -1);
    }
    // The copies remember their layer in Tag; the shape keeps a record.
    EXPECT_EQ(std::get<std::unique_ptr<TLabelItem>>(d.Undo.Snapshot(0))->Tag, 4);
    // Snapshots stand in the order of the deletions, 4 down to 0: number 0 is the text list,
    // number 2 the shape.
    EXPECT_EQ(std::get<ShapeRecord>(d.Undo.Snapshot(2)).Layer, 2);
    EXPECT_EQ(std::get<ShapeRecord>(d.Undo.Snapshot(2)).PenStyle, psDash);
    EXPECT_EQ(d.ItemCount(), 0);
    // Undo takes the newest record first, so the items come back from 0 to 4, each when the list
    // is just long enough for its index. `UndoLast` takes its record off the list, which ends the
    // loop.
    while (d.Undo.Count() > 0)
        d.Undo.UndoLast();
    EXPECT_EQ(describe(d, false), before);
    EXPECT_EQ(d.ItemAs<TLineItem>(1).Tag, 1);  // the layer stays in Tag
}

TEST_F(EditOpsTest, CommandsOnTheSelectionNeedASelection)
{
    fillOneOfEach();
    // -1 stands for no selection. The commands then return false and leave the items, the undo
    // list and the clipboard as they were.
    d.SelectedIndex = -1;
    EXPECT_FALSE(DeleteSelected(d));
    EXPECT_FALSE(CopySelected(d));
    EXPECT_EQ(d.ItemCount(), 5);
    EXPECT_EQ(d.Undo.Count(), 0);
    EXPECT_FALSE(TZpClipbrd().HasPasteableData());
}

TEST_F(EditOpsTest, DuplicateMovesTheCopyBy5OnTheSameLayer)
{
    fillOneOfEach();
    const UndoKind kinds[] = {ukImageInsert, ukLineInsert, ukShapeInsert, ukTextInsert, ukTextListInsert};
    for (int i = 0; i < 5; ++i) {
        d.SelectedIndex = i;
        ASSERT_TRUE(DuplicateSelected(d));
        // A copy is added at the end, so the copy of item i is item 5 + i: the line's is 6, the
        // shape's 7.
        const int copy = d.ItemCount() - 1;
        EXPECT_EQ(d.SelectedIndex, copy);
        EXPECT_EQ(d.Header(copy).Kind, d.Header(i).Kind);
        EXPECT_EQ(d.Header(copy).Layer, i);
        EXPECT_EQ(cornerOf(d.Item(copy)), cornerOf(d.Item(i)) + QPoint(5, 5));
        EXPECT_EQ(d.Undo.Record(i).Kind, kinds[i]);
        // An insertion needs no copy of the item to be undone; the snapshot is just the index to
        // remove.
        EXPECT_EQ(std::get<int32_t>(d.Undo.Snapshot(i)), copy);
        EXPECT_EQ(d.Undo.Record(i).Index, copy);
    }
    const auto& line = d.ItemAs<TLineItem>(6);
    // Both ends move: (30, 40) becomes (35, 45). Moving the start alone would turn and stretch the
    // line.
    EXPECT_EQ(line.EndPoint, QPoint(35, 45));
    // The shape keeps its pen style and has a prepared bitmap of its own.
    auto& shape = d.ItemAs<TShapeItem>(7);
    EXPECT_EQ(shape.PenStyle, psDash);
    EXPECT_EQ(shape.Image.width(), 8);
    EXPECT_EQ(shape.Image, d.ItemAs<TShapeItem>(2).Image);
    // Equal so far; painting one pixel of the copy must leave the source alone, which shows that
    // the two do not share their pixels.
    shape.Image.setPixel(0, 0, clBlack);
    EXPECT_NE(shape.Image, d.ItemAs<TShapeItem>(2).Image);
    EXPECT_EQ(UndoName(d.Undo.Record(2).Kind), QStringLiteral("図形の新規挿入"));
    // The image at the front is duplicated once more, as item 10. If the undo took the source at
    // index 0 instead, the description would differ.
    const std::string before = describe(d);
    d.SelectedIndex = 0;
    DuplicateSelected(d);
    d.Undo.UndoLast();  // removes the copy, not the item at the front
    EXPECT_EQ(describe(d), before);
    // The five insertions from the loop are still to undo, after which the five items from the
    // start remain.
    while (d.Undo.Count() > 0)
        d.Undo.UndoLast();
    EXPECT_EQ(d.ItemCount(), 5);
}

TEST_F(EditOpsTest, CopyLeavesOnlyTheItemFormatAndPastesLandBy5FromTheCopiedPosition)
{
    fillOneOfEach();
    const int kinds[] = {ikImage, ikLine, ikShape, ikText, ikTextList};
    // Pastes go to the end, two for each kind, so indexes 0 to 4 keep naming the items of the
    // start.
    for (int i : kinds) {
        d.SelectedIndex = i;
        ASSERT_TRUE(CopySelected(d));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // Nothing but the item's own format is offered, so another program finds no text or
        // picture to take.
        EXPECT_EQ(data->formats(), QStringList{ItemFormatName(i)});
        EXPECT_FALSE(data->hasText() || data->hasImage());

        // Pasted items go on the current layer, here 3 for every kind, not on the layer of the
        // item that was copied.
        d.CurrentLayer = 3;
        ASSERT_TRUE(Paste(d, {}));
        ASSERT_TRUE(Paste(d, {}));
        const int second = d.ItemCount() - 1;
        // The second paste lands on the first, not 5 further: the shift counts from the position
        // held in the clipboard. The image copied at (10, 20) arrives at (15, 25) both times.
        for (int pasted : {second - 1, second}) {
            EXPECT_EQ(d.Header(pasted).Kind, i);
            EXPECT_EQ(d.Header(pasted).Layer, 3);
            EXPECT_EQ(cornerOf(d.Item(pasted)), cornerOf(d.Item(i)) + QPoint(5, 5)) << "kind " << i;
        }
        EXPECT_EQ(d.SelectedIndex, second);
        EXPECT_EQ(std::get<int32_t>(d.Undo.Snapshot(d.Undo.Count() - 1)), second);
    }
    EXPECT_EQ(d.Undo.Record(d.Undo.Count() - 1).Kind, ukTextListInsert);
}

TEST_F(EditOpsTest, APastedLineKeepsItsDirectionAndLength)
{
    // The end lies left of the start, so its offset is (-43, 15). Putting the ends in order or
    // moving only one of them would show: (45, 15) and (2, 30) keep that offset.
    d.AppendItem(makeLine({40, 10}, {-3, 25}), 0);
    d.SelectedIndex = 0;
    CopySelected(d);
    ASSERT_TRUE(Paste(d, {}));
    const auto& pasted = d.ItemAs<TLineItem>(1);
    EXPECT_EQ(pasted.StartPoint, QPoint(45, 15));
    EXPECT_EQ(pasted.EndPoint, QPoint(2, 30));
    EXPECT_EQ(pasted.PenWidth, 2);
    EXPECT_EQ(pasted.PenColor, clGreen);
}

TEST_F(EditOpsTest, APastedShapeKeepsTheBitmapOfItsStream)
{
    d.AppendItem(makeShape(0, 0), 0);
    d.SelectedIndex = 0;
    CopySelected(d);
    ASSERT_TRUE(Paste(d, {}));
    EXPECT_EQ(d.ItemAs<TShapeItem>(1).Image, d.ItemAs<TShapeItem>(0).Image);
}

TEST_F(EditOpsTest, CutThenUndoRestoresIndexAndLayerAndTheClipboardKeepsTheCopy)
{
    fillOneOfEach();
    const std::string before = describe(d, false);
    d.SelectedIndex = 3;
    ASSERT_TRUE(CutSelected(d));
    EXPECT_EQ(d.ItemCount(), 4);
    // One undo brings the item back, as a cut leaves a single step for it: the deletion. The
    // clipboard is not touched by the undo, so the text can be pasted as well.
    d.Undo.UndoLast();
    EXPECT_EQ(describe(d, false), before);
    EXPECT_EQ(d.Header(3).Layer, 3);
    ASSERT_TRUE(TZpClipbrd().HasFormat(ItemFormatName(ikText)));
    // With the cut item restored there are five items again, so the pasted text is item 5.
    ASSERT_TRUE(Paste(d, {}));
    EXPECT_EQ(d.ItemAs<TTextItem>(5).Text, "abc");
}

TEST_F(EditOpsTest, AnItemPastedOnAHiddenLayerStaysThere)
{
    d.Layers.push_back(Layer{"hidden", false});
    d.AppendItem(makeText(0, 0), 0);
    d.SelectedIndex = 0;
    CopySelected(d);
    // The pushed layer is number 1, after the one a new document has. A paste neither looks for a
    // visible layer nor shows the hidden one.
    d.CurrentLayer = 1;
    ASSERT_TRUE(Paste(d, {}));
    EXPECT_EQ(d.Header(1).Layer, 1);
    EXPECT_FALSE(d.Layers[1].Visible);
}

TEST_F(EditOpsTest, APictureOfAnotherProgramBecomesAnImageAtTheOrigin)
{
    QImage image(7, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QGuiApplication::clipboard()->setImage(image);
    ASSERT_TRUE(TZpClipbrd().HasPasteableData());
    d.CurrentLayer = 0;
    // The settings give the draw style and the scan flag to a picture that comes from outside; an
    // item of our own brings its fields with it.
    ASSERT_TRUE(Paste(d, PasteSettings{dsEllipse, true}));
    const auto& pasted = d.ItemAs<TImageItem>(0);
    // A foreign picture has no position to shift from, so it is placed at (0, 0) without the 5, at
    // its size in pixels.
    EXPECT_EQ(QRect(pasted.Left, pasted.Top, pasted.Width, pasted.Height), QRect(0, 0, 7, 4));
    EXPECT_EQ(pasted.Picture.className(), "TBitmap");
    EXPECT_EQ(pasted.Picture.toBitmap().pixel(3, 2), rgb(10, 200, 30));
    EXPECT_EQ(pasted.DrawStyle, dsEllipse);
    EXPECT_TRUE(pasted.Scan);
    EXPECT_EQ(pasted.FormatCode, PictureFormat::Bitmap);
    EXPECT_EQ(d.SelectedIndex, 0);
    EXPECT_EQ(d.Undo.Record(0).Kind, ukImageInsert);
    d.Undo.UndoLast();
    EXPECT_EQ(d.ItemCount(), 0);
}

// Pictures of today's formats as other programs offer them: a PNG, an SVG (under its own
// name or Inkscape's), a file list whose first file is a picture. Each is converted as a
// file of its kind is: its see-through corner, its stated size at the label's resolution.
TEST_F(EditOpsTest, PicturesOfTodaysFormatsFromOtherPrograms)
{
    const QString clearPng = fixturePath(QStringLiteral("pictures/clear.png"));
    const QString png300 = fixturePath(QStringLiteral("pictures/opaque-300dpi.png"));
    QFile file(clearPng);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    // The size is stated in inches: at 192 pixels per inch, 1 in by 0.5 in must give 192 by 96.
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="0.5in">
        <rect width="100%" height="100%" fill="#0000ff"/></svg>)svg";
    // The cases also fix which format wins: a PNG over the HTML listed before it, and an SVG over
    // the PNG offered beside it, which gives a metafile instead of a bitmap.
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> formats;
        const char* className;
        QSize size;  // at 192 pixels per inch
        bool scan;
    } cases[] = {
        {"PNG", {{"text/html", "<img>"}, {"image/png", png}}, "TBitmap", {40, 30}, true},
        {"SVG", {{"image/svg+xml", svg}, {"image/png", png}}, "TMetafile", {192, 96}, false},
        {"Inkscape", {{"image/x-inkscape-svg", svg}}, "TMetafile", {192, 96}, false},
        {"file list", {{"text/uri-list", QUrl::fromLocalFile(png300).toEncoded() + "\r\n"}}, "TBitmap", {26, 19}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Not deleted here: `setMimeData` hands the object over to the clipboard, so each case
        // needs a new one.
        auto* data = new QMimeData;
        for (const auto& [format, bytes] : c.formats)
            data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_TRUE(TZpClipbrd().HasPasteableData());
        ASSERT_TRUE(Paste(d, PasteSettings{dsRect, false, 192}));
        const auto& pasted = d.ItemAs<TImageItem>(d.ItemCount() - 1);
        EXPECT_EQ(pasted.Picture.className(), c.className);
        EXPECT_EQ(QSize(pasted.Width, pasted.Height), c.size);
        // The settings ask for no scan, so the true of the PNG case comes from the picture itself,
        // from its see-through corner.
        EXPECT_EQ(pasted.Scan, c.scan);
        EXPECT_EQ(pasted.FormatCode, std::string_view(c.className) == "TMetafile" ? PictureFormat::EnhancedMetafile
                                                                               : PictureFormat::Bitmap);
        EXPECT_EQ(d.SelectedIndex, d.ItemCount() - 1);
    }

    // A file list of no picture offers nothing; a damaged picture adds nothing.
    auto* files = new QMimeData;
    // The first file decides: the picture in second place does not make this list pasteable.
    files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/label.vrx")), QUrl::fromLocalFile(clearPng)});
    QGuiApplication::clipboard()->setMimeData(files);
    EXPECT_FALSE(TZpClipbrd().HasPasteableData());
    auto* damaged = new QMimeData;
    // The format is offered but only the first 60 bytes are there, so the failure comes when the
    // picture is read. That must happen before an item is added.
    damaged->setData(QStringLiteral("image/png"), png.left(60));
    QGuiApplication::clipboard()->setMimeData(damaged);
    const int count = d.ItemCount();
    EXPECT_THROW(Paste(d, {}), PendraError);
    EXPECT_EQ(d.ItemCount(), count);
}

TEST_F(EditOpsTest, AnEmptyClipboardPastesNothing)
{
    EXPECT_FALSE(TZpClipbrd().HasPasteableData());
    EXPECT_FALSE(Paste(d, {}));
    // Text alone is not something the document can take, so the paste returns false as for an
    // empty clipboard, without an exception.
    auto* other = new QMimeData;
    other->setText(QStringLiteral("text of another program"));
    QGuiApplication::clipboard()->setMimeData(other);
    EXPECT_FALSE(TZpClipbrd().HasPasteableData());
    EXPECT_FALSE(Paste(d, {}));
    EXPECT_EQ(d.ItemCount(), 0);
    EXPECT_EQ(d.Undo.Count(), 0);
}

// Puts raw bytes under the item's own format name, past `CopySelected`, so that a paste meets
// blocks which the program would not write itself.
void putBlock(int kind, const QByteArray& block)
{
    TZpClipbrd().PutFormatData(ItemFormatName(kind), block.constData(), static_cast<std::size_t>(block.size()));
}

TEST_F(EditOpsTest, ABlockThatDoesNotDecodeAddsNothing)
{
    // A line's block is its stream followed by its two points, 16 bytes at the end, 8 for each
    // point. Cutting 16 leaves the stream whole without points, cutting 8 leaves only the start
    // point.
    const QByteArray good = ClipboardBlock(*makeLine({1, 2}, {3, 4}));
    struct Case {
        const char* name;
        QByteArray block;
    };
    const Case cases[] = {
        {"no signature", QByteArray("XPF0") + good.mid(4)},
        {"cut in the stream", good.left(20)},
        {"line without its points", good.left(good.size() - 16)},
        {"line with half its points", good.left(good.size() - 8)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        putBlock(ikLine, c.block);
        // The format is present, so this is no empty clipboard: a block that fails to decode
        // throws, where a missing format returns false.
        EXPECT_THROW(Paste(d, {}), PendraError) << c.name;
        EXPECT_EQ(d.ItemCount(), 0) << c.name;
        EXPECT_EQ(d.Undo.Count(), 0) << c.name;
    }
    // Written by hand, because `ClipboardBlock` can only give properties that an item really has.
    ByteWriter unknown;  // a property that a text does not have
    unknown.writeBytes(std::string_view("TPF0"));
    unknown.writeShortString("TTextItem");
    unknown.writeShortString("");
    unknown.writeShortString("NoSuch");
    unknown.writeUInt8(2);
    unknown.writeInt8(1);
    unknown.writeUInt8(0);
    unknown.writeUInt8(0);
    putBlock(ikText, unknown.bytes());
    try {
        Paste(d, {});
        ADD_FAILURE() << "an unknown property pasted";
    } catch (const PendraError& e) {
        EXPECT_FALSE(e.userMessage().isEmpty());
    }
    EXPECT_EQ(d.ItemCount(), 0);
}

TEST_F(EditOpsTest, ABlockLargerThanItsStreamIsReadUpToTheStreamsEnd)
{
    // The elements of an initializer list are const, so a unique_ptr could not be moved out of it.
    // The items are released into plain pointers, and `owned` takes each one back at the start of
    // its round.
    for (auto item : std::initializer_list<TLabelItem*>{makeText(3, 4).release(), makeLine({9, 8}, {7, 6}).release()}) {
        std::unique_ptr<TLabelItem> owned(item);
        LabelDocument target;
        QByteArray block = ClipboardBlock(*owned);
        block.append(QByteArray(64, '\xEE'));  // what the system may add after the data
        putBlock(owned->Kind(), block);
        ASSERT_TRUE(Paste(target, {}));
        // For the line the points must be read right behind the stream: taken from the end of the
        // block they would be filler bytes. Its start (9, 8) has to arrive at (14, 13), the text's
        // corner (3, 4) at (8, 9).
        EXPECT_EQ(cornerOf(target.Item(0)), cornerOf(*owned) + QPoint(5, 5));
    }
}

TEST_F(EditOpsTest, MetafilesOfAnotherProgramBecomeImages)
{
    struct Case {
        const char* format;
        const char* file;
    };
    // An enhanced metafile is known under two format names, a Windows one under a third; all must
    // give the same class of picture.
    for (const Case& c : {Case{"image/x-emf", "metafiles/shapes.emf"},
                          Case{"application/x-qt-windows-mime;value=\"Enhanced Metafile\"", "metafiles/shapes.emf"},
                          Case{"image/x-wmf", "metafiles/shapes.wmf"}}) {
        QFile file(fixturePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(c.format), file.readAll());
        QGuiApplication::clipboard()->setMimeData(data);
        LabelDocument target;
        ASSERT_TRUE(Paste(target, {})) << c.format;
        const auto& image = target.ItemAs<TImageItem>(0);
        EXPECT_EQ(image.Picture.className(), "TMetafile");
        EXPECT_GT(image.Width, 0);
        // The item takes the size that its picture states, so the drawing is not stretched when
        // pasted.
        EXPECT_EQ(QSize(image.Width, image.Height), QSize(image.Picture.width(), image.Picture.height()));
    }
}

TEST_F(EditOpsTest, AMetafileThatDoesNotReadAddsNothing)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/x-emf"), QByteArray("not a metafile"));
    QGuiApplication::clipboard()->setMimeData(data);
    // Only the format's name is looked at here, so the answer is true even for bytes that are no
    // metafile; the paste is what finds out, and it must leave no item and no undo step.
    EXPECT_TRUE(TZpClipbrd().HasPasteableData());
    EXPECT_THROW(Paste(d, {}), PendraError);
    EXPECT_EQ(d.ItemCount(), 0);
    EXPECT_EQ(d.Undo.Count(), 0);
}

}  // namespace
}  // namespace pendra::test
