/*
 * Checks the label file format in both directions, and the opening and saving of files on disk.
 * Hand-made byte strings fix the layout independently of the writer, while round trips through
 * WriteLabelFile and ReadLabelFile compare bytes and fields. A file runs from the last item index
 * and the label's kind and size through the items to the background and the layer names; many
 * tests count offsets in that order. Damaged input must end in a PendraError, and the tests check
 * its message or kind and what remains in the document.
 */
#include "document/label_file.h"

#include "document/label_limits.h"
#include "document/shape_image.h"
#include "document_samples.h"
#include "platform/error.h"
#include "raster/raster.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::bytesOf;
using pendra::test::shortString;

namespace {

// Lowest byte first, as in the file. The unsigned cast keeps the shift well defined for negative
// values such as the index -1.
std::string int32(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// A CD label of 120 and 15 mm holding one line on layer 1, solid white, two layers.
std::string lineLabel(int32_t layer = 1)
{
    // The first value is the index of the last item, so 0 means one item. The item starts with its
    // kind and layer and ends with pen style 3 and tag -5; after it come the fill, two colours and
    // the names. The first layer name starts at byte 60.
    return int32(0) + '\x01' + int32(120) + int32(120) + int32(15) + '\x01' + int32(layer) + int32(10) + int32(20) +
           int32(30) + int32(40) + int32(2) + int32(clBlue) + '\x03' + int32(-5) + '\x01' + int32(clWhite) +
           int32(clBlack) + "base\r\nsecond\r\n";
}

// Gives the user message of the failure, or an empty string when the read succeeds. Exceptions of
// other types are not caught and fail the test.
QString readError(const QByteArray& bytes)
{
    LabelDocument d;
    try {
        ReadLabelFile(bytes, d, 96);
    } catch (const PendraError& e) {
        return e.userMessage();
    }
    return {};
}

}  // namespace

TEST(LabelFile, ReadsEveryFieldOfAHandMadeFile)
{
    LabelDocument d;
    d.Undo.UndoChanged(true);
    ReadLabelFile(bytesOf(lineLabel()), d, 96);
    EXPECT_EQ(d.Kind, lkCD);
    EXPECT_EQ(d.LabelWidthMm, 120);
    EXPECT_EQ(d.InnerDiameterMm, 15);
    // Pixel sizes are not in the file; they follow from the millimetres at 96 pixels per inch,
    // rounded: 15 × 96 / 25.4 = 56.7 gives 57.
    EXPECT_EQ(d.LabelWidthPx, 454);
    EXPECT_EQ(d.LabelHeightPx, 454);
    EXPECT_EQ(d.InnerDiameterPx, 57);
    ASSERT_EQ(d.ItemCount(), 1);
    EXPECT_EQ(d.Header(0), (ItemHeader{ikLine, 1}));
    const auto& line = d.ItemAs<TLineItem>(0);
    EXPECT_EQ(line.StartPoint, QPoint(10, 20));
    EXPECT_EQ(line.EndPoint, QPoint(30, 40));
    EXPECT_EQ(line.PenWidth, 2);
    EXPECT_EQ(line.PenColor, clBlue);
    EXPECT_EQ(line.PenStyle, psDashDot);
    EXPECT_EQ(line.Tag, -5);
    EXPECT_EQ(d.BackFill, bfSolid);
    EXPECT_EQ(d.BackColor1, clWhite);
    EXPECT_EQ(d.Layers, (std::vector<Layer>{{"base", true}, {"second", true}}));
    EXPECT_FALSE(d.Modified());
    // Writing the document again must give the same bytes, so nothing in the file was dropped or
    // normalised.
    EXPECT_EQ(WriteLabelFile(d), bytesOf(lineLabel()));
}

TEST(LabelFile, LabelWithoutItemsWritesLastIndexMinusOne)
{
    LabelDocument d;
    const QByteArray bytes = WriteLabelFile(d);
    EXPECT_EQ(bytes, bytesOf(int32(-1) + '\x01' + int32(128) + int32(128) + int32(37) + '\x01' + int32(clWhite) +
                             int32(clWhite) + "\xCD\xDE\xB0\xBD\xDA\xB2\xD4\r\n"));
    LabelDocument back;
    // The document holds an item before the read, which shows that reading replaces the list
    // rather than adding to it.
    back.AppendItem(test::sampleLine(), 0);
    ReadLabelFile(bytes, back, 96);
    EXPECT_EQ(back.ItemCount(), 0);
    EXPECT_EQ(back.Layers, d.Layers);
}

TEST(LabelFile, TextRecordCarriesLengthsPlusOne)
{
    LabelDocument d;
    auto text = std::make_unique<TTextItem>();
    text->Text = "0123456789";
    text->FontName = "Arial";
    d.AppendItem(std::move(text), 0);
    const QByteArray bytes = WriteLabelFile(d);
    // 17 is 4 bytes of last index, 1 of label kind and 12 of sizes; 5 is 1 byte of kind and 4 of
    // layer. The offsets below count from here.
    const qsizetype record = 17 + 5;  // header fields, item kind and layer
    // Ten characters plus the length byte give 11. The text then fills bytes 32 to 42 of the
    // record, and one more byte separates it from the count of the font name at 44.
    EXPECT_EQ(bytes.mid(record + 28, 4), bytesOf(int32(11)));
    EXPECT_EQ(bytes.mid(record + 32, 11), bytesOf(shortString("0123456789")));
    EXPECT_EQ(bytes.mid(record + 44, 4), bytesOf(int32(6)));
    // 67 bytes of fixed fields, 11 of text and 6 of font name, then 9 for the fill and two
    // colours, and 9 for the base layer's name of 7 bytes with its line break.
    EXPECT_EQ(bytes.size(), record + 67 + 11 + 6 + 9 + 9);
}

// A string's length byte that claims more than its field holds gives the field's bytes.
TEST(LabelFile, TextLengthByteBeyondItsFieldTakesTheField)
{
    LabelDocument d;
    auto text = std::make_unique<TTextItem>();
    text->Text = "ab";
    text->FontName = "Arial";
    d.AppendItem(std::move(text), 0);
    QByteArray bytes = WriteLabelFile(d);
    const qsizetype lengthByte = 17 + 5 + 32;
    ASSERT_EQ(bytes[lengthByte], '\x02');
    // Claims 200 characters, while the count in front still says 3, that is two characters and the
    // length byte. The reader has to move on by the count, or the font name after it would be read
    // from the wrong place.
    bytes[lengthByte] = '\xC8';
    LabelDocument back;
    ReadLabelFile(bytes, back, 96);
    ASSERT_EQ(back.ItemCount(), 1);
    EXPECT_EQ(back.ItemAs<TTextItem>(0).Text, "ab");
    EXPECT_EQ(back.ItemAs<TTextItem>(0).FontName, "Arial");
}

TEST(LabelFile, FullDocumentRoundTripsByteForByte)
{
    auto d = test::sampleDocument(40);
    // The cast relies on the sample document having its image as the first item.
    auto& image = static_cast<TImageItem&>(d->Item(0));
    image.FormatCode = PictureFormat::Jpeg;
    const QByteArray bytes = WriteLabelFile(*d);
    LabelDocument back;
    ReadLabelFile(bytes, back, 96);
    // Equal bytes alone would miss a field that both the writer and the reader leave out, so the
    // items and label fields are compared as well.
    EXPECT_EQ(WriteLabelFile(back), bytes);

    ASSERT_EQ(back.ItemCount(), d->ItemCount());
    image.FormatCode = PictureFormat::Bitmap;  // not stored: an image read from a file is a bitmap
    for (int i = 0; i < d->ItemCount(); ++i) {
        EXPECT_EQ(back.Header(i), d->Header(i));
        EXPECT_TRUE(SameItem(back.Item(i), d->Item(i))) << back.Item(i).ClassName();
    }
    EXPECT_EQ(back.Layers, d->Layers);
    EXPECT_EQ(back.Kind, d->Kind);
    EXPECT_EQ(back.LabelHeightMm, d->LabelHeightMm);
    EXPECT_EQ(back.LabelHeightPx, d->LabelHeightPx);
    EXPECT_EQ(back.BackFill, d->BackFill);
    EXPECT_EQ(back.BackColor2, d->BackColor2);
}

TEST(LabelFile, ShapeLosesItsPenStyleAndIsPrepared)
{
    LabelDocument d;
    auto shape = test::sampleShape();
    // The record has no place for the pen style, so a read shape comes back solid whatever it had.
    // The picture is not stored either and must be drawn again on reading.
    shape->PenStyle = psDash;
    shape->Scan = false;
    shape->DrawType = dtFlood;
    d.AppendItem(std::move(shape), 0);
    LabelDocument back;
    ReadLabelFile(WriteLabelFile(d), back, 96);
    const auto& read = back.ItemAs<TShapeItem>(0);
    EXPECT_EQ(read.PenStyle, psSolid);
    EXPECT_EQ(read.Image.width(), 30);
    EXPECT_EQ(read.Image.height(), 16);
    // The middle of the 30 × 16 picture has the fill colour, so the picture was really drawn and
    // not just given its size.
    EXPECT_EQ(read.Image.pixel(15, 8), clRed);
}

TEST(LabelFile, LayersComeBackVisibleWithTheBaseLayerCurrent)
{
    auto d = test::sampleDocument(3);
    // Neither the visibility nor the current layer is stored. Both are set away from the values
    // expected after reading, as is the selection of the target.
    d->Layers[1].Visible = false;
    d->CurrentLayer = 2;
    LabelDocument back;
    back.SelectedIndex = 0;
    ReadLabelFile(WriteLabelFile(*d), back, 96);
    EXPECT_EQ(back.ItemCount(), d->ItemCount());  // items of a hidden layer are saved too
    EXPECT_EQ(back.Layers.size(), 3u);
    for (const Layer& l : back.Layers)
        EXPECT_TRUE(l.Visible);
    EXPECT_EQ(back.CurrentLayer, 0);
    EXPECT_EQ(back.SelectedIndex, -1);
}

TEST(LabelFile, LayerNamesEndAtAnyLineBreakOrNul)
{
    // A complete file up to the names: no items, a label of kind 0, fill 0 and two colours.
    const std::string head = int32(-1) + '\x00' + int32(50) + int32(30) + int32(0) + '\x00' + int32(0) + int32(0);
    struct Case {
        std::string names;
        std::vector<std::string> layers;
    };
    // A carriage return with a line feed counts as one break, and an empty line between two breaks
    // is a layer with an empty name. A break at the very end adds no layer. A NUL ends the whole
    // list, so the "c" behind it is dropped; the length 8 keeps that NUL in the string.
    const Case cases[] = {
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {std::string("a\r\nb\0c\r\n", 8), {"a", "b"}},
        {"", {std::string(kBaseLayerName)}},  // a file without names keeps one layer
    };
    for (const Case& c : cases) {
        LabelDocument d;
        ReadLabelFile(bytesOf(head + c.names), d, 96);
        std::vector<std::string> names;
        for (const Layer& l : d.Layers)
            names.push_back(l.Name);
        EXPECT_EQ(names, c.layers);
    }
}

TEST(LabelFile, ItemOnAMissingLayerGoesToTheBaseLayer)
{
    // lineLabel names two layers, so 2 is the first index out of range.
    for (int32_t layer : {2, -1, 1000000}) {
        LabelDocument d;
        ReadLabelFile(bytesOf(lineLabel(layer)), d, 96);
        EXPECT_EQ(d.Header(0).Layer, 0) << layer;
    }
    // Also when the read stops before the layer names: the indexes are checked against
    // the layers the document has.
    LabelDocument d;
    // 55 bytes hold the whole line item, which ends at byte 51, and the fill, but only 3 of the 4
    // bytes of the first colour. The item is therefore kept, and its layer 5 must be corrected
    // although the names are never reached.
    EXPECT_THROW(ReadLabelFile(bytesOf(lineLabel(5).substr(0, 55)), d, 96), PendraError);
    ASSERT_EQ(d.ItemCount(), 1);
    EXPECT_EQ(d.Header(0).Layer, 0);
}

TEST(LabelFile, BadFilesFailQuicklyWithAMessage)
{
    const std::string head = int32(0) + '\x01' + int32(120) + int32(120) + int32(15);
    // A text item up to the count of its string, which is the next value: kind, layer and 28 bytes
    // of fields.
    const std::string text = '\x03' + int32(0) + std::string(28, '\0');
    struct Case {
        std::string bytes;
        const char* message;
    };
    // Counts of 0, 300 and 257 miss the range 1 to 256, the last one for the font name after a
    // valid text of one letter. A last index of 2000000000 with two bytes of data must fail at the
    // end of the data. In the last case an image item carries a property that the reader does not
    // know, and the message has to name it.
    const Case cases[] = {
        {head + text + int32(0) + std::string(60, '\0'), "1～256"},
        {head + text + int32(300) + std::string(400, '\0'), "1～256"},
        {head + text + int32(2) + shortString("a") + '\0' + int32(257) + std::string(300, '\0'), "1～256"},
        {int32(2000000000) + '\x01' + int32(120) + int32(120) + int32(15) + '\x02' + "ab", "途中で終わっています"},
        {head + '\x07' + int32(0) + std::string(40, '\0'), "アイテムの種類 7"},
        {int32(-1) + '\x03' + std::string(20, '\0'), "ラベルの種類 3"},
        {head + '\x00' + int32(0) + "TPF0" + shortString("TImageItem") + shortString("") + shortString("Bogus") +
             "\x02\x01" + std::string(2, '\0'),
         "Bogus"},
    };
    for (const Case& c : cases) {
        const QString message = readError(bytesOf(c.bytes));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.message << " / " << message.toStdString();
    }
    // Huge shapes are refused rather than prepared: one alone, or many together.
    auto shape = [](int32_t side) {
        // The length 3 keeps the zero bytes of the literal. `side` is used for both width and
        // height, so the pixels grow with its square.
        return '\x02' + int32(0) + int32(0) + int32(0) + int32(0) + int32(side) + int32(side) + std::string(12, '\0') +
               std::string("\x01\x00\x00", 3) + int32(0);
    };
    EXPECT_TRUE(readError(bytesOf(head + shape(100000) + std::string(9, '\0'))).contains(QStringLiteral("大きすぎます")));
    // A single shape of 1000 × 1000 has a million pixels; 150 of them make 150 million, and it is
    // the sum that is refused here. The last index is 149, one less than the number of shapes.
    std::string many = int32(149) + '\x01' + int32(120) + int32(120) + int32(15);
    for (int i = 0; i < 150; ++i)
        many += shape(1000);
    EXPECT_TRUE(readError(bytesOf(many + std::string(9, '\0'))).contains(QStringLiteral("合計が大きすぎます")));
}

TEST(LabelFile, EveryTruncationOfASmallFileFails)
{
    LabelDocument d;
    d.AppendItem(test::sampleText(), 0);
    d.AppendItem(test::sampleShape(), 0);
    auto list = test::sampleTextList();
    // Keeps the file short, since the loop below reads it once for each possible length.
    list->Lines.resize(2);
    d.AppendItem(std::move(list), 0);
    d.AppendItem(test::sampleLine(), 0);
    d.AppendItem(test::sampleImage(), 0);
    const QByteArray bytes = WriteLabelFile(d);
    // The layer names are the end of the file: cutting into them is no error.
    const qsizetype namesAt = bytes.size() - static_cast<qsizetype>(kBaseLayerName.size()) - 2;
    // Stops before the length at which just the names are gone, because a file without names reads
    // without error and gets the base layer.
    for (qsizetype n = 0; n < namesAt; ++n)
        EXPECT_FALSE(readError(bytes.left(n)).isEmpty()) << n;
    EXPECT_TRUE(readError(bytes).isEmpty());
}

TEST(LabelFile, OpenDispatchesByTheExactExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto d = test::sampleDocument(2);
    const QString path = dir.filePath(QStringLiteral("label.vrx"));
    d->Undo.UndoChanged(true);
    SaveLabelFile(*d, path);
    EXPECT_FALSE(d->Modified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("label.vrx")});

    const QString capitals = dir.filePath(QStringLiteral("LABEL.VRX"));
    // Needs a file system that tells the two names apart, because QFile::copy does not overwrite
    // an existing file.
    ASSERT_TRUE(QFile::copy(path, capitals));
    LabelDocument target;
    target.AppendItem(test::sampleLine(), 0);
    EXPECT_EQ(OpenLabelFile(target, capitals, 96), OpenResult::Refused);
    EXPECT_EQ(target.ItemCount(), 1);  // unchanged
    EXPECT_EQ(OpenLabelFile(target, path, 96), OpenResult::Opened);
    EXPECT_EQ(target.ItemCount(), 10);

    QFile vrf(dir.filePath(QStringLiteral("old.vrf")));
    ASSERT_TRUE(vrf.open(QIODevice::WriteOnly));
    // Twenty zero bytes are a complete first-generation header with no shapes and no texts, so the
    // import succeeds and gives the fixed label of 460 pixels.
    vrf.write(QByteArray(20, '\0'));
    vrf.close();
    EXPECT_EQ(OpenLabelFile(target, vrf.fileName(), 96), OpenResult::Imported);
    EXPECT_EQ(target.LabelWidthPx, 460);

    // A file that cannot be read leaves the document as it was; one that fails part-way
    // leaves what was read, marked modified.
    target.AppendItem(test::sampleLine(), 0);
    // Returns the kind of the error from opening `file`; a file that opens without one is reported
    // as a failure here.
    auto openError = [&](const QString& file) {
        try {
            OpenLabelFile(target, file, 96);
        } catch (const PendraError& e) {
            return e.kind();
        }
        ADD_FAILURE() << file.toStdString();
        return ErrorKind::Other;
    };
    EXPECT_EQ(openError(dir.filePath(QStringLiteral("missing.vrx"))), ErrorKind::FileNotFound);
    EXPECT_EQ(target.ItemCount(), 1);
    EXPECT_FALSE(target.Modified());
    QFile cut(dir.filePath(QStringLiteral("cut.vrx")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The cut takes away the names and part of the background but leaves the items whole, so the
    // read fails only after all ten are in the list.
    cut.write(WriteLabelFile(*d).chopped(20));
    cut.close();
    EXPECT_EQ(openError(cut.fileName()), ErrorKind::DamagedLabel);
    // The earlier line is gone and the ten items of the damaged file are there, so the old content
    // is not restored after a failure part-way.
    EXPECT_EQ(target.ItemCount(), 10);
    EXPECT_TRUE(target.Modified());
}

TEST(LabelFile, FailedSaveLeavesTheDocumentModified)
{
    QTemporaryDir dir;
    LabelDocument d;
    d.Undo.UndoChanged(true);
    // The folder does not exist, so the save fails, and the modified mark must survive: only a
    // successful save may clear it.
    EXPECT_THROW(SaveLabelFile(d, dir.filePath(QStringLiteral("no/such/folder/x.vrx"))), PendraError);
    EXPECT_TRUE(d.Modified());
    auto text = std::make_unique<TTextItem>();
    // The length byte of a short string ends at 255.
    text->Text = std::string(300, 'z');  // no short string holds it
    d.AppendItem(std::move(text), 0);
    EXPECT_THROW(SaveLabelFile(d, dir.filePath(QStringLiteral("long.vrx"))), PendraError);
    // The text is refused before anything appears under the target name.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("long.vrx"))));
}
