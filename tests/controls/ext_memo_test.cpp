// The text editor's published properties and its editing through real key and mouse
// events, written horizontally and vertically.
#include "ext_memo_support.h"

#include <QClipboard>
#include <QMetaProperty>
#include <QScrollBar>
#include <QSignalSpy>
#include <random>

namespace pendra {
namespace {

using namespace test;

// Every published property of two objects and of their sub-objects agrees.
void expectSameProperties(const QObject* a, const QObject* b, const QString& path = {})
{
    // The walk goes by the class of a and reads b through the same QMetaProperty, so both objects
    // have to be of one class.
    const QMetaObject* meta = a->metaObject();
    // Starting at QObject's own property count leaves out objectName and still takes in what lies
    // between QObject and the object's class.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QVariant va = p.read(a), vb = p.read(b);
        // A property that holds an object is compared by what is in it, because two memos own
        // different sub-objects and their pointers would never be equal. The path grows with each
        // level, so a difference in the tab mark is reported under "EditMarks.Tab.". A null
        // pointer or a plain value goes to the comparison below.
        if (auto* subA = va.value<QObject*>())
            expectSameProperties(subA, vb.value<QObject*>(), path + p.name() + ".");
        else
            EXPECT_EQ(va, vb) << (path + p.name()).toStdString();
    }
}

// The values are read by property name and not through the getters, so the published names are
// tested along with the defaults. An unknown name gives an invalid QVariant, which turns into a
// null pointer here; the assertions on pointers stop the test before such a pointer is used.
TEST(ExtMemo, PublishedDefaults)
{
    TExtMemo memo;
    EXPECT_TRUE(memo.property("LineSelect").toBool());
    EXPECT_FALSE(memo.property("Vertical").toBool());
    auto* area = memo.property("EditArea").value<TEditArea*>();
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->enabled());
    auto* marks = memo.property("EditMarks").value<TEditMarks*>();
    for (const char* name : {"CrLf", "Ctrl", "DSp", "SSp", "Tab", "Eot"}) {
        auto* mark = marks->property(name).value<TEditMark*>();
        ASSERT_TRUE(mark) << name;
        EXPECT_FALSE(mark->enabled());
        EXPECT_EQ(mark->color(), clSilver);
        EXPECT_FALSE(mark->reversed());
    }
    for (const char* name : {"CaretMarker", "WordWrapMarker"}) {
        auto* marker = memo.property(name).value<TMarker*>();
        EXPECT_FALSE(marker->enabled());
        EXPECT_EQ(marker->color(), clSilver);
    }
    // The composition in the window's colours and underlined, the clause worked on
    // highlighted.
    auto* ime = memo.property("ImeColors").value<TImeColors*>();
    for (const char* name : {"Untransfered", "WatchingTransfered", "Transfered", "WatchingUntransfered"}) {
        auto* entry = ime->property(name).value<TImeColor*>();
        // The two entries whose names start with "Watching" are expected in highlight colours
        // without a font style, the other two in window colours with an underline.
        const bool watching = QByteArray(name).startsWith("Watching");
        EXPECT_EQ(entry->property("icText").toInt(), watching ? clHighlightText : clWindowText) << name;
        EXPECT_EQ(entry->property("icBackground").toInt(), watching ? clHighlight : clWindow) << name;
        // Style is published as a set and compared as its bits, so 0 is the empty set.
        EXPECT_EQ(entry->property("Style").toInt(), watching ? 0 : TFontStyles{fsUnderline}.bits()) << name;
    }
    EXPECT_EQ(memo.property("WordWrapOption").value<TWordWrapOption*>()->property("WordWrapMode").toInt(), 0);
}

// A setter has to emit Changed once for a real change and stay silent for a negative or an equal
// value. The count is cumulative over the test: 0 after the ignored calls, 1 after the width, 2
// after the margin.
TEST(ExtMemo, SizeSettersIgnoreEqualAndNegativeValues)
{
    TExtMemo memo;
    TEditArea& area = *memo.editArea();
    area.setWidth(200);
    area.setOverFlow(12);
    // The spy is attached after the first two setters, so their signals are not in the count.
    QSignalSpy changed(&area, &TEditArea::Changed);
    area.setWidth(-5);
    area.setOverFlow(-1);
    area.margin()->setLeft(-1);
    area.setWidth(200);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(area.width(), 200);
    // The width set to the overflow's value is a change of the width.
    area.setWidth(area.overFlow());
    EXPECT_EQ(area.width(), 12);
    EXPECT_EQ(changed.count(), 1);
    // The margin is an object of its own, yet its change has to arrive as the area's Changed. The
    // second call sets the same 3 and adds nothing, which makes 2 and not 3.
    area.margin()->setTop(3);
    area.margin()->setTop(3);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(area.margin()->top(), 3);
}

// Each of the six sub-objects gets at least one value that differs from the defaults tested above,
// such as underline with bold for an ImeColors entry. An Assign that copied nothing would
// therefore show up in the comparison.
TEST(ExtMemo, AssignCopiesEverySubObject)
{
    TExtMemo source, target;
    source.editArea()->setEnabled(true);
    source.editArea()->margin()->setLeft(4);
    source.editArea()->margin()->setBottom(2);
    source.editArea()->setWidth(300);
    source.editArea()->setOverFlow(16);
    source.editMarks()->tab()->setEnabled(true);
    source.editMarks()->eot()->setColor(clRed);
    source.editMarks()->dSp()->setReversed(true);
    source.caretMarker()->setEnabled(true);
    source.wordWrapMarker()->setColor(clBlue);
    source.imeColors()->transfered()->setBackground(clGray);
    source.imeColors()->untransfered()->setStyle({fsUnderline, fsBold});
    source.imeColors()->watchingUntransfered()->setText(clWhite);
    source.wordWrapOption()->setPunctuationMode(wbfLevel2);
    source.wordWrapOption()->setWordWrapMode({wbfWordWrap});

    // Assign copies values into the object the target already has; the target's sub-objects are
    // not replaced by those of the source.
    target.editArea()->Assign(*source.editArea());
    target.editMarks()->Assign(*source.editMarks());
    target.caretMarker()->Assign(*source.caretMarker());
    target.wordWrapMarker()->Assign(*source.wordWrapMarker());
    target.imeColors()->Assign(*source.imeColors());
    target.wordWrapOption()->Assign(*source.wordWrapOption());
    for (const char* name : {"EditArea", "EditMarks", "CaretMarker", "WordWrapMarker", "ImeColors", "WordWrapOption"})
        expectSameProperties(source.property(name).value<QObject*>(), target.property(name).value<QObject*>(),
                             QString::fromLatin1(name) + ".");
}

TEST_F(ShownMemo, TypingSelectingCuttingPastingUndoingHorizontally)
{
    typeText(&memo, QStringLiteral(u"あいう"));
    QTest::keyClick(&memo, Qt::Key_Return);
    typeText(&memo, QStringLiteral("ab"));
    EXPECT_EQ(memo.text(), QStringLiteral(u"あいう\r\nab"));
    EXPECT_EQ(memo.lines(), (QStringList{QStringLiteral(u"あいう"), QStringLiteral("ab")}));

    // Up keeps the place along the line: "ab" is as wide as "あ".
    QTest::keyClick(&memo, Qt::Key_Up);
    // The caret came from the end of "ab", two half-width letters along the line. One full-width
    // character takes the same width, so it lands after "あ", at position 1 and not 2.
    EXPECT_EQ(memo.caretPosition(), 1);
    QTest::keyClick(&memo, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(memo.selText(), QStringLiteral(u"い"));
    QTest::keySequence(&memo, QKeySequence::Cut);
    EXPECT_EQ(memo.text(), QStringLiteral(u"あう\r\nab"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(u"い"));
    // The cut left the caret in the first line, so it is sent to the end of the text before
    // pasting.
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keySequence(&memo, QKeySequence::Paste);
    EXPECT_EQ(memo.text(), QStringLiteral(u"あう\r\nabい"));

    // The paste and the cut are separate steps of the history: the first undo takes back the
    // paste, the second the cut, and one redo repeats the cut alone.
    QTest::keySequence(&memo, QKeySequence::Undo);
    EXPECT_EQ(memo.text(), QStringLiteral(u"あう\r\nab"));
    QTest::keySequence(&memo, QKeySequence::Undo);
    EXPECT_EQ(memo.text(), QStringLiteral(u"あいう\r\nab"));
    QTest::keySequence(&memo, QKeySequence::Redo);
    EXPECT_EQ(memo.text(), QStringLiteral(u"あう\r\nab"));
    // The clipboard gets the lines with line feeds, as other programs here take them.
    QTest::keySequence(&memo, QKeySequence::SelectAll);
    QTest::keySequence(&memo, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(u"あう\nab"));
    // Everything is still selected, so the paste replaces the whole text with the clipboard's. Its
    // lone line feed has to come back as a line break, which text() gives as "\r\n".
    QTest::keySequence(&memo, QKeySequence::Paste);
    EXPECT_EQ(memo.text(), QStringLiteral(u"あう\r\nab"));

    // Delete takes "あ" at the start and Backspace takes "う" at the line's end. The emptied first
    // line stays, since neither key touched the break.
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_Delete);
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.text(), QStringLiteral("\r\nab"));
    EXPECT_TRUE(memo.modified());
}

TEST_F(ShownMemo, TypingSelectingCuttingPastingUndoingVertically)
{
    memo.setVertical(true);
    typeText(&memo, QStringLiteral(u"縦書き"));
    QTest::keyClick(&memo, Qt::Key_Return);
    typeText(&memo, QStringLiteral(u"二行"));
    ASSERT_EQ(memo.lines(), (QStringList{QStringLiteral(u"縦書き"), QStringLiteral(u"二行")}));

    // Right goes back to the column before, at the same height.
    QTest::keyClick(&memo, Qt::Key_Right);
    EXPECT_EQ(memo.caretPosition(), 2);
    // Up is the character before, Down the one after; Shift selects along the column.
    QTest::keyClick(&memo, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(memo.selText(), QStringLiteral(u"書"));
    // The selection's fixed end stays at 2. The first Down brings the caret back there and empties
    // the selection, the second extends it over "き".
    QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(memo.selText(), QStringLiteral(u"き"));
    QTest::keySequence(&memo, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(u"き"));
    QTest::keySequence(&memo, QKeySequence::Cut);
    EXPECT_EQ(memo.text(), QStringLiteral(u"縦書\r\n二行"));
    // Left goes on to the next column.
    QTest::keyClick(&memo, Qt::Key_Left);
    EXPECT_EQ(memo.caretPosition(), 5);
    QTest::keySequence(&memo, QKeySequence::Paste);
    EXPECT_EQ(memo.text(), QStringLiteral(u"縦書\r\n二行き"));
    QTest::keySequence(&memo, QKeySequence::Undo);
    QTest::keySequence(&memo, QKeySequence::Undo);
    EXPECT_EQ(memo.text(), QStringLiteral(u"縦書き\r\n二行"));
    QTest::keySequence(&memo, QKeySequence::Redo);
    EXPECT_EQ(memo.text(), QStringLiteral(u"縦書\r\n二行"));
}

// Ctrl with the keys along the line moves by words (kanji, kana, letters, a mark alone, with
// the blanks after a word), and over a line's end; with Shift it selects.
TEST_F(ShownMemo, CtrlWithArrowsMovesAndSelectsByWords)
{
    // Positions count a line break as one, though the text holds "\r\n". The words start at 0
    // (漢字), 2 (かな and a blank), 5 (abc and two blanks), 10 (def) and 13 (the full stop); the first
    // line ends at 14 and the second starts at 15.
    memo.setText(QStringLiteral(u"漢字かな abc  def。\r\n二行"));
    // Starts inside a word are covered too: 6 goes right to 10, the next word, and 11 goes left to
    // 10, the start of its own word. In the last case Left runs across the columns, so Ctrl
    // doesn't make it a word move: 1 goes to the same height in the next column, 15 + 1 = 16.
    const struct {
        bool vertical;
        int key;
        int from;
        int to;
    } cases[] = {
        {false, Qt::Key_Right, 0, 2},   {false, Qt::Key_Right, 2, 5},   {false, Qt::Key_Right, 5, 10},
        {false, Qt::Key_Right, 10, 13}, {false, Qt::Key_Right, 13, 14}, {false, Qt::Key_Right, 14, 15},
        {false, Qt::Key_Right, 6, 10},  {false, Qt::Key_Left, 15, 14},  {false, Qt::Key_Left, 14, 13},
        {false, Qt::Key_Left, 13, 10},  {false, Qt::Key_Left, 10, 5},   {false, Qt::Key_Left, 5, 2},
        {false, Qt::Key_Left, 2, 0},    {false, Qt::Key_Left, 11, 10},  {true, Qt::Key_Down, 0, 2},
        {true, Qt::Key_Up, 10, 5},      {true, Qt::Key_Left, 1, 16},
    };
    for (const auto& c : cases) {
        memo.setVertical(c.vertical);
        // The caret is set anew for each case, so no case depends on where the one before ended.
        memo.setSelStart(c.from);
        QTest::keyClick(&memo, static_cast<Qt::Key>(c.key), Qt::ControlModifier);
        EXPECT_EQ(memo.caretPosition(), c.to) << c.vertical << " " << c.key << " from " << c.from;
    }
    // The last case left the memo vertical, where Right would go across the columns. The two steps
    // from 0 go to 2 and 5, and the selection grows with both.
    memo.setVertical(false);
    memo.setSelStart(0);
    QTest::keyClick(&memo, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&memo, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memo.selText(), QStringLiteral(u"漢字かな "));
}

// Ctrl with Backspace or Delete removes a word; Ctrl+Y redoes; Insert switches to
// overwriting, which stops at a line's end, and back.
TEST_F(ShownMemo, WordRemovalRedoAndOverwriteKeys)
{
    memo.setText(QStringLiteral(u"漢字かな abc  def\r\nxy"));
    // Position 10 is just before "def". The word to the left runs from 5 to 10, so both blanks
    // after "abc" go with it.
    memo.setSelStart(10);
    QTest::keyClick(&memo, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(memo.text(), QStringLiteral(u"漢字かな def\r\nxy"));
    memo.setSelStart(0);
    QTest::keyClick(&memo, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(memo.text(), QStringLiteral(u"かな def\r\nxy"));
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.text(), QStringLiteral(u"漢字かな def\r\nxy"));
    QTest::keyClick(&memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(memo.text(), QStringLiteral(u"かな def\r\nxy"));

    // Position 4 is between "d" and "ef". E and F replace "ef"; at the line's end G and H are
    // inserted, so the break and "xy" stay where they are.
    memo.setSelStart(4);
    QTest::keyClick(&memo, Qt::Key_Insert);
    typeText(&memo, QStringLiteral("EFGH"));
    EXPECT_EQ(memo.text(), QStringLiteral(u"かな dEFGH\r\nxy"));
    // One undo takes back all four typed letters together and restores the "ef" they replaced.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.text(), QStringLiteral(u"かな def\r\nxy"));
    memo.setSelStart(0);
    // The second Insert ends overwriting: K goes in before "か" and replaces nothing.
    QTest::keyClick(&memo, Qt::Key_Insert);
    typeText(&memo, QStringLiteral("K"));
    EXPECT_EQ(memo.text(), QStringLiteral(u"Kかな def\r\nxy"));
}

TEST_F(ShownMemo, SwitchingVerticalKeepsTheTextTheCaretAndTheHistory)
{
    typeText(&memo, QStringLiteral(u"縦書き"));
    // The flag is cleared after typing, so if it were set again below, the switch would have done
    // it. The history is separate from the flag and has to survive.
    memo.setModified(false);
    QTest::keyClick(&memo, Qt::Key_Left);
    memo.setVertical(true);
    EXPECT_EQ(memo.text(), QStringLiteral(u"縦書き"));
    EXPECT_EQ(memo.caretPosition(), 2);
    EXPECT_FALSE(memo.modified());
    EXPECT_TRUE(memo.CanUndo());
    memo.setVertical(false);
    EXPECT_EQ(memo.text(), QStringLiteral(u"縦書き"));
}

TEST_F(ShownMemo, MouseSetsTheCaretSelectsWordsAndLines)
{
    memo.setText(QStringLiteral(u"漢字かなカナabc\r\n二行目"));
    const QRect third = memo.characterRect(2);
    // A quarter of the width left of the centre is in the character's left half, so the caret goes
    // before it. The click with Shift likewise lands left of the middle of character 4 and selects
    // from 2 to 4.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, third.center() + QPoint(-third.width() / 4, 0));
    EXPECT_EQ(memo.caretPosition(), 2);
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      memo.characterRect(4).center() - QPoint(3, 0));
    EXPECT_EQ(memo.selText(), QStringLiteral(u"かな"));
    // The positions hit a word at its first or its last character, such as 8 for the "c" of "abc",
    // so the selection has to grow in both directions. Each word ends where the kind of character
    // changes.
    for (auto [position, word] :
         {std::pair{0, u"漢字"}, std::pair{3, u"かな"}, std::pair{5, u"カナ"}, std::pair{8, u"abc"}}) {
        QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, memo.characterRect(position).center());
        EXPECT_EQ(memo.selText(), QString::fromUtf16(word)) << position;
    }
    // Left of the second line, in the selection bar: the whole line.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(3, memo.characterRect(12).center().y()));
    EXPECT_EQ(memo.selText(), QStringLiteral(u"二行目"));
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(3, memo.characterRect(0).center().y()));
    EXPECT_EQ(memo.selText(), QStringLiteral(u"漢字かなカナabc\r\n"));
    // Without the selection bar the same click sets the caret at the line's start.
    memo.setLineSelect(false);
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(0, memo.characterRect(12).center().y()));
    EXPECT_EQ(memo.selLength(), 0);
    // The first line has nine characters and its break counts as one, so the second line starts at
    // 10.
    EXPECT_EQ(memo.caretPosition(), 10);
}

TEST_F(ShownMemo, BothScrollBarsFollowTheCaretWithoutWordWrap)
{
    memo.setWordWrap(false);
    memo.setScrollBars(ssBoth);
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines.append(QString(40, QChar(u'あ' + i)));
    memo.setLines(lines);
    // 30 lines of 40 characters stay 30 lines, which shows that nothing was wrapped.
    EXPECT_EQ(memo.layout().lineCount(), 30);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return memo.horizontalScrollBar()->isVisible() && memo.verticalScrollBar()->isVisible(); }));
    // The end of the text is both the lowest and the rightmost place, so reaching it has to move
    // both bars; the start of the text brings both back to 0.
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    const QRect area = memo.formattingRect();
    EXPECT_TRUE(area.contains(memo.caretRect())) << memo.caretRect().x() << "," << memo.caretRect().y();
    EXPECT_GT(memo.horizontalScrollBar()->value(), 0);
    EXPECT_GT(memo.verticalScrollBar()->value(), 0);
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(memo.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(memo.verticalScrollBar()->value(), 0);
}

// Lines of the layout as texts.
QStringList shownLines(const TExtMemo& memo)
{
    // The layout counts a break as one position, so the lines are joined with a single line feed.
    // With the "\r\n" of text() each line after the first would be cut out too early, by one more
    // character for each break before it.
    QStringList result;
    const QString text = memo.lines().join(QChar(u'\n'));
    for (int line = 0; line < memo.layout().lineCount(); ++line)
        result.append(
            text.mid(memo.layout().lineStart(line), memo.layout().lineEnd(line) - memo.layout().lineStart(line)));
    return result;
}

TEST(ExtMemo, LayingOutOnlyWhatAnEditTouchedGivesTheLinesOfAFreshLayout)
{
    // Random edits, undone and redone, against a memo that lays the same text out at once.
    TExtMemo memo;
    memo.resize(200, 150);
    memo.wordWrapOption()->setPunctuationMode(wbfLevel2);
    memo.wordWrapOption()->setWordWrapMode({wbfWordWrap, wbfOverFlow});
    const QString pieces[] = {QStringLiteral(u"あいうえお"), QStringLiteral("\n"),    QStringLiteral(u"「かき」。"),
                              QStringLiteral("abc def"),      QStringLiteral(u"ー、"), QStringLiteral(u"\n\nさ"),
                              QStringLiteral("\t")};
    // The seed is fixed, so each run makes the same edits and a failing step can be repeated. The
    // generator's numbers are laid down by the standard, unlike those of the library's
    // distributions, hence the plain remainder.
    std::mt19937 random(13);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 300; ++step) {
        const int length = static_cast<int>(memo.text().size());
        // Half of the steps edit, a quarter undo and a quarter redo. Undo and Redo are also called
        // when the history may have nothing for them, and then have to leave text and layout in
        // agreement.
        switch (pick(4)) {
        case 0:
        case 1:
            // length counts a break as two characters, positions count it as one, so the start
            // drawn can lie past the end of the text. A selection length of 0 makes a plain
            // insertion, 1 to 3 a replacement.
            memo.setSelStart(pick(length + 1));
            memo.setSelLength(pick(4));
            memo.setSelText(pieces[pick(static_cast<int>(std::size(pieces)))].repeated(1 + pick(3)));
            break;
        case 2:
            memo.Undo();
            break;
        default:
            memo.Redo();
        }
        // The size and the wrapping options are set before the text, so the new memo lays out the
        // whole text under the same conditions, with no earlier layout to build on.
        TExtMemo fresh;
        fresh.resize(memo.size());
        fresh.wordWrapOption()->Assign(*memo.wordWrapOption());
        fresh.setText(memo.text());
        // The counts are asserted first, so the loop below asks neither layout for a line it
        // doesn't have.
        ASSERT_EQ(memo.layout().lineCount(), fresh.layout().lineCount()) << step;
        for (int line = 0; line < fresh.layout().lineCount(); ++line)
            ASSERT_EQ(memo.layout().lineStart(line), fresh.layout().lineStart(line)) << step << " line " << line;
    }
}

TEST_F(ShownMemo, WrappedLinesKeepLevel2MarksOffTheirEnds)
{
    memo.wordWrapOption()->setPunctuationMode(wbfLevel2);
    // Without wbfOverFlow nothing may hang past the width, so a mark that would start a line can
    // only be kept off it by breaking earlier. This is why a line may be shorter than columns but
    // not longer.
    memo.wordWrapOption()->setWordWrapMode({wbfWordWrap});
    memo.editArea()->setEnabled(true);
    memo.editArea()->margin()->setLeft(10);
    const int em = 16;
    memo.setText(QStringLiteral(u"あ「いう」。えーおか、きくっけ「こ」さ。し、すせーそ「たち」つてと。"));
    // Each width breaks the same text at other places, so the marks and brackets meet the line's
    // end in many combinations.
    for (int columns = 3; columns <= 9; ++columns) {
        memo.editArea()->setWidth(columns * em);
        for (const QString& line : shownLines(memo)) {
            // front() and back() need a character, so an empty line has to end the test here.
            ASSERT_FALSE(line.isEmpty());
            EXPECT_LE(line.size(), columns);
            EXPECT_FALSE(QStringLiteral(u"。、」ー").contains(line.front())) << columns << " " << line.toStdString();
            EXPECT_NE(line.back(), QChar(u'「')) << columns << " " << line.toStdString();
        }
    }
}

TEST_F(ShownMemo, TheEditingAreaWrapsAtItsWidthAndFullStopsHangIntoTheOverflow)
{
    memo.editArea()->setEnabled(true);
    memo.editArea()->margin()->setLeft(10);
    memo.editArea()->margin()->setTop(1);
    memo.editArea()->margin()->setBottom(0);
    // Five full-width characters of 16 pixels fit the width, and the overflow has room for one
    // more.
    memo.editArea()->setWidth(5 * 16);
    memo.editArea()->setOverFlow(16);
    memo.setText(QStringLiteral(u"あいうえお。かきくけこさしすせそ"));
    // With no wrapping mode set the lines simply break after every fifth character, even before a
    // full stop, and the overflow stays unused.
    EXPECT_EQ(shownLines(memo), (QStringList{QStringLiteral(u"あいうえお"), QStringLiteral(u"。かきくけ"),
                                             QStringLiteral(u"こさしすせ"), QStringLiteral(u"そ")}));
    // The rectangle includes the overflow, (5 + 1) * 16 = 96 pixels, whether or not a mark hangs
    // into it. Its height is the viewport's less the top margin of 1 and the bottom margin of 0.
    EXPECT_EQ(memo.formattingRect(), QRect(10, 1, 6 * 16, memo.viewport()->height() - 1));
    memo.wordWrapOption()->setPunctuationMode(wbfLevel1);
    memo.wordWrapOption()->setWordWrapMode({wbfWordWrap, wbfOverFlow});
    EXPECT_EQ(shownLines(memo), (QStringList{QStringLiteral(u"あいうえお。"), QStringLiteral(u"かきくけこ"),
                                             QStringLiteral(u"さしすせそ")}));
    // The full stop can neither hang nor start a line, so it takes "お" down with it: the 16
    // characters now fall into lines of 4, 5, 5 and 2.
    memo.wordWrapOption()->setWordWrapMode({wbfWordWrap});
    EXPECT_EQ(shownLines(memo), (QStringList{QStringLiteral(u"あいうえ"), QStringLiteral(u"お。かきく"),
                                             QStringLiteral(u"けこさしす"), QStringLiteral(u"せそ")}));
    // A margin narrower than the selection bar: the text starts right of the bar, and lines
    // still end at the wrapping edge, Margin.Left + Width.
    memo.editArea()->margin()->setLeft(1);
    // The mode is emptied so that the shorter line comes from the width alone. The text starts at
    // 10 and the edge is at 1 + 80 = 81: four characters end at 74, a fifth would end at 90.
    memo.wordWrapOption()->setWordWrapMode({});
    EXPECT_EQ(memo.formattingRect().left(), 10);
    EXPECT_EQ(shownLines(memo).front(), QStringLiteral(u"あいうえ"));
    EXPECT_LE(memo.characterRect(3).right() + 1, 1 + 5 * 16);
    // Without word wrap the area does nothing.
    memo.setWordWrap(false);
    EXPECT_EQ(memo.layout().lineCount(), 1);
}

TEST_F(ShownMemo, MarkerLinesAtTheWrappingEdgeAndUnderTheCaretsLine)
{
    memo.editArea()->setEnabled(true);
    memo.editArea()->margin()->setLeft(1);
    memo.editArea()->margin()->setTop(1);
    memo.editArea()->setWidth(200);
    memo.editArea()->setOverFlow(12);
    memo.setText(QStringLiteral(u"一行目\r\n二行目"));
    // Position 5 is in the second line, which starts at 4, so the caret marker belongs under that
    // line.
    memo.setSelStart(5);
    // The picture without markers shows that the text has no pure red of its own, so the red
    // counted later comes from the marker.
    const QImage plain = shot();
    EXPECT_EQ(countColor(plain, plain.rect(), qRgb(255, 0, 0)), 0);
    memo.wordWrapMarker()->setEnabled(true);
    memo.wordWrapMarker()->setColor(clRed);
    memo.caretMarker()->setEnabled(true);
    memo.caretMarker()->setColor(clBlue);
    const QImage marked = shot();
    // The wrap marker: one column of the client height, right of the width and the one pixel.
    EXPECT_EQ(countColor(marked, QRect(202, 0, 1, marked.height()), qRgb(255, 0, 0)), marked.height());
    // The same count over the whole picture shows that there is no red outside that one column.
    EXPECT_EQ(countColor(marked, marked.rect(), qRgb(255, 0, 0)), marked.height());
    // The caret marker: under the second line, from the area's left to the width's end.
    const int pitch = static_cast<int>(memo.layout().pitch());
    // The top margin of 1, one line pitch for the first line and the 16 pixels of the second
    // line's characters give the row just below them.
    const int y = 1 + pitch + 16;
    EXPECT_EQ(countColor(marked, QRect(10, y, 201 - 10, 1), qRgb(0, 0, 255)), 201 - 10);
    EXPECT_EQ(countColor(marked, marked.rect(), qRgb(0, 0, 255)), 201 - 10);
    // A selection takes the caret marker away; vertical writing both.
    memo.setSelLength(1);
    EXPECT_EQ(countColor(shot(), marked.rect(), qRgb(0, 0, 255)), 0);
    memo.setVertical(true);
    const QImage vertical = shot();
    EXPECT_EQ(countColor(vertical, vertical.rect(), qRgb(255, 0, 0)), 0);
}

}  // namespace
}  // namespace pendra
