// Layout files: the sheet and the placements with their labels written and read back, the
// bytes of the smallest records, and damaged files refused whole.
#include "document/layout_records.h"
#include "label_files.h"
#include "platform/bytes.h"
#include "platform/error.h"
#include "print_support.h"
#include "printing/layout_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// Returns the message of a refused file and an empty string for one that reads, so the tests
// recognise a refusal by a text that is not empty. Exceptions other than PendraError are not
// caught here and fail the test.
QString readError(const QByteArray& bytes)
{
    try {
        ReadLayoutFile(bytes, 96);
    } catch (const PendraError& e) {
        return e.userMessage();
    }
    return {};
}

int32_t int32At(const QByteArray& b, int at)
{
    ByteReader in(b);
    in.skip(static_cast<std::size_t>(at), "test");
    return in.readInt32("test");
}

class LayoutFileTest : public ::testing::Test {
protected:
    // One placement with one line, then one with a line and a shape, on B4 landscape.
    QByteArray twoPlacements()
    {
        auto first = test::makeLabel({lkCD, 120, 120, 37, bfSolid, clRed});
        test::addLine(*first, {10, 20}, {30, 40}, clBlue, 2);
        auto second = test::makeLabel({lkEllipse, 50, 30, 5, bfNone, clWhite});
        test::addLine(*second, {1, 2}, {3, 4}, clGreen, 1);
        test::addShape(*second, {5, 6, 70, 40}, clYellow);
        test::Placements boxes;
        boxes.push_back(test::placement(dir, *first, 10, 20));
        boxes.push_back(test::placement(dir, *second, 150, 90));
        return WriteLayoutFile(pkB4, pwHorz, {364, 257}, boxes);
    }
    QTemporaryDir dir;
};

TEST_F(LayoutFileTest, PlacementsReadBackWithTheirItemsAndTheStoredSheet)
{
    const Layout layout = ReadLayoutFile(twoPlacements(), 96);
    EXPECT_EQ(layout.PaperKind, pkB4);
    EXPECT_EQ(layout.PaperWay, pwHorz);
    EXPECT_EQ(layout.Sheet, (SheetSize{364, 257}));
    ASSERT_EQ(layout.Placements.size(), 2u);
    const TPendraBox& first = *layout.Placements[0];
    EXPECT_EQ(first.Label().Kind, lkCD);
    EXPECT_EQ(first.TrueLeft, 10);
    EXPECT_EQ(first.TrueTop, 20);
    // At 96 pixels per inch 10 mm are 10 × 96 / 25.4 = 37.8 pixels, stored as 38, and 20 mm are
    // 75.6, stored as 76: positions are rounded, not cut off. The width below follows suit, 120 mm
    // being 453.5 pixels and giving 454.
    EXPECT_EQ(first.Left, 38);
    EXPECT_EQ(first.Top, 76);
    EXPECT_EQ(first.TrueSize(), 37);
    EXPECT_EQ(first.Width(), 454);
    EXPECT_EQ(first.Label().BackFill, bfSolid);
    EXPECT_EQ(first.Label().BackColor1, clRed);
    ASSERT_EQ(first.Label().ItemCount(), 1);
    // The cast relies on item 0 being the line that twoPlacements() added; the count is asserted
    // first so that the item exists.
    EXPECT_EQ(static_cast<const TLineItem&>(first.Label().Item(0)).EndPoint, QPoint(30, 40));
    EXPECT_TRUE(first.Printable());
    // The bitmap is rendered: the red background.
    EXPECT_EQ(first.bitmap().pixel(227, 20), test::rgb(clRed));
    const TPendraBox& second = *layout.Placements[1];
    EXPECT_EQ(second.Label().Kind, lkEllipse);
    EXPECT_EQ(second.TrueLeft, 150);
    EXPECT_EQ(second.TrueWidth(), 50);
    EXPECT_EQ(second.TrueHeight(), 30);
    ASSERT_EQ(second.Label().ItemCount(), 2);
    EXPECT_EQ(second.Label().Item(1).Kind(), ikShape);
    EXPECT_EQ(static_cast<const TShapeItem&>(second.Label().Item(1)).Width, 70);
    // Written again, the same bytes.
    EXPECT_EQ(WriteLayoutFile(layout.PaperKind, layout.PaperWay, layout.Sheet, layout.Placements), twoPlacements());
}

TEST_F(LayoutFileTest, EmptyLayoutAndUnloadedPlacementBytes)
{
    test::Placements none;
    const QByteArray empty = WriteLayoutFile(pkA4, pwVert, {210, 297}, none);
    EXPECT_EQ(empty.size(), kLayoutHeaderSize);
    EXPECT_EQ(empty.left(2), QByteArray("\x01\x01", 2));
    // The header stores the index of the last placement, not the count, so an empty layout has -1
    // here. Offset 10 follows two single bytes and the sheet's width and height of 4 bytes each.
    EXPECT_EQ(int32At(empty, 10), -1);
    EXPECT_TRUE(ReadLayoutFile(empty, 96).Placements.empty());

    test::Placements added;
    added.push_back(std::make_unique<TPendraBox>());
    added.back()->SizeLabel(40, 30);
    added.back()->MoveTo(5, 6);
    const QByteArray bytes = WriteLayoutFile(pkA4, pwVert, {210, 297}, added);
    // Last item index −1, rectangle, 40 × 30 × 37, at 5, 6, PntFlg 0, no fill, colours 0.
    EXPECT_EQ(bytes.size(), 14 + 4 + 1 + 5 * 4 + 1 + 9);
    // The record begins right after the 14 bytes of the header: last item index at 14, label kind
    // at 18, width at 19, height at 23, inner diameter at 27, left at 31, top at 35 and PntFlg at
    // 39.
    EXPECT_EQ(int32At(bytes, 14), -1);
    EXPECT_EQ(int32At(bytes, 19), 40);
    EXPECT_EQ(int32At(bytes, 27), 37);
    EXPECT_EQ(int32At(bytes, 31), 5);
    EXPECT_EQ(bytes.at(39), '\0');
    const Layout layout = ReadLayoutFile(bytes, 96);
    ASSERT_EQ(layout.Placements.size(), 1u);
    EXPECT_FALSE(layout.Placements[0]->PntFlg);
    EXPECT_FALSE(layout.Placements[0]->Printable());
    EXPECT_EQ(layout.Placements[0]->TrueTop, 6);
}

TEST_F(LayoutFileTest, ATruncatedFileIsRefusedAtEveryLength)
{
    const QByteArray bytes = twoPlacements();
    // The loop stops one byte short of the full length, which does read, and starts at 0, so an
    // empty file has to be refused too.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(readError(bytes.left(n)).isEmpty()) << n << " of " << bytes.size();
}

TEST_F(LayoutFileTest, MeaninglessOrAbsurdValuesAreRefused)
{
    const QByteArray good = twoPlacements();
    // Works on a copy, so each case has one wrong value in an otherwise good file. As many bytes
    // are replaced as are given, which keeps the later offsets in place.
    auto patched = [&](int at, const QByteArray& value) { return QByteArray(good).replace(at, value.size(), value); };
    // Read low byte first this is 2147483647, the largest int32. Taken as a last index, it stands
    // for a count one higher than an int32 can hold.
    const QByteArray huge("\xff\xff\xff\x7f", 4);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Offsets 0 to 10 are fields of the header; 14, 18 and 19 are the last item index, kind and
    // width of the first placement.
    for (const Case& c : {Case{"paper kind 6", patched(0, "\x06")}, {"orientation 2", patched(1, "\x02")},
                          {"sheet too wide", patched(2, huge)}, {"placement count", patched(10, huge)},
                          {"item count", patched(14, huge)}, {"label kind 3", patched(18, "\x03")},
                          {"label too wide", patched(19, huge)}, {"label width -1", patched(19, QByteArray(4, '\xff'))}})
        EXPECT_FALSE(readError(c.bytes).isEmpty()) << c.what;
}

TEST_F(LayoutFileTest, ARefusedSizeIsCalledWhatIsWrongWithIt)
{
    const QByteArray good = twoPlacements();
    auto patched = [&](int at, int32_t value) {
        return QByteArray(good).replace(at, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        QString says;
    };
    // Where a message gives sizes, it must show the patched value beside the untouched one, as in
    // 0 × 257 from the 364 × 257 sheet. A file that reads gives an empty string, which contains
    // none of these texts, so that fails as well.
    for (const Case& c : {Case{"sheet 0 mm wide", patched(2, 0), QStringLiteral("0 × 257 mm の用紙は幅か高さが 0 mm 以下です。")},
                          {"sheet -5 mm high", patched(6, -5), QStringLiteral("364 × -5 mm の用紙は幅か高さが 0 mm 以下です。")},
                          {"sheet 100 m wide", patched(2, 100000), QStringLiteral("大きすぎて表示できません")},
                          {"hole -5 mm", patched(27, -5), QStringLiteral("ラベルの内径 -5 mm は負の値です。")},
                          {"label -1 mm wide", patched(19, -1), QStringLiteral("-1 × 120 mm のラベルは幅か高さが 0 mm 以下です。")},
                          {"label 100 m wide", patched(19, 100000), QStringLiteral("大きすぎて表示できません")}})
        EXPECT_TRUE(readError(c.bytes).contains(c.says)) << c.what << ": " << readError(c.bytes).toStdString();
}

TEST_F(LayoutFileTest, LabelsOfMorePixelsTogetherThanEightOfTheLargestAreRefused)
{
    // Nine placements of 1 m square at 96 pixels per inch, each just under the largest label.
    test::Placements boxes;
    for (int i = 0; i < 9; ++i) {
        boxes.push_back(std::make_unique<TPendraBox>());
        // 1080 × 96 / 25.4 is about 4082 pixels a side, or 16.7 million a label. Eight make 133
        // million and are read; nine make 150 million and are refused.
        boxes.back()->SizeLabel(1080, 1080);
    }
    // All nine are written before resize() destroys the ninth. Writing them succeeds; the total is
    // refused on reading.
    const QByteArray bytes = WriteLayoutFile(pkA4, pwVert, {210, 297}, boxes);
    boxes.resize(8);
    EXPECT_EQ(ReadLayoutFile(WriteLayoutFile(pkA4, pwVert, {210, 297}, boxes), 96).Placements.size(), 8u);
    EXPECT_FALSE(readError(bytes).isEmpty());
}

TEST_F(LayoutFileTest, OpeningNeedsTheLayoutExtensionExactly)
{
    const QString upper = dir.filePath(QStringLiteral("layout.VPF"));
    QFile f(upper);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is a good layout, so the name's extension alone can be the reason for the
    // refusal.
    f.write(twoPlacements());
    f.close();
    try {
        OpenLayoutFile(upper, 96);
        ADD_FAILURE() << "opened";
    } catch (const PendraError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("このﾌｧｲﾙは印刷設定ﾌｧｲﾙではありません。"));
    }
    const QString path = dir.filePath(QStringLiteral("layout.vpf"));
    SaveLayoutFile(path, pkA4, pwVert, {210, 297}, test::Placements{});
    EXPECT_TRUE(OpenLayoutFile(path, 96).Placements.empty());
}

}  // namespace
}  // namespace pendra
