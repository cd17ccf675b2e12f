/*
 * Keeps the editor's text, layout, scrolling and caret in step. The text lives in document_; a
 * change there reaches contentsChanged, which updates layout_, the scroll bars and the touched
 * lines, while a changed setting goes through relayOut, which lays everything out again. Geometry
 * is worked out in flow coordinates, x along a line and y across the lines, and flowToViewport
 * turns these into pixels for either writing direction. Caret moves and edits made through cursor_
 * end in caretMoved, which scrolls, repaints and tells listeners.
 */
#include "controls/ext_memo.h"

#include "platform/fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <cmath>

namespace pendra {

namespace {

constexpr int kSelectionBar = 10;  // the strip left of (above) the lines that selects them
// Also the distance to the text on the bar's side when line selection is off.
constexpr int kInset = 1;

// A document tells of its changes only while it has a layout; the editor lays the text
// out itself, so this one does nothing.
class SilentLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

}  // namespace

// document_ is declared before cursor_ and layout_, which are built on it. The option objects are
// children of the editor, which deletes them.
TExtMemo::TExtMemo(QWidget* parent)
    : QAbstractScrollArea(parent),
      cursor_(&document_),
      layout_(document_),
      editArea_(new TEditArea(this)),
      editMarks_(new TEditMarks(this)),
      imeColors_(new TImeColors(this)),
      caretMarker_(new TMarker(this)),
      wordWrapMarker_(new TMarker(this)),
      wordWrapOption_(new TWordWrapOption(this)),
      font_(QApplication::font(this))
{
    // Must be in place before text is set, or contentsChange would not arrive and layout_ would
    // miss the edit. The document owns it.
    document_.setDocumentLayout(new SilentLayout(&document_));
    document_.setUndoRedoEnabled(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // scrollBars_ already holds ssNone, but the scroll area itself starts with bars shown as
    // needed; this call brings its policies in line.
    setScrollBars(ssNone);
    connect(&document_, &QTextDocument::contentsChange, this, &TExtMemo::contentsChanged);
    connect(editArea_, &TEditArea::Changed, this, &TExtMemo::relayOut);
    connect(wordWrapOption_, &TWordWrapOption::Changed, this, &TExtMemo::relayOut);
    // Marks, colours and marker lines are no part of the layout settings, so a change to them
    // needs only a repaint.
    auto repaint = [this] { viewport()->update(); };
    connect(editMarks_, &TEditMarks::Changed, this, repaint);
    connect(imeColors_, &TImeColors::Changed, this, repaint);
    connect(caretMarker_, &TMarker::Changed, this, repaint);
    connect(wordWrapMarker_, &TMarker::Changed, this, repaint);
    createWindow();
}

TExtMemo::~TExtMemo() = default;

// The default editing area becomes the editing area's values, as long as no area of the
// owner's is in force; then the text is laid out in the new direction.
void TExtMemo::createWindow()
{
    // With the area not enabled, formattingRect gives the default rectangle, from which the values
    // are taken.
    if (!editArea_->enabled()) {
        const QRect area = formattingRect();
        // The setters would otherwise have relayOut run through Changed while only some of the
        // values are in place; one relayOut follows below.
        const QSignalBlocker blocker(editArea_);
        const int square = static_cast<int>(QFontMetricsF(font_).horizontalAdvance(QChar(0x25A1)));
        editArea_->margin()->setLeft(area.left());
        editArea_->margin()->setTop(area.top());
        // QRect::bottom() is the last row inside: a viewport 100 high with an inset of 1 has
        // bottom() 98, and 100 - 98 - 1 gives the margin 1.
        editArea_->margin()->setBottom(viewport()->height() - area.bottom() - 1);
        editArea_->setOverFlow(square);
        // Width and overflow together fill the area: 300 pixels with a square of 16 give a width
        // of 284.
        editArea_->setWidth(std::max(0, area.width() - square));
    }
    relayOut();
    // The first column stands at the right, so the start of the text is at the bar's maximum,
    // known only once relayOut has set the range.
    if (vertical_)
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    ensureCaretVisible();
}

void TExtMemo::setLineSelect(bool value)
{
    if (value == lineSelect_)
        return;
    lineSelect_ = value;
    createWindow();
}

void TExtMemo::setVertical(bool value)
{
    if (value == vertical_)
        return;
    vertical_ = value;
    // The old values measure the other writing direction and mean nothing in the new one.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    createWindow();
}

// An enabled area has no effect on unwrapped or vertical text, which use the whole viewport.
bool TExtMemo::editAreaActive() const { return wordWrap_ && !vertical_ && editArea_->enabled(); }

QRect TExtMemo::formattingRect() const
{
    const QRect client = viewport()->rect();
    if (editAreaActive()) {
        const TEditMargin& m = *editArea_->margin();
        // The selection bar takes its room from the left but leaves the right edge alone: margin
        // 4, width 200 and overflow 16 end at 220 whether the text starts at 4 or at 10.
        const int left = lineSelect_ ? std::max(m.left(), kSelectionBar) : m.left();
        const int right = m.left() + editArea_->width() + editArea_->overFlow();
        return QRect(left, m.top(), std::max(0, right - left), std::max(0, client.height() - m.bottom() - m.top()));
    }
    const int bar = lineSelect_ ? kSelectionBar : kInset;
    return vertical_ ? client.adjusted(kInset, bar, -kInset, -kInset) : client.adjusted(bar, kInset, -kInset, -kInset);
}

// Without word wrap, wrapWidth and hangRoom stay as Settings initialises them. The layout must
// take the settings before updateScrollBars, which reads its line count and longest line.
void TExtMemo::relayOut()
{
    MemoLayout::Settings settings;
    settings.font = font_;
    settings.vertical = vertical_;
    settings.rules = wordWrapOption_->rules();
    if (wordWrap_) {
        const QRect area = formattingRect();
        const double square = QFontMetricsF(font_).horizontalAdvance(QChar(0x25A1));
        if (editAreaActive()) {
            // The wrapping edge is where its marker stands, whatever the selection bar takes.
            settings.wrapWidth = std::max(1, editArea_->margin()->left() + editArea_->width() - area.left());
            settings.hangRoom = editArea_->overFlow();
        } else {
            // Lines run downward in vertical writing, so the height limits them. At least 1 is
            // kept for a viewport smaller than its insets.
            settings.wrapWidth = std::max(1, vertical_ ? area.height() : area.width());
            settings.hangRoom = square;
        }
    }
    layout_.setSettings(settings);
    updateScrollBars();
    viewport()->update();
    updateMicroFocus();
}

void TExtMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Unwrapped lines do not depend on the size; only the scroll ranges do.
    if (wordWrap_)
        relayOut();
    else
        updateScrollBars();
}

void TExtMemo::updateScrollBars()
{
    const QRect area = formattingRect();
    const double pitch = layout_.pitch();
    const int across = static_cast<int>(std::ceil(layout_.lineCount() * pitch));
    const int along = static_cast<int>(std::ceil(layout_.longestLine())) + 1;  // room for the caret
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Read before setRange, which changes the maximum and may clamp the value. At 480 of 500 the
    // view is 20 from the right; if a new column makes the maximum 520, the value becomes 500 and
    // the same columns stay in view.
    const int fromRight = h->maximum() - h->value();
    h->setRange(0, std::max(0, (vertical_ ? across : along) - area.width()));
    v->setRange(0, std::max(0, (vertical_ ? along : across) - area.height()));
    h->setPageStep(std::max(1, area.width()));
    v->setPageStep(std::max(1, area.height()));
    const int step = std::max(1, static_cast<int>(pitch));
    h->setSingleStep(step);
    v->setSingleStep(step);
    if (vertical_)  // columns begin at the right: keep the view's distance from there
        h->setValue(h->maximum() - fromRight);
}

// No pixels are shifted: flowToViewport reads the bars' values, so a repaint puts everything in
// its new place.
void TExtMemo::scrollContentsBy(int, int) { viewport()->update(); }

QTransform TExtMemo::flowToViewport() const
{
    const QRect area = formattingRect();
    const QScrollBar* h = horizontalScrollBar();
    const int v = verticalScrollBar()->value();
    if (!vertical_)
        return QTransform::fromTranslate(area.left() - h->value(), area.top() - v);
    // Along the line is downward, across the lines is leftward from the right edge.
    const double right = area.left() + area.width() + (h->maximum() - h->value());
    // Maps (x, y) to (right - y, x + top - v). With right at 301 and a pitch of 20, the second
    // column, y from 20 to 40, covers x from 261 to 281.
    return QTransform(0, 1, -1, 0, right, area.top() - v);
}

QRectF TExtMemo::flowCell(int line, double along, double length) const
{
    return QRectF(along, line * layout_.pitch(), length, layout_.pitch());
}

QRect TExtMemo::caretRect() const
{
    MemoLayout::Place place;
    if (layout_.preeditPosition() >= 0) {
        // The composition is not in the document, so its caret is found in the shown text: the
        // offset where the composition starts plus the caret's offset within it.
        const int block = document_.findBlock(layout_.preeditPosition()).blockNumber();
        place = layout_.placeShown(block, layout_.shownOffset(block, layout_.preeditPosition()) + preeditCursor_);
    } else {
        // Where a line wraps, one position is both the end of a line and the start of the next;
        // caretAtLineEnd_ picks the former.
        place = layout_.place(cursor_.position(), caretAtLineEnd_);
    }
    // Rounding keeps the bar one pixel thick: from 12.4 to 13.4 the aligned rectangle would take
    // two pixels, from 12 to 13 it takes one.
    const QRectF cell = flowToViewport().mapRect(flowCell(place.line, std::round(place.along), 1));
    return cell.toAlignedRect();
}

QRect TExtMemo::compositionRect() const
{
    const int at = layout_.preeditPosition();
    if (at < 0)
        return {};
    const int number = document_.findBlock(at).blockNumber();
    const MemoBlock& block = layout_.block(number);
    const int start = layout_.shownOffset(number, at), end = start + layout_.preeditLength();
    const QTransform toViewport = flowToViewport();
    QRectF cells;
    for (int line = 0; line < static_cast<int>(block.lines.size()); ++line)
        for (int i = block.lines[line].first; i < block.lines[line].end; ++i) {
            const MemoCluster& c = block.clusters[static_cast<size_t>(i)];
            // Cluster positions are offsets in the block's shown text, as start and end are. A
            // composition that wraps gives the rectangle around all its cells.
            if (c.pos >= start && c.pos < end)
                cells |= toViewport.mapRect(flowCell(layout_.firstLine(number) + line, c.along, c.advance));
        }
    return cells.toAlignedRect() & formattingRect();
}

QRect TExtMemo::characterRect(int position) const
{
    const MemoLayout::Place place = layout_.place(position);
    const int next = layout_.nextPosition(position);
    // Asking for the line's end keeps the width of the last character before a wrap, since the
    // next position would otherwise fall on the following line. A character followed by a line
    // break's new line gets length 0 only when the lines differ.
    const MemoLayout::Place after = layout_.place(next, true);
    const double length = after.line == place.line ? after.along - place.along : 0;
    return flowToViewport().mapRect(flowCell(place.line, place.along, length)).toAlignedRect();
}

int TExtMemo::positionAt(QPoint point) const
{
    // The half pixel aims at the pixel's centre. In columns with right at 301 and a pitch of 20,
    // pixel 281 belongs to the first column; its edge maps to y 20, the second column, its centre
    // to 19.5, the first.
    const QPointF flow = flowToViewport().inverted().map(QPointF(point) + QPointF(0.5, 0.5));
    // Points before the first or after the last line count as on that line. The clamp needs at
    // least one line in the layout.
    const int line = std::clamp(static_cast<int>(std::floor(flow.y() / layout_.pitch())), 0, layout_.lineCount() - 1);
    return layout_.positionAt(line, flow.x());
}

void TExtMemo::updateLines(const MemoLayout::Change& change)
{
    if (change.lastLine < change.firstLine)
        return;
    const double pitch = layout_.pitch();
    const double top = change.firstLine * pitch;
    // When later lines have moved too, the repaint runs on past the last line to the viewport's
    // end; 1e7 is merely far beyond it.
    const double bottom = change.shifted ? 1e7 : (change.lastLine + 1) * pitch;
    const QRectF flow(-1e7, top, 2e7, bottom - top);
    viewport()->update(flowToViewport().mapRect(flow).toAlignedRect().adjusted(-1, -1, 1, 1) & viewport()->rect());
}

void TExtMemo::contentsChanged(int position, int removed, int added)
{
    // The layout comes first, as the scroll ranges depend on it, then the bars, as updateLines
    // maps through their values. OnChange is emitted from within the edit, before caretMoved has
    // followed the caret.
    const MemoLayout::Change change = layout_.documentChanged(position, removed, added);
    updateScrollBars();
    updateLines(change);
    emit OnChange();
}

void TExtMemo::ensureCaretVisible()
{
    const QRect area = formattingRect();
    const QRect caret = caretRect();
    // Scrolls just far enough. The smaller distance keeps the low edge in view when the caret is
    // larger than the area: with an area from 10 to 100 and a caret from 40 to 140, it scrolls by
    // 30, not 40.
    auto follow = [](QScrollBar* bar, int low, int high, int areaLow, int areaHigh) {
        if (low < areaLow)
            bar->setValue(bar->value() - (areaLow - low));
        else if (high > areaHigh)
            bar->setValue(bar->value() + std::min(high - areaHigh, low - areaLow));
    };
    follow(horizontalScrollBar(), caret.left(), caret.right() + 1, area.left(), area.right() + 1);
    follow(verticalScrollBar(), caret.top(), caret.bottom() + 1, area.top(), area.bottom() + 1);
}

void TExtMemo::caretMoved(bool keepAlong)
{
    // Ends the run of typing or deleting, so the next edit is an undo step of its own; insertText
    // sets the run again after calling this.
    editRun_ = EditRun::None;
    // Moves across lines pass keepAlong to hold on to the wanted place along the line; -1 means
    // none is kept.
    if (!keepAlong)
        wantedAlong_ = -1;
    // Comes before caretRect is taken below, since scrolling changes the caret's viewport
    // coordinates.
    ensureCaretVisible();
    restartCaretBlink();
    // Where neither a selection nor the caret's line marker is shown, only the caret moved.
    const bool selection = cursor_.hasSelection();
    const QRect caret = caretRect();
    // shownSelection_ counts as well, so that a highlight just given up is painted over.
    if (selection || shownSelection_ || caretMarker_->enabled()) {
        viewport()->update();
    } else {
        viewport()->update(shownCaret_.adjusted(-1, -1, 1, 1));
        viewport()->update(caret.adjusted(-1, -1, 1, 1));
    }
    shownSelection_ = selection;
    shownCaret_ = caret;
    updateMicroFocus();
    emit OnSelectionChange();
}

QString TExtMemo::text() const { return lines().join(QStringLiteral("\r\n")); }

void TExtMemo::setText(const QString& text)
{
    // Setting the same text keeps the caret and the undo history, which setPlainText would
    // discard.
    if (text == this->text())
        return;
    document_.setPlainText(text);
    cursor_ = QTextCursor(&document_);
    caretMoved();
}

QStringList TExtMemo::lines() const
{
    QStringList result;
    for (QTextBlock b = document_.begin(); b.isValid(); b = b.next())
        result.append(b.text());
    // A document has at least one block, so empty text would otherwise come back as one empty
    // line.
    if (result.size() == 1 && result.front().isEmpty())
        return {};
    return result;
}

void TExtMemo::setLines(const QStringList& lines) { setText(lines.join(QStringLiteral("\r\n"))); }

void TExtMemo::setWordWrap(bool value)
{
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    relayOut();
}

void TExtMemo::setScrollBars(int style)
{
    if (style < ssNone || style > ssBoth)
        return;
    scrollBars_ = style;
    const bool h = style == ssHorizontal || style == ssBoth, v = style == ssVertical || style == ssBoth;
    // A hidden bar still has its range and value, so the text goes on scrolling after the caret.
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TExtMemo::setReadOnly(bool value)
{
    // The editing methods test this flag themselves; setText does not and still replaces the text.
    readOnly_ = value;
    setAttribute(Qt::WA_InputMethodEnabled, !value);
    viewport()->update();
}

void TExtMemo::setColor(pendra::Color value)
{
    if (value == color_)
        return;
    color_ = value;
    viewport()->update();
}

void TExtMemo::setFontName(const QString& name)
{
    const QString face = FaceOfFontName(name);
    if (face == font_.family())
        return;
    font_.setFamily(face);
    relayOut();
}

void TExtMemo::setFontSize(int points)
{
    // A font sized in pixels reports a point size of -1, which differs from every accepted value.
    if (points <= 0 || points == font_.pointSize())
        return;
    font_.setPointSize(points);
    relayOut();
}

QString TExtMemo::selText() const
{
    // A line break is one position in the document but two characters here: "ab", a break and "c"
    // have a selLength of 4 and five characters of text.
    return cursor_.selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void TExtMemo::setSelStart(int position)
{
    // characterCount includes the final paragraph separator, so an empty document has 1 and its
    // only position is 0.
    cursor_.setPosition(std::clamp(position, 0, document_.characterCount() - 1));
    caretAtLineEnd_ = false;
    caretMoved();
}

void TExtMemo::setSelLength(int length)
{
    // The selection's start becomes the anchor and the caret goes to its end. Set SelStart first,
    // as it drops the selection.
    const int start = cursor_.selectionStart();
    cursor_.setPosition(start);
    cursor_.setPosition(std::clamp(start + std::max(0, length), 0, document_.characterCount() - 1),
                        QTextCursor::KeepAnchor);
    caretMoved();
}

void TExtMemo::setSelText(const QString& text) { insertText(text); }

void TExtMemo::insertText(const QString& text, EditRun run)
{
    if (readOnly_)
        return;
    // Joining puts this edit into the previous undo step. Typing "a" and "b" in a row is undone at
    // once; a caret move between them clears editRun_ and makes two steps.
    if (run != EditRun::None && run == editRun_)
        cursor_.joinPreviousEditBlock();
    else
        cursor_.beginEditBlock();
    if (text.isEmpty())
        cursor_.removeSelectedText();
    else
        cursor_.insertText(text);
    cursor_.endEditBlock();
    caretAtLineEnd_ = false;
    caretMoved();
    // Set last, because caretMoved clears it.
    editRun_ = run;
}

void TExtMemo::removeAtCaret(bool forward, bool word)
{
    if (readOnly_)
        return;
    EditRun run = EditRun::None;
    // With no selection, one is made from the caret to the target and then removed like any other.
    // An existing selection is removed whatever forward and word say, as a step of its own.
    if (!cursor_.hasSelection()) {
        const int pos = cursor_.position();
        const int to = forward ? (word ? wordForward(pos) : layout_.nextPosition(pos))
                               : (word ? wordBackward(pos) : layout_.previousPosition(pos));
        cursor_.setPosition(to, QTextCursor::KeepAnchor);
        run = EditRun::Deleting;
    }
    insertText(QString(), run);
}

void TExtMemo::Undo()
{
    if (readOnly_)
        return;
    // Passing cursor_ moves the caret to where the change was undone; caretMoved then keeps later
    // typing from joining an earlier step.
    document_.undo(&cursor_);
    caretMoved();
}

void TExtMemo::Redo()
{
    if (readOnly_)
        return;
    document_.redo(&cursor_);
    caretMoved();
}

void TExtMemo::CopyToClipboard()
{
    // Lines end as this system's other programs end them; CR LF belongs to the label file.
    if (cursor_.hasSelection())
        QApplication::clipboard()->setText(cursor_.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
}

void TExtMemo::CutToClipboard()
{
    if (readOnly_ || !cursor_.hasSelection())
        return;
    CopyToClipboard();
    insertText(QString());
}

void TExtMemo::PasteFromClipboard()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // insertText refuses the text when the editor is read-only.
    if (data && data->hasText())
        insertText(data->text());
}

void TExtMemo::SelectAll()
{
    // Leaves the caret at the end of the text, so the view scrolls there.
    cursor_.select(QTextCursor::Document);
    caretMoved();
}

void TExtMemo::Clear()
{
    if (readOnly_)
        return;
    // Removing the text as an edit, rather than resetting the document, lets Undo bring it back.
    cursor_.select(QTextCursor::Document);
    insertText(QString());
}

}  // namespace pendra
