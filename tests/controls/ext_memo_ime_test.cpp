// The input method's composition in the text editor: drawn in the colours and styles of
// its four states, in rows and in columns; committed text joins the text and its undo
// history; the candidate window is placed at the composition's caret.
#include "ext_memo_support.h"

#include <QInputMethodEvent>
#include <QTextCharFormat>

namespace pendra {
namespace {

using namespace test;

QTextCharFormat underlined()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    return format;
}

QTextCharFormat highlighted(bool underline)
{
    QTextCharFormat format = underline ? underlined() : QTextCharFormat();
    format.setBackground(Qt::darkBlue);
    format.setForeground(Qt::white);
    return format;
}

// A composition of two clauses of two characters, the second highlighted. While keys are
// typed the caret stands at the end and every clause is underlined; while the clauses are
// converted, as fcitx5 with mozc sends it, the highlighted clause is not underlined and the
// caret stands at the start, or, as other input methods send it, the caret is hidden.
enum class Stage { Typing, Converting, ConvertingWithoutCaret };
QInputMethodEvent composition(Stage stage)
{
    const bool typing = stage == Stage::Typing;
    QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::TextFormat, 0, 2, underlined()},
        {QInputMethodEvent::TextFormat, 2, 2, highlighted(stage != Stage::Converting)},
        {QInputMethodEvent::Cursor, typing ? 4 : 0, stage == Stage::ConvertingWithoutCaret ? 0 : 1, {}},
    };
    return QInputMethodEvent(QStringLiteral(u"へんかん"), attributes);
}

class ComposingMemo : public ShownMemo {
public:
    void SetUp() override
    {
        ShownMemo::SetUp();
        const Color backgrounds[] = {rgb(255, 255, 0), rgb(0, 255, 255), rgb(255, 0, 255), rgb(0, 255, 0)};
        const Color texts[] = {rgb(200, 0, 0), rgb(0, 0, 200), rgb(0, 100, 0), rgb(90, 0, 90)};
        for (int state = 0; state < 4; ++state) {
            TImeColor& entry = entryOf(static_cast<ImeClauseState>(state));
            entry.setBackground(backgrounds[state]);
            entry.setText(texts[state]);
        }
        memo.imeColors()->untransfered()->setStyle({fsUnderline});
        memo.imeColors()->transfered()->setStyle({fsStrikeOut});
        memo.setText(QStringLiteral(u"前後"));
        memo.setSelStart(1);
    }
    TImeColor& entryOf(ImeClauseState state)
    {
        TImeColors& colors = *memo.imeColors();
        TImeColor* entries[] = {colors.untransfered(), colors.watchingTransfered(), colors.transfered(),
                                colors.watchingUntransfered()};
        return *entries[state];
    }
    QRect start_;
    // Sends an event of the input method, noting where the composition will start: in the
    // place of the character after the caret.
    void send(QInputMethodEvent&& event) { send(event); }
    void send(QInputMethodEvent& event)
    {
        if (memo.layout().preeditPosition() < 0)
            start_ = memo.characterRect(memo.caretPosition());
        QApplication::sendEvent(&memo, &event);
    }
    // The cell of the composition's character `index`.
    QRect cellOf(int index) const
    {
        const QRect start = start_;
        return memo.vertical()
                   ? QRect(start.left(), start.top() + index * start.height(), start.width(), start.height())
                   : QRect(start.left() + index * start.width(), start.top(), start.width(), start.height());
    }
    void expectPainted(const QImage& image, int index, ImeClauseState state)
    {
        const TImeColor& entry = entryOf(state);
        const QRect cell = cellOf(index);
        EXPECT_GT(countColor(image, cell, toQColor(entry.background()).rgb()), cell.width() * cell.height() / 3)
            << index << " in state " << state;
        EXPECT_GT(countNear(image, cell, toQColor(entry.text()).rgb()), 5) << index << " in state " << state;
    }
    // The rows of a cell that are painted across in the text colour of a state.
    std::vector<int> ruledRows(const QImage& image, int index, ImeClauseState state)
    {
        std::vector<int> rows;
        const QRect cell = cellOf(index);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (countColor(image, QRect(cell.left(), y, cell.width(), 1), toQColor(entryOf(state).text()).rgb()) ==
                cell.width())
                rows.push_back(y - cell.top());
        return rows;
    }
};

TEST_F(ComposingMemo, EachStatePaintsInItsColours)
{
    send(composition(Stage::Typing));
    const QImage typed = shot();
    expectPainted(typed, 0, imeUntransfered);
    expectPainted(typed, 1, imeUntransfered);
    expectPainted(typed, 2, imeWatchingUntransfered);
    expectPainted(typed, 3, imeWatchingUntransfered);
    // The text after the caret moves on past the composition; the text is unchanged.
    EXPECT_FALSE(inkBox(typed, cellOf(4)).isEmpty());
    EXPECT_EQ(memo.text(), QStringLiteral(u"前後"));

    send(composition(Stage::ConvertingWithoutCaret));
    const QImage converted = shot();
    expectPainted(converted, 0, imeTransfered);
    expectPainted(converted, 1, imeTransfered);
    expectPainted(converted, 2, imeWatchingTransfered);
    expectPainted(converted, 3, imeWatchingTransfered);
    send(composition(Stage::Converting));
    const QImage shownCaret = shot();
    expectPainted(shownCaret, 1, imeTransfered);
    expectPainted(shownCaret, 2, imeWatchingTransfered);

    // Underlined below the middle, struck out near the middle, the others not ruled.
    const int height = cellOf(0).height();
    const std::vector<int> underline = ruledRows(typed, 0, imeUntransfered);
    ASSERT_FALSE(underline.empty());
    EXPECT_GT(underline.front(), height * 3 / 4);
    const std::vector<int> strikeOut = ruledRows(converted, 0, imeTransfered);
    ASSERT_FALSE(strikeOut.empty());
    EXPECT_GT(strikeOut.front(), height / 4);
    EXPECT_LT(strikeOut.front(), height * 3 / 4);
    EXPECT_TRUE(ruledRows(converted, 2, imeWatchingTransfered).empty());
}

TEST_F(ComposingMemo, TheCompositionRunsDownTheColumnInVerticalWriting)
{
    memo.setVertical(true);
    send(composition(Stage::Converting));
    const QImage image = shot();
    expectPainted(image, 0, imeTransfered);
    expectPainted(image, 3, imeWatchingTransfered);
    // The underline is a line on the column's right side, as vertical text rules it.
    memo.imeColors()->watchingTransfered()->setStyle({fsUnderline});
    const QImage ruled = shot();
    const QRect cell = cellOf(2);
    const QRgb ink = toQColor(entryOf(imeWatchingTransfered).text()).rgb();
    int column = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        if (countColor(ruled, QRect(x, cell.top(), 1, cell.height()), ink) == cell.height())
            column = x - cell.left();
    EXPECT_GT(column, cell.width() * 3 / 4);
}

TEST_F(ComposingMemo, CommittedTextJoinsTheTextAndItsHistory)
{
    send(composition(Stage::Typing));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral(u"変換"));
    send(commit);
    EXPECT_EQ(memo.text(), QStringLiteral(u"前変換後"));
    EXPECT_EQ(memo.caretPosition(), 3);
    EXPECT_EQ(memo.layout().preeditPosition(), -1);
    const QImage image = shot();
    EXPECT_EQ(countColor(image, image.rect(), toQColor(entryOf(imeUntransfered).background()).rgb()), 0);
    memo.Undo();
    EXPECT_EQ(memo.text(), QStringLiteral(u"前後"));
}

// Without colours of its own the composition shows in the window's colours, underlined, and
// the clause worked on highlighted, in any use of the editor.
TEST_F(ShownMemo, TheDefaultCompositionColoursAreReadable)
{
    QInputMethodEvent composing(QStringLiteral(u"へんかん"),
                                {{QInputMethodEvent::TextFormat, 2, 2, QVariant::fromValue<QTextFormat>(highlighted(false))},
                                 {QInputMethodEvent::Cursor, 0, 0, {}}});
    QApplication::sendEvent(&memo, &composing);
    const QImage image = shot();
    const QRgb window = memo.palette().color(QPalette::Base).rgb(), text = memo.palette().color(QPalette::Text).rgb();
    const QRgb highlight = memo.palette().color(QPalette::Highlight).rgb();
    const QRect composition = memo.compositionRect();
    const QRect typed(composition.topLeft(), QSize(composition.width() / 2, composition.height()));
    const QRect worked = typed.translated(typed.width(), 0);
    EXPECT_GT(countColor(image, typed, window), typed.width() * typed.height() / 2);
    EXPECT_GT(countNear(image, typed, text), 10);
    EXPECT_GT(countColor(image, worked, highlight), worked.width() * worked.height() / 2);
}

// A click while composing ends the composition where it stands before the caret moves.
TEST_F(ShownMemo, AClickDuringCompositionCommitsItWhereItWas)
{
    memo.setText(QStringLiteral("0123456789\r\nabc"));
    memo.setSelStart(14);
    QInputMethodEvent composing(QStringLiteral(u"にほんご"), {{QInputMethodEvent::Cursor, 4, 1, {}}});
    QApplication::sendEvent(&memo, &composing);
    const QRect three = memo.characterRect(3);
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(three.left() + 1, three.center().y()));
    EXPECT_EQ(memo.layout().preeditPosition(), -1);
    EXPECT_EQ(memo.caretPosition(), 3);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.text(), QStringLiteral(u"012\r\n3456789\r\nabcにほんご"));
    memo.Undo();
    EXPECT_EQ(memo.text(), QStringLiteral(u"0123456789\r\nabcにほんご"));
}

// Undo takes back one input method commit, or one run of typing or of deleting, at a time.
TEST_F(ShownMemo, EachCommitAndEachRunOfTypingIsItsOwnUndoStep)
{
    auto commit = [&](const QString& text) {
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(&memo, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(&memo, &committed);
    };
    typeText(&memo, QStringLiteral("abc"));
    commit(QStringLiteral(u"日本"));
    commit(QStringLiteral(u"語"));
    typeText(&memo, QStringLiteral("de"));
    QTest::keyClick(&memo, Qt::Key_Return);
    typeText(&memo, QStringLiteral("f"));
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClick(&memo, Qt::Key_Left);
    typeText(&memo, QStringLiteral("xy"));
    const QStringList steps{QStringLiteral(u"abc日本語dxye"), QStringLiteral(u"abc日本語de"),
                            QStringLiteral(u"abc日本語de\r\nf"), QStringLiteral(u"abc日本語"),
                            QStringLiteral(u"abc日本"), QStringLiteral("abc"), QString()};
    for (const QString& step : steps) {
        EXPECT_EQ(memo.text(), step);
        memo.Undo();
    }
    EXPECT_FALSE(memo.CanUndo());
}

// The candidate window goes below the composition's caret in rows; in columns the input
// method is shown the whole composition, which it then leaves uncovered.
TEST_F(ComposingMemo, TheCandidateWindowGoesBesideTheComposition)
{
    for (bool vertical : {false, true}) {
        memo.setVertical(vertical);
        send(QInputMethodEvent(QStringLiteral(u"へんかん"), {{QInputMethodEvent::Cursor, 2, 1, {}}}));
        const QRect caret = memo.caretRect();
        const QRect third = cellOf(2);
        EXPECT_EQ(vertical ? caret.top() : caret.left(), vertical ? third.top() : third.left()) << vertical;
        const QRect shown = vertical ? cellOf(0) | cellOf(3) : caret;
        EXPECT_EQ(memo.inputMethodQuery(Qt::ImCursorRectangle).toRectF().toRect(),
                  shown.translated(memo.viewport()->pos()))
            << vertical;
        EXPECT_EQ(memo.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral(u"前後"));
        EXPECT_EQ(memo.inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);
        send(QInputMethodEvent());
    }
}

}  // namespace
}  // namespace pendra
