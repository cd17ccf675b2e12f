// The text editor's keys, mouse and input method.
#include "controls/ext_memo.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pendra {

namespace {

// event() claims these keys at ShortcutOverride and handleShortcut() carries them out, so the two
// must list the same keys. A key added here alone would be taken from the window's shortcuts and
// then run no command. Redo is tested apart, by isRedoKey().
const QKeySequence::StandardKey kEditKeys[] = {QKeySequence::Undo, QKeySequence::Cut, QKeySequence::Copy,
                                               QKeySequence::Paste, QKeySequence::SelectAll};

// Runs of one kind of character make a word: kanji, hiragana, katakana, Latin letters and
// digits, blanks; every other character stands alone.
enum CharacterKind { ckAlone, ckKanji, ckHiragana, ckKatakana, ckLetter, ckBlank };
// The order of the tests matters. Kanji and kana are letters to Qt as well, so their ranges have
// to come before isLetterOrNumber(): U+3042 stops at the hiragana test, and tested later it would
// join a run of Latin letters.
CharacterKind characterKind(char32_t u)
{
    // U+3005, the mark that repeats the kanji before it, counts as kanji so that it does not split
    // a word written with it.
    if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || u == 0x3005 || (u >= 0xF900 && u <= 0xFAFF) ||
        (u >= 0x20000 && u <= 0x3FFFF))
        return ckKanji;
    if (u >= 0x3041 && u <= 0x309F)
        return ckHiragana;
    if ((u >= 0x30A0 && u <= 0x30FF) || (u >= 0xFF66 && u <= 0xFF9F))
        return ckKatakana;
    if (QChar::isLetterOrNumber(u) || u == '_')
        return ckLetter;
    if (QChar::isSpace(u))
        return ckBlank;
    return ckAlone;
}

// Redo, as Windows users press it, besides the platform's own keys.
bool isRedoKey(const QKeyEvent* key)
{
    // The modifiers are compared as a whole, so Ctrl+Shift+Y does not pass as Ctrl+Y.
    return key->matches(QKeySequence::Redo) || (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
}

}  // namespace

bool TExtMemo::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The editing keys belong to the editor while it has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isRedoKey(key) || std::any_of(std::begin(kEditKeys), std::end(kEditKeys),
                                          [&](QKeySequence::StandardKey standard) { return key->matches(standard); })) {
            // Qt offers a key here before it looks for a matching shortcut. Once accepted, the key
            // comes back as an ordinary KeyPress, which keyPressEvent() hands to handleShortcut().
            event->accept();
            return true;
        }
    }
    // QWidget's own event handling spends Tab on moving the focus before keyPressEvent() would see
    // it, so a wanted Tab is delivered from here. Ctrl+Tab goes on to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && wantTabs_ &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// Returns true once a key is matched, even if the command then finds nothing to do, so that the
// key is not also tried as a caret move or as text.
bool TExtMemo::handleShortcut(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo))
        Undo();
    else if (isRedoKey(event))
        Redo();
    else if (event->matches(QKeySequence::Cut))
        CutToClipboard();
    else if (event->matches(QKeySequence::Copy))
        CopyToClipboard();
    else if (event->matches(QKeySequence::Paste))
        PasteFromClipboard();
    else if (event->matches(QKeySequence::SelectAll))
        SelectAll();
    else
        return false;
    return true;
}

// Translates a key on the screen into a direction in the text. In columns a line runs downward and
// the next line lies to the left, so Down is Forward and Left is NextLine; Ctrl+Down becomes
// WordForward there, while Ctrl changes nothing for Left. Shift is not looked at here: the caller
// turns it into extending the selection. Other keys give nullopt.
std::optional<TExtMemo::Move> TExtMemo::moveOfKey(int key, Qt::KeyboardModifiers modifiers) const
{
    const bool control = modifiers & Qt::ControlModifier;
    // With Ctrl the keys that move along the line move by words.
    const Move forward = control ? Move::WordForward : Move::Forward;
    const Move backward = control ? Move::WordBackward : Move::Backward;
    switch (key) {
    case Qt::Key_Left:
        return vertical_ ? Move::NextLine : backward;
    case Qt::Key_Right:
        return vertical_ ? Move::PreviousLine : forward;
    case Qt::Key_Up:
        return vertical_ ? backward : Move::PreviousLine;
    case Qt::Key_Down:
        return vertical_ ? forward : Move::NextLine;
    case Qt::Key_Home:
        return control ? Move::Start : Move::LineStart;
    case Qt::Key_End:
        return control ? Move::End : Move::LineEnd;
    case Qt::Key_PageUp:
        return Move::PageBackward;
    case Qt::Key_PageDown:
        return Move::PageForward;
    default:
        return std::nullopt;
    }
}

// Tries the key as a command, then as a caret move, then as an editing key, and last as typed
// text. The order keeps Ctrl combinations that are commands away from the later steps.
void TExtMemo::keyPressEvent(QKeyEvent* event)
{
    if (handleShortcut(event))
        return;
    if (const std::optional<Move> move = moveOfKey(event->key(), event->modifiers())) {
        moveCaret(*move, event->modifiers() & Qt::ShiftModifier);
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        removeAtCaret(false, control);
        return;
    case Qt::Key_Delete:
        removeAtCaret(true, control);
        return;
    case Qt::Key_Insert:
        // With a modifier held, Insert does not switch overwriting and goes on to the text test
        // below.
        if (event->modifiers() == Qt::NoModifier) {
            overwrite_ = !overwrite_;
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return, like Tab below, inserts directly and does not reach the overwriting step, so in
        // overwrite mode it still pushes the following text along.
        insertText(QStringLiteral("\n"), EditRun::Typing);
        return;
    case Qt::Key_Tab:
        if (wantTabs_) {
            insertText(QStringLiteral("\t"), EditRun::Typing);
            return;
        }
        break;
    default:
        break;
    }
    const QString text = event->text();
    // Keys such as Escape carry a control character as their text; isPrint() keeps those out of
    // the document.
    if (!text.isEmpty() && text.front().isPrint() && !control) {
        // Overwriting takes the character after the caret, but never the line's end.
        const int pos = cursor_.position();
        // A block's length counts its separator, so position + length - 1 is the line's end. For
        // "abc" starting at 10 the length is 4 and the end 13: at 12 the "c" is selected for
        // insertText() to replace, at 13 the text is simply inserted. An existing selection is
        // replaced as it is, without taking one more character.
        if (overwrite_ && !cursor_.hasSelection() && pos < cursor_.block().position() + cursor_.block().length() - 1)
            cursor_.setPosition(layout_.nextPosition(pos), QTextCursor::KeepAnchor);
        insertText(text, EditRun::Typing);
        return;
    }
    // An ignored key is passed on by Qt to the parent widget.
    event->ignore();
}

// Works out the new position and, where the move aims at a certain line, that line too; line is -1
// for moves that leave the choice to the layout. Both are needed because the position where a line
// wraps belongs to two lines.
void TExtMemo::moveCaret(Move move, bool extend)
{
    int pos = cursor_.position();
    // Without Shift, a plain step drops the selection at its edge instead of moving on from the
    // caret: with 5 to 9 selected, Forward puts the caret at 9 and Backward at 5. Word and line
    // moves start from the caret itself.
    if (!extend && cursor_.hasSelection() && (move == Move::Forward || move == Move::Backward)) {
        cursor_.setPosition(move == Move::Forward ? cursor_.selectionEnd() : cursor_.selectionStart());
        caretAtLineEnd_ = false;
        caretMoved();
        return;
    }
    const MemoLayout::Place place = layout_.place(pos, caretAtLineEnd_);
    bool keepAlong = false;
    int line = place.line;
    switch (move) {
    case Move::Forward:
        pos = layout_.nextPosition(pos);
        line = -1;
        break;
    case Move::Backward:
        pos = layout_.previousPosition(pos);
        line = -1;
        break;
    case Move::WordForward:
        pos = wordForward(pos);
        line = -1;
        break;
    case Move::WordBackward:
        pos = wordBackward(pos);
        line = -1;
        break;
    case Move::NextLine:
    case Move::PreviousLine:
    case Move::PageForward:
    case Move::PageBackward: {
        const QRect area = formattingRect();
        // The page is the number of whole lines that fit across the area, 15 for a height of 300
        // and a pitch of 20. The minimum of 1 keeps the page keys moving in an area smaller than
        // one line.
        const int page = std::max(1, static_cast<int>((vertical_ ? area.width() : area.height()) / layout_.pitch()));
        const int step = move == Move::NextLine       ? 1
                         : move == Move::PreviousLine ? -1
                         : move == Move::PageForward  ? page
                                                      : -page;
        // A negative value means no distance along the line is being held. The first move across
        // lines notes it and later ones reuse it, so that a caret starting at 80 and passing a
        // line only 30 long aims at 80 again on the line after. keepAlong tells caretMoved() that
        // this move belongs to such a run.
        if (wantedAlong_ < 0)
            wantedAlong_ = place.along;
        line = std::clamp(place.line + step, 0, layout_.lineCount() - 1);
        pos = layout_.positionAt(line, wantedAlong_);
        keepAlong = true;
        break;
    }
    case Move::LineStart:
        pos = layout_.lineStart(line);
        break;
    case Move::LineEnd:
        // If a line holds positions 0 to 9 and wraps, its end is 10, which the layout by itself
        // places on the next line. Since line keeps its value here, the comparison below notices
        // the difference and sets caretAtLineEnd_.
        pos = layout_.lineEnd(line);
        break;
    case Move::Start:
        pos = 0;
        line = -1;
        break;
    case Move::End:
        // characterCount() includes the final block's separator, so the last caret position is one
        // less; an empty document has a count of 1 and gives 0.
        pos = document_.characterCount() - 1;
        line = -1;
        break;
    }
    cursor_.setPosition(pos, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    // A wrapped line's end is the next line's start: keep the caret on the line it went to.
    caretAtLineEnd_ = line >= 0 && layout_.place(pos).line != line;
    caretMoved(keepAlong);
}

// The bar is the margin in front of the lines' starts: left of the text in rows, above it in
// columns. Returns -1 when line selection is off or the point lies outside the bar.
int TExtMemo::lineAtSelectionBar(QPoint point) const
{
    const QRect area = formattingRect();
    if (!lineSelect_ || (vertical_ ? point.y() >= area.top() : point.x() >= area.left()))
        return -1;
    const QPointF flow = flowToViewport().inverted().map(QPointF(point));
    return std::clamp(static_cast<int>(std::floor(flow.y() / layout_.pitch())), 0, layout_.lineCount() - 1);
}

// The lines may come in either order, as they do when a drag goes upward. The selection runs to
// the start of the line after the last one, which takes in the line break; the document's last
// line has no such follower and ends at the text's end.
void TExtMemo::selectLines(int fromLine, int toLine)
{
    const int first = std::min(fromLine, toLine), last = std::max(fromLine, toLine);
    const int end = last + 1 < layout_.lineCount() ? layout_.lineStart(last + 1) : document_.characterCount() - 1;
    cursor_.setPosition(layout_.lineStart(first));
    cursor_.setPosition(end, QTextCursor::KeepAnchor);
    caretAtLineEnd_ = false;
    caretMoved();
}

// Returns an int because -1, which is no CharacterKind, stands for a position without a character,
// such as a line's end or an empty line. Comparing it with a real kind fails, which ends the
// callers' loops.
int TExtMemo::kindAt(int position) const
{
    const QTextBlock block = document_.findBlock(position);
    const QString text = block.text();
    const int offset = position - block.position();
    if (offset < 0 || offset >= text.size())
        return -1;
    // A character outside the basic plane takes two positions, and its halves are joined before
    // they are classified. The position has to be that of the first half.
    const QChar c = text[offset];
    return characterKind(c.isHighSurrogate() && offset + 1 < text.size()
                             ? QChar::surrogateToUcs4(c, text[offset + 1])
                             : c.unicode());
}

// Passes the run the caret stands in and then the blanks after it, staying within the block. In
// "foo, bar" a caret at 0 goes to 3, before the comma; from 3 the comma stands alone, the blank is
// passed, and the caret lands at 5.
int TExtMemo::wordForward(int position) const
{
    const QTextBlock block = document_.findBlock(position);
    const int end = block.position() + block.length() - 1;
    if (position >= end)  // on to the next line's start
        return std::min(position + 1, document_.characterCount() - 1);
    const int kind = kindAt(position);
    position = layout_.nextPosition(position);
    while (kind != ckAlone && position < end && kindAt(position) == kind)
        position = layout_.nextPosition(position);
    while (position < end && kindAt(position) == ckBlank)
        position = layout_.nextPosition(position);
    return position;
}

// The mirror of wordForward(): blanks first, then the run before them. In "foo bar" a caret at 4
// passes the blank to 3 and then goes back to 0.
int TExtMemo::wordBackward(int position) const
{
    const int start = document_.findBlock(position).position();
    if (position <= start)  // back to the previous line's end
        return std::max(0, position - 1);
    while (position > start && kindAt(layout_.previousPosition(position)) == ckBlank)
        position = layout_.previousPosition(position);
    // Nothing but blanks stood before the caret, so it rests at the line's start; the next call
    // goes to the previous line.
    if (position == start)
        return position;
    const int kind = kindAt(layout_.previousPosition(position));
    position = layout_.previousPosition(position);
    while (kind != ckAlone && position > start && kindAt(layout_.previousPosition(position)) == kind)
        position = layout_.previousPosition(position);
    return position;
}

// Takes the kind of the character after the position, or at the line's end that of the one before,
// so a double click past the last word still selects it. On an empty line the kind is -1 and the
// caret is just placed.
void TExtMemo::selectWordAt(int position)
{
    const QTextBlock block = document_.findBlock(position);
    const int blockEnd = block.position() + block.length() - 1;
    int start = position, end = position;
    const int kind = end < blockEnd ? kindAt(end) : (start > block.position() ? kindAt(layout_.previousPosition(start)) : -1);
    // ckAlone is 0 in the enumeration, so the "> ckAlone" test leaves out both it and -1. A
    // character that stands alone is selected when it follows the position; at the line's end,
    // with it before the position, nothing is selected.
    if (kind == ckAlone && end < blockEnd) {
        end = layout_.nextPosition(end);
    } else if (kind > ckAlone) {
        while (start > block.position() && kindAt(layout_.previousPosition(start)) == kind)
            start = layout_.previousPosition(start);
        while (end < blockEnd && kindAt(end) == kind)
            end = layout_.nextPosition(end);
    }
    cursor_.setPosition(start);
    cursor_.setPosition(end, QTextCursor::KeepAnchor);
    caretAtLineEnd_ = false;
    caretMoved();
}

// A composition in progress ends where it stands before the caret goes elsewhere. Input
// methods commit it when asked to commit (ibus) or to reset (fcitx); one that drops it on
// reset, or none at all, leaves it to the editor, which takes the text it shows.
void TExtMemo::commitComposition()
{
    if (layout_.preeditPosition() < 0)
        return;
    // Both are read before the input method is called, because its answer can arrive through
    // inputMethodEvent(), which replaces the composition held by the layout.
    const int at = layout_.preeditPosition();
    const QString text = layout_.preedit();
    QGuiApplication::inputMethod()->commit();
    if (layout_.preeditPosition() < 0)
        return;
    // The revision moves with changes to the document. If it has changed after reset(), the input
    // method has committed its text itself, and inserting it here as well would double it.
    const int revision = document_.revision();
    QGuiApplication::inputMethod()->reset();
    if (document_.revision() != revision)
        return;
    preeditParts_.clear();
    // The composition leaves the layout before its text enters the document, so that it is not
    // laid out twice.
    updateLines(layout_.setPreedit(at, QString()));
    cursor_.setPosition(at);
    insertText(text);
}

void TExtMemo::mousePressEvent(QMouseEvent* event)
{
    // This comes before the point is turned into a position, since committing changes the text and
    // can move what lies under the pointer. It applies to the other buttons too.
    commitComposition();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int barLine = lineAtSelectionBar(point);
    if (barLine >= 0) {
        // Kept for mouseMoveEvent(), which selects from this line to the one under the pointer. A
        // value of 0 or more marks a drag by lines.
        dragAnchorLine_ = barLine;
        selectLines(barLine, barLine);
        return;
    }
    const int pos = positionAt(point);
    cursor_.setPosition(pos,
                        event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    const QPointF flow = flowToViewport().inverted().map(QPointF(point));
    caretAtLineEnd_ = layout_.place(pos).line < static_cast<int>(std::floor(flow.y() / layout_.pitch()));
    dragging_ = true;
    caretMoved();
}

void TExtMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    if (dragAnchorLine_ >= 0) {
        const QPointF flow = flowToViewport().inverted().map(QPointF(point));
        selectLines(dragAnchorLine_,
                    std::clamp(static_cast<int>(std::floor(flow.y() / layout_.pitch())), 0, layout_.lineCount() - 1));
    } else if (dragging_) {
        // The anchor stays where the press put it and the caret follows the pointer.
        cursor_.setPosition(positionAt(point), QTextCursor::KeepAnchor);
        caretAtLineEnd_ = false;
        caretMoved();
    }
}

void TExtMemo::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
    dragAnchorLine_ = -1;
}

void TExtMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // In the bar the first press has already selected the line. dragging_ is not set here, so
    // small movements before the button is let go do not disturb the selected word.
    if (lineAtSelectionBar(point) < 0)
        selectWordAt(positionAt(point));
}

void TExtMemo::wheelEvent(QWheelEvent* event)
{
    // In columns the wheel reads on across them: turned downward, it goes to the left.
    const QPoint delta = event->angleDelta();
    // Rows, and wheels that turn sideways, scroll as the base class has it.
    if (!vertical_ || delta.x() != 0 || delta.y() == 0)
        return QAbstractScrollArea::wheelEvent(event);
    QScrollBar* columns = horizontalScrollBar();
    // A usual wheel step is 120 units: turned downward with 3 lines and a single step of 20, it
    // gives -120 * 3 * 20 / 120 = -60. Multiplying first keeps the small deltas of fine wheels,
    // which an early integer division would turn to 0.
    columns->setValue(columns->value() + delta.y() * QApplication::wheelScrollLines() * columns->singleStep() / 120);
    event->accept();
}

void TExtMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (readOnly_) {
        event->ignore();
        return;
    }
    const QString& preedit = event->preeditString();
    // The last case has no text to commit: when a composition begins over a selection, inserting
    // the empty commit string removes the selected text first.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0 ||
        (!preedit.isEmpty() && cursor_.hasSelection())) {
        // Each commit is an undo step of its own.
        cursor_.beginEditBlock();
        if (event->replacementLength() > 0) {
            // The replacement is counted from the caret: at 10, a start of -3 and a length of 3
            // select 7 to 10. The ends are held to the document's first and last positions.
            const int start = std::max(0, cursor_.position() + event->replacementStart());
            cursor_.setPosition(start);
            cursor_.setPosition(std::min(start + event->replacementLength(), document_.characterCount() - 1),
                                QTextCursor::KeepAnchor);
        }
        cursor_.insertText(event->commitString());
        cursor_.endEditBlock();
    }
    // A composition is being converted when the input method hides its caret or highlights
    // a clause without underlining it; the clause worked on is the highlighted one.
    preeditCursor_ = static_cast<int>(preedit.size());
    // Without a Cursor attribute the caret is shown at the composition's end.
    preeditCursorShown_ = true;
    struct Part {
        int start, length;
        bool watching;
    };
    // The parts are gathered first because converting is settled by the whole list: a later
    // attribute can change the state of an earlier clause.
    std::vector<Part> parts;
    bool converting = false;
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = std::clamp(a.start, 0, static_cast<int>(preedit.size()));
            preeditCursorShown_ = a.length > 0;
            converting = converting || a.length <= 0;
        } else if (a.type == QInputMethodEvent::TextFormat && a.length > 0) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            const bool watching =
                format.background().style() != Qt::NoBrush || format.foreground().style() != Qt::NoBrush;
            converting = converting || (watching && format.underlineStyle() == QTextCharFormat::NoUnderline);
            parts.push_back({a.start, a.length, watching});
        }
    }
    preeditConverting_ = converting;
    preeditParts_.clear();
    // With a plain underlined clause and a highlighted one without underline, converting is true:
    // the first becomes imeTransfered and the second imeWatchingTransfered.
    for (const Part& part : parts)
        preeditParts_.push_back({part.start, part.length,
                                 part.watching ? (converting ? imeWatchingTransfered : imeWatchingUntransfered)
                                               : (converting ? imeTransfered : imeUntransfered)});
    // This runs after the commit, which moves the caret, so that the composition stands behind the
    // committed text. An empty string ends the composition.
    updateLines(layout_.setPreedit(cursor_.position(), preedit));
    updateScrollBars();
    caretAtLineEnd_ = false;
    caretMoved();
    event->accept();
}

QVariant TExtMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QTextBlock block = cursor_.block();
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
        // In columns the input method is shown the whole composition, so that it opens its
        // candidate list beside it rather than over the clause being converted.
        const QRect composition = vertical_ ? compositionRect() : QRect();
        // The rectangles are relative to the viewport, while the input method asks in the widget's
        // coordinates. Without a composition the caret's rectangle serves in columns too.
        return QRectF((composition.isEmpty() ? caretRect() : composition).translated(viewport()->pos()));
    }
    case Qt::ImFont:
        return font_;
    case Qt::ImCursorPosition:
        return cursor_.position() - block.position();
    case Qt::ImAnchorPosition:
        // The surrounding text is the caret's block alone, so an anchor in another block is moved
        // to the nearer end: in a block at 20 of length 6, an anchor at 5 gives 0 and one at 40
        // gives 5.
        return std::clamp(cursor_.anchor() - block.position(), 0, static_cast<int>(block.length()) - 1);
    case Qt::ImSurroundingText:
        return block.text();
    case Qt::ImCurrentSelection:
        return selText();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImAbsolutePosition:
        return cursor_.position();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TExtMemo::restartCaretBlink()
{
    // The caret is shown at once, so it does not vanish just after it has moved or gained the
    // focus.
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    // The flash time covers one showing and one hiding, so 1000 ms switches the caret each 500 ms.
    // A time of 0 or less asks for a steady caret, and the timer stays off.
    if (hasFocus() && flash > 0)
        caretBlink_.start(flash / 2, this);
    else
        caretBlink_.stop();
}

void TExtMemo::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != caretBlink_.timerId())
        return QAbstractScrollArea::timerEvent(event);
    caretShown_ = !caretShown_;
    // paintEvent() reads caretShown_, so repainting the caret's surroundings is enough to show or
    // hide it.
    viewport()->update(caretRect().adjusted(-1, -1, 1, 1));
}

void TExtMemo::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartCaretBlink();
    viewport()->update();
}

void TExtMemo::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    caretBlink_.stop();
    // caretShown_ is left as it was; the caret disappears because paintEvent() also asks for the
    // focus.
    viewport()->update();
}

void TExtMemo::contextMenuEvent(QContextMenuEvent* event)
{
    // Qt's own editing texts, which its Japanese translation covers.
    auto tr = [](const char* text) { return QCoreApplication::translate("QWidgetTextControl", text); };
    QMenu menu(this);
    const bool selection = cursor_.hasSelection();
    // Commands that change the text are disabled when the editor is read-only; copying needs just
    // a selection, and selecting stays available.
    menu.addAction(tr("&Undo"), QKeySequence::Undo, this, &TExtMemo::Undo)->setEnabled(!readOnly_ && CanUndo());
    menu.addAction(tr("&Redo"), QKeySequence::Redo, this, &TExtMemo::Redo)->setEnabled(!readOnly_ && CanRedo());
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), QKeySequence::Cut, this, &TExtMemo::CutToClipboard)->setEnabled(!readOnly_ && selection);
    menu.addAction(tr("&Copy"), QKeySequence::Copy, this, &TExtMemo::CopyToClipboard)->setEnabled(selection);
    menu.addAction(tr("&Paste"), QKeySequence::Paste, this, &TExtMemo::PasteFromClipboard)->setEnabled(!readOnly_);
    // Inserting an empty string replaces the selection with nothing.
    menu.addAction(tr("Delete"), this, [this] { insertText(QString()); })->setEnabled(!readOnly_ && selection);
    menu.addSeparator();
    menu.addAction(tr("Select All"), QKeySequence::SelectAll, this, &TExtMemo::SelectAll);
    // exec() returns when the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

}  // namespace pendra
