// Vertical writing in the text editor, checked on what it shows and on where the caret
// stands: columns run downward and follow each other to the left, full-width characters
// stand upright in their vertical forms, half-width ones are turned.
#include "ext_memo_support.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace pendra {
namespace {

using namespace test;

class VerticalMemo : public ShownMemo {
public:
    void SetUp() override
    {
        ShownMemo::SetUp();
        memo.setWordWrap(false);
        memo.setVertical(true);
    }
    // The ink of one character, cut out of what the editor shows.
    QImage inkOf(const QImage& image, int position)
    {
        const QRect box = inkBox(image, memo.characterRect(position));
        return image.copy(box);
    }
};

TEST_F(VerticalMemo, ACharacterFollowsTheOneBeforeDownTheColumn)
{
    memo.setText(QStringLiteral(u"縦書き"));
    const QImage image = shot();
    const QRect first = memo.characterRect(0);
    for (int i = 0; i < 3; ++i) {
        const QRect cell = memo.characterRect(i);
        EXPECT_EQ(cell.left(), first.left());
        EXPECT_EQ(cell.width(), first.width());
        EXPECT_EQ(cell.top(), first.top() + i * cell.height()) << i;
        const QRect ink = inkBox(image, cell);
        EXPECT_GE(ink.height(), 10) << i;
        EXPECT_TRUE(cell.contains(ink)) << i;
    }
    // The first column stands at the right edge.
    EXPECT_GE(first.right(), memo.viewport()->width() - 3);
    EXPECT_TRUE(inkBox(image, QRect(0, 0, first.left(), image.height())).isEmpty());
}

TEST_F(VerticalMemo, ANewLineStartsTheNextColumnToTheLeft)
{
    memo.setText(QStringLiteral(u"縦書き\r\n二行"));
    const QRect first = memo.characterRect(0), second = memo.characterRect(4);
    EXPECT_EQ(second.top(), first.top());
    EXPECT_EQ(second.right() + 1, first.left());
    const QImage image = shot();
    EXPECT_FALSE(inkBox(image, second).isEmpty());
    EXPECT_FALSE(inkBox(image, memo.characterRect(5)).isEmpty());
}

TEST_F(VerticalMemo, LongVowelMarkAndBracketTakeTheirVerticalForms)
{
    memo.setText(QStringLiteral(u"ー（"));
    const QImage vertical = shot();
    const QImage bar = inkOf(vertical, 0), bracket = inkOf(vertical, 1);
    memo.setVertical(false);
    const QImage horizontal = shot();
    const QImage flatBar = inkOf(horizontal, 0), flatBracket = inkOf(horizontal, 1);
    // The bar lies across a row but stands along a column; the bracket the other way round.
    EXPECT_GT(flatBar.width(), 3 * flatBar.height());
    EXPECT_GT(bar.height(), 3 * bar.width());
    EXPECT_GT(flatBracket.height(), 2 * flatBracket.width());
    EXPECT_GT(bracket.width(), 2 * bracket.height());
    // The vertical bracket opens downward: its ends lie below its middle.
    const int middle = bracket.width() / 2;
    auto firstInkRow = [&](int x) {
        for (int y = 0; y < bracket.height(); ++y)
            if (isInk(bracket.pixel(x, y)))
                return y;
        return bracket.height();
    };
    EXPECT_LT(firstInkRow(middle), firstInkRow(0));
    EXPECT_LT(firstInkRow(middle), firstInkRow(bracket.width() - 1));
}

// A vertical-variant name, as labels made elsewhere carry it, shows its face: the same
// Mincho glyphs in their vertical forms as the plain name, not a fall-back face.
TEST_F(VerticalMemo, AVerticalVariantNameShowsItsFace)
{
    memo.setText(QStringLiteral(u"ー（明朝"));
    memo.setFontName(QStringLiteral("IPAMincho"));
    const QImage plain = shot();
    memo.setFontName(QStringLiteral("@IPAMincho"));
    EXPECT_EQ(memo.textFont().family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(shot(), plain);
    memo.setFontName(QStringLiteral(u"ＭＳ ゴシック"));
    EXPECT_NE(shot(), plain);
}

// Runs of ink along one row or one column of an image.
int inkRuns(const QImage& image, QPoint from, QPoint step)
{
    int runs = 0;
    bool inside = false;
    for (QPoint p = from; image.rect().contains(p); p += step) {
        const bool ink = isInk(image.pixel(p));
        runs += ink && !inside;
        inside = ink;
    }
    return runs;
}

TEST_F(VerticalMemo, AHalfWidthLetterIsTurnedClockwise)
{
    memo.setText(QStringLiteral("A"));
    const QImage turned = inkOf(shot(), 0);
    memo.setVertical(false);
    const QImage upright = inkOf(shot(), 0);
    // Upright, the apex is on top and the legs below; turned clockwise, the apex points
    // right and the legs left.
    ASSERT_GT(upright.height(), upright.width());
    EXPECT_EQ(inkRuns(upright, {0, 0}, {1, 0}), 1);
    EXPECT_EQ(inkRuns(upright, {0, upright.height() - 1}, {1, 0}), 2);
    EXPECT_GT(turned.width(), turned.height());
    EXPECT_EQ(inkRuns(turned, {turned.width() - 1, 0}, {0, 1}), 1);
    EXPECT_EQ(inkRuns(turned, {0, 0}, {0, 1}), 2);
}

TEST_F(VerticalMemo, TheCaretLiesAcrossTheColumnAndMovesAsInVerticalText)
{
    memo.setText(QStringLiteral(u"縦書き\r\n二行目"));
    memo.setSelStart(0);
    const QRect start = memo.caretRect(), cell = memo.characterRect(0);
    EXPECT_EQ(start.left(), cell.left());
    EXPECT_EQ(start.width(), cell.width());
    EXPECT_EQ(start.top(), cell.top());
    EXPECT_EQ(start.height(), 1);
    // The caret shows as a bar in the text's colour.
    QTest::keyClick(&memo, Qt::Key_Down);
    const QRect below = memo.caretRect();
    EXPECT_EQ(memo.caretPosition(), 1);
    EXPECT_EQ(below.left(), start.left());
    EXPECT_EQ(below.top(), memo.characterRect(1).top());
    const QImage image = memo.viewport()->grab().toImage();
    EXPECT_EQ(countColor(image, below, memo.palette().color(QPalette::Text).rgb()), below.width());
    QTest::keyClick(&memo, Qt::Key_Left);
    EXPECT_EQ(memo.caretPosition(), 5);
    EXPECT_EQ(memo.caretRect().top(), below.top());
    EXPECT_LT(memo.caretRect().right(), below.left());
    QTest::keyClick(&memo, Qt::Key_End);
    EXPECT_EQ(memo.caretPosition(), 7);
    QTest::keyClick(&memo, Qt::Key_Right);
    EXPECT_EQ(memo.caretPosition(), 3);
    QTest::keyClick(&memo, Qt::Key_Up);
    EXPECT_EQ(memo.caretPosition(), 2);
    // A click in a column puts the caret before the character clicked in its upper half.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, memo.characterRect(5).center() - QPoint(0, 4));
    EXPECT_EQ(memo.caretPosition(), 5);
}

TEST_F(VerticalMemo, TheSelectionIsDrawnInTheColumn)
{
    memo.setText(QStringLiteral(u"縦書き"));
    memo.setSelStart(1);
    memo.setSelLength(1);
    const QImage image = shot();
    const QRect cell = memo.characterRect(1);
    const QRgb highlight = memo.palette().color(QPalette::Highlight).rgb();
    EXPECT_GT(countColor(image, cell, highlight), cell.width() * cell.height() / 3);
    EXPECT_EQ(countColor(image, memo.characterRect(0), highlight), 0);
    EXPECT_EQ(countColor(image, memo.characterRect(2), highlight), 0);
}

TEST_F(VerticalMemo, WordWrapBreaksColumnsAtTheBottom)
{
    memo.setWordWrap(true);
    memo.setText(QString(30, QChar(u'あ')));
    ASSERT_GT(memo.layout().lineCount(), 1);
    const int perColumn = memo.layout().lineStart(1);
    EXPECT_EQ(memo.layout().lineStart(2), 2 * perColumn);
    EXPECT_LE(memo.characterRect(perColumn - 1).bottom(), memo.formattingRect().bottom());
    EXPECT_LT(memo.characterRect(perColumn).right(), memo.characterRect(0).left());
}

TEST_F(VerticalMemo, TheColumnsScrollToTheCaret)
{
    memo.setScrollBars(ssBoth);
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QString(30, QChar(u'あ' + i)));
    memo.setLines(lines);
    QScrollBar* columns = memo.horizontalScrollBar();
    // The first column stands at the right: the view starts at the right end.
    EXPECT_EQ(columns->value(), columns->maximum());
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(memo.formattingRect().contains(memo.caretRect()));
    EXPECT_EQ(columns->value(), 0);
    EXPECT_GT(memo.verticalScrollBar()->value(), 0);
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(memo.formattingRect().contains(memo.caretRect()));
    EXPECT_EQ(columns->value(), columns->maximum());
    // The wheel turned downward reads on: to the columns on the left.
    const QPoint centre = memo.viewport()->rect().center();
    QWheelEvent wheel(centre, memo.viewport()->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo.viewport(), &wheel);
    EXPECT_LT(columns->value(), columns->maximum());
    EXPECT_EQ(memo.verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace pendra
