// The text editor's marks for characters that show nothing: none drawn while disabled,
// each in its own place and colour when enabled, reversed, skipped where selected, left out
// of vertical writing, and moved with their characters as text is typed before them.
#include "ext_memo_support.h"

namespace pendra {
namespace {

using namespace test;

// "a", tab, "b", space, "c", full-width space, "d", control character 0x01, "e", line end,
// "f", end of text.
const QString kText = QStringLiteral(u"a\tb c\u3000d\u0001e\r\nf");
constexpr int kTab = 1, kSpace = 3, kFullSpace = 5, kControl = 7, kLineEnd = 9, kEnd = 11;

class MarkedMemo : public ShownMemo {
public:
    void SetUp() override
    {
        ShownMemo::SetUp();
        memo.setWordWrap(false);
        memo.setText(kText);
        memo.setSelStart(0);
    }
    struct Mark {
        TEditMark* mark;
        int position;
        QRgb color;
    };
    std::vector<Mark> marks()
    {
        TEditMarks& m = *memo.editMarks();
        return {{m.tab(), kTab, qRgb(255, 0, 0)},        {m.sSp(), kSpace, qRgb(0, 160, 0)},
                {m.dSp(), kFullSpace, qRgb(0, 0, 255)},  {m.ctrl(), kControl, qRgb(255, 0, 255)},
                {m.crLf(), kLineEnd, qRgb(0, 160, 160)}, {m.eot(), kEnd, qRgb(160, 160, 0)}};
    }
    // Where a mark may draw: its character's cell, or a full-width cell at a line's end.
    QRect cellOf(int position)
    {
        const QRect cell = memo.characterRect(position);
        return cell.width() > 0 ? cell : QRect(cell.topLeft(), QSize(16, cell.height()));
    }
    int nonBackground(const QImage& image, const QRect& area)
    {
        return area.width() * area.height() - countColor(image, area, qRgb(255, 255, 255));
    }
};

TEST_F(MarkedMemo, DisabledMarksDrawNothing)
{
    const QImage image = shot();
    for (const Mark& m : marks())
        EXPECT_EQ(nonBackground(image, cellOf(m.position)), 0) << m.position;
}

TEST_F(MarkedMemo, EachMarkInItsPlaceAndColour)
{
    for (const Mark& m : marks()) {
        m.mark->setEnabled(true);
        m.mark->setColor(fromQColor(QColor(m.color)));
    }
    const QImage image = shot();
    for (const Mark& m : marks()) {
        const QRect cell = cellOf(m.position);
        EXPECT_GT(countTinted(image, cell, m.color), 2) << m.position;
        EXPECT_EQ(countTinted(image, cell, m.color), countTinted(image, image.rect(), m.color)) << m.position;
    }
    // Reversed: the mark's colour is the ground of the mark and the mark is in the control's colour.
    TEditMark& tab = *memo.editMarks()->tab();
    const int drawn = countTinted(image, cellOf(kTab), qRgb(255, 0, 0));
    tab.setReversed(true);
    const QImage reversed = shot();
    EXPECT_GT(countColor(reversed, cellOf(kTab), qRgb(255, 0, 0)), 3 * drawn);
    EXPECT_GT(countNear(reversed, cellOf(kTab), qRgb(255, 255, 255), 200), 0);
}

TEST_F(MarkedMemo, SelectedCharactersAndVerticalWritingShowNoMarks)
{
    // What the editor shows with every mark enabled and with none.
    auto withAndWithout = [&] {
        for (const Mark& m : marks()) {
            m.mark->setEnabled(true);
            m.mark->setColor(fromQColor(QColor(m.color)));
        }
        const QImage marked = shot();
        for (const Mark& m : marks())
            m.mark->setEnabled(false);
        return std::pair{marked, shot()};
    };
    memo.SelectAll();
    const auto [selected, plainSelected] = withAndWithout();
    EXPECT_EQ(selected, plainSelected);

    // A selection ending before the end of the text leaves the end mark and the marks after it.
    memo.setSelStart(0);
    memo.setSelLength(2);
    const auto [part, plainPart] = withAndWithout();
    EXPECT_EQ(part.copy(cellOf(kTab)), plainPart.copy(cellOf(kTab)));
    EXPECT_GT(countTinted(part, cellOf(kEnd), qRgb(160, 160, 0)), 0);
    EXPECT_GT(countTinted(part, cellOf(kSpace), qRgb(0, 160, 0)), 0);

    memo.setSelLength(0);
    memo.setVertical(true);
    const auto [vertical, plainVertical] = withAndWithout();
    EXPECT_EQ(vertical, plainVertical);
}

TEST_F(MarkedMemo, TypingMovesTheMarksItShifts)
{
    memo.setText(QStringLiteral("a\t\t b"));
    memo.editMarks()->tab()->setEnabled(true);
    memo.editMarks()->tab()->setColor(clRed);
    memo.editMarks()->sSp()->setEnabled(true);
    memo.editMarks()->sSp()->setColor(clBlue);
    memo.setSelStart(1);
    const QImage before = shot();
    const QRect oldSpace = cellOf(3);
    ASSERT_GT(countColor(before, oldSpace, qRgb(0, 0, 255)), 0);
    // Typed before the tabs, the characters push the second tab and the space to the next stops.
    typeText(&memo, QStringLiteral("xxxxxxx"));
    const QImage after = shot();
    const QRect newSpace = cellOf(10);
    EXPECT_NE(newSpace.left(), oldSpace.left());
    EXPECT_GT(countColor(after, newSpace, qRgb(0, 0, 255)), 0);
    EXPECT_EQ(countColor(after, after.rect(), qRgb(0, 0, 255)), countColor(after, newSpace, qRgb(0, 0, 255)));
    int red = 0;
    for (int position : {8, 9})
        red += countColor(after, cellOf(position), qRgb(255, 0, 0));
    EXPECT_EQ(countColor(after, after.rect(), qRgb(255, 0, 0)), red);
}

}  // namespace
}  // namespace pendra
