// The text editor's painting: the text with its selection and composition, the marks, the
// marker lines and the caret.
#include "controls/edit_mark_glyphs.h"
#include "controls/ext_memo.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <cmath>

namespace pendra {

namespace {

// The visible lines of a flow rectangle.
std::pair<int, int> linesOf(const QRectF& flow, double pitch, int count)
{
    return {std::clamp(static_cast<int>(std::floor(flow.top() / pitch)), 0, count - 1),
            std::clamp(static_cast<int>(std::floor(flow.bottom() / pitch)), 0, count - 1)};
}

}  // namespace

// Paints from the back to the front: the background, the text, the marks over it, the marker
// lines, and the caret last so that nothing covers it.
void TExtMemo::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, toQColor(color_));
    paintText(painter, area);
    if (!vertical_)
        paintMarks(painter, area);
    paintMarkers(painter);
    // During a composition the input method decides whether a caret is seen; otherwise the focus,
    // the blink and the read-only state decide.
    const bool composing = layout_.preeditPosition() >= 0;
    if (hasFocus() && caretShown_ && !readOnly_ && (!composing || preeditCursorShown_))
        painter.fillRect(caretRect(), palette().color(QPalette::Text));
}

// The offset counts from the composition's start. The first part that holds it wins; characters
// outside the parts take the state of a clause not being worked on.
ImeClauseState TExtMemo::preeditStateAt(int offset) const
{
    for (const PreeditPart& part : preeditParts_)
        if (offset >= part.start && offset < part.start + part.length)
            return part.state;
    return preeditConverting_ ? imeTransfered : imeUntransfered;
}

void TExtMemo::paintText(QPainter& painter, const QRect& area)
{
    const QRect format = formattingRect();
    // Lines may hang past a wrapping edge that no editing area holds.
    QRect clip = format;
    // The clip is widened in the direction the lines run, downward in columns and to the right in
    // rows.
    if (!editAreaActive() && vertical_)
        clip.setBottom(viewport()->height() - 1);
    else if (!editAreaActive())
        clip.setRight(viewport()->width() - 1);
    clip &= area;
    if (clip.isEmpty())
        return;
    painter.save();
    // The clip is in viewport coordinates, so it is set before the transform. From then on lines
    // run to the right and stack downward, and the transform turns them into columns where needed.
    painter.setClipRect(clip);
    const QTransform toViewport = flowToViewport();
    painter.setTransform(toViewport);
    const QRectF flow = toViewport.inverted().mapRect(QRectF(clip));
    const double pitch = layout_.pitch();
    MemoFontMetrics& metrics = const_cast<MemoLayout&>(layout_).metrics();
    const QFontMetricsF& fm = metrics.metrics();
    // Centres the font's height in the line: a pitch of 24 with a height of 20 and an ascent of 16
    // puts the baseline at 2 + 16 = 18.
    const double baseline = (pitch - fm.height()) / 2 + fm.ascent();
    const QColor text = palette().color(QPalette::Text);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const int selStart = cursor_.selectionStart(), selEnd = cursor_.selectionEnd();
    const int preeditAt = layout_.preeditPosition();
    const int preeditBlock = preeditAt >= 0 ? document_.findBlock(preeditAt).blockNumber() : -1;
    painter.setFont(metrics.font());

    const auto [firstLine, lastLine] = linesOf(flow, pitch, layout_.lineCount());
    int number = layout_.blockOfLine(firstLine);
    for (int line = firstLine; line <= lastLine; ++line) {
        // Lines are visited in order, so the block number just moves along with them. In the last
        // block this asks for the first line of a block one past the end, which has to lie beyond
        // the lines painted.
        while (line >= layout_.firstLine(number + 1))
            ++number;
        const MemoBlock& block = layout_.block(number);
        const MemoLine& row = block.lines[static_cast<size_t>(line - layout_.firstLine(number))];
        // The cursor counts positions in the document, the clusters count offsets in the block's
        // shown text, which holds the composition as well. The selection and the composition's
        // start are converted before they are compared with c.pos.
        const int shownSelStart = layout_.shownOffset(number, selStart);
        const int shownSelEnd = layout_.shownOffset(number, selEnd);
        const int preeditShown = number == preeditBlock ? layout_.shownOffset(number, preeditAt) : -1;
        const double top = line * pitch;
        for (int i = row.first; i < row.end; ++i) {
            const MemoCluster& c = block.clusters[static_cast<size_t>(i)];
            // Clusters follow one another along the line, so nothing after this one can be
            // visible; those before the left edge are merely passed over.
            if (c.along > flow.right())
                break;
            if (c.along + c.advance < flow.left())
                continue;
            const QRectF cell(c.along, top, c.advance, pitch);
            const QStringView cluster = QStringView(block.text).mid(c.pos, c.length);
            const bool inPreedit =
                preeditShown >= 0 && c.pos >= preeditShown && c.pos < preeditShown + layout_.preeditLength();
            QColor ink = text;
            const TImeColor* ime = nullptr;
            // The composition's colours come before the selection's. Its font may be bold or
            // italic, but the cells keep the widths the layout gave them.
            if (inPreedit) {
                ime = &imeColors_->of(preeditStateAt(c.pos - preeditShown));
                painter.fillRect(cell, toQColor(ime->background()));
                ink = toQColor(ime->text());
                QFont styled = metrics.font();
                styled.setBold(ime->style().contains(fsBold));
                styled.setItalic(ime->style().contains(fsItalic));
                painter.setFont(styled);
            } else if (c.pos >= shownSelStart && c.pos < shownSelEnd) {
                painter.fillRect(cell, highlight);
                ink = highlighted;
            }
            const char32_t first = firstCharacter(cluster);
            painter.setPen(ink);
            // Control characters such as tabs get their background but no glyph; paintMarks()
            // draws the marks for them.
            if (first >= 0x20) {
                if (!vertical_ || !c.fullWidth) {
                    // Upright in rows; in columns turned with them.
                    painter.drawText(QPointF(c.along, top + baseline), cluster.toString());
                } else {
                    // Upright in a column, in its vertical form where the face has one.
                    painter.save();
                    painter.translate(c.along + c.advance / 2, top + pitch / 2);
                    // The transform has turned the page for columns, and this turns the character
                    // back upright about the centre of its cell. The origin then sets it half its
                    // width to the left and centres its height.
                    painter.rotate(-90);
                    const QPointF origin(-metrics.advance(cluster) / 2, fm.ascent() - fm.height() / 2);
                    // A glyph of 0 means there is no vertical form, and the character is drawn as
                    // ordinary text. A vertical form is drawn by its glyph index with the raw
                    // font.
                    if (const uint32_t glyph = metrics.verticalGlyph(first)) {
                        QGlyphRun run;
                        run.setRawFont(metrics.rawFont());
                        run.setGlyphIndexes({glyph});
                        run.setPositions({QPointF()});
                        painter.drawGlyphRun(origin, run);
                    } else {
                        painter.drawText(origin, cluster.toString());
                    }
                    painter.restore();
                }
            }
            if (ime) {
                const double thickness = std::max(1.0, fm.lineWidth());
                // Under a row; on the right of a column, as Japanese vertical text rules it.
                const double under = baseline + fm.underlinePos();
                // In columns the flow's top is the column's right side, so the line is mirrored
                // within the pitch: with a pitch of 20, under at 17 and a thickness of 1, it lies
                // at 17 in rows and at 20 - 17 - 1 = 2 in columns.
                if (ime->style().contains(fsUnderline))
                    painter.fillRect(
                        QRectF(c.along, top + (vertical_ ? pitch - under - thickness : under), c.advance, thickness),
                        ink);
                if (ime->style().contains(fsStrikeOut))
                    painter.fillRect(QRectF(c.along, top + baseline - fm.strikeOutPos(), c.advance, thickness), ink);
                // The following clusters count on the plain font.
                painter.setFont(metrics.font());
            }
        }
    }
    painter.restore();
}

void TExtMemo::paintMarks(QPainter& painter, const QRect& area)
{
    // Indexed by the value of EditMarkKind in draw(), so the order here has to match the
    // enumeration's.
    TEditMark* const byKind[] = {editMarks_->crLf(), editMarks_->ctrl(), editMarks_->dSp(),
                                 editMarks_->sSp(),  editMarks_->tab(),  editMarks_->eot()};
    if (!editMarks_->anyCharacterMark() && !editMarks_->eot()->enabled())
        return;
    const QRect format = formattingRect();
    const QRect clip = format & area;
    if (clip.isEmpty())
        return;
    painter.save();
    painter.setClipRect(clip);
    const QTransform toViewport = flowToViewport();
    painter.setTransform(toViewport);
    const QRectF flow = toViewport.inverted().mapRect(QRectF(clip));
    const double pitch = layout_.pitch();
    // The marks are sized by the width of U+25A1 in the text's font, so they grow with it.
    const QFont font = EditMarkFont(static_cast<int>(QFontMetricsF(font_).horizontalAdvance(QChar(0x25A1))));
    const QFontMetricsF fm(font);
    painter.setFont(font);
    const QColor control = toQColor(color_);
    // Fills the mark's own box before drawing the glyph, so the mark covers what lies under it. A
    // reversed mark swaps its colour with the editor's background.
    auto draw = [&](EditMarkKind kind, char16_t ch, double along, double top) {
        const TEditMark& mark = *byKind[static_cast<int>(kind)];
        if (!mark.enabled())
            return;
        const QString glyph = EditMarkGlyph(kind, ch);
        const QPointF at = QPointF(std::floor(along), top) + EditMarkOffset(kind);
        const QColor color = toQColor(mark.color());
        painter.fillRect(QRectF(at, QSizeF(fm.horizontalAdvance(glyph), fm.height())),
                         mark.reversed() ? color : control);
        painter.setPen(mark.reversed() ? control : color);
        painter.drawText(at + QPointF(0, fm.ascent()), glyph);
    };
    const int selStart = cursor_.selectionStart(), selEnd = cursor_.selectionEnd();
    const int textEnd = document_.characterCount() - 1;
    const int preeditAt = layout_.preeditPosition();
    const auto [firstLine, lastLine] = linesOf(flow, pitch, layout_.lineCount());
    for (int line = firstLine; line <= lastLine; ++line) {
        const int number = layout_.blockOfLine(line);
        const MemoBlock& block = layout_.block(number);
        const int index = line - layout_.firstLine(number);
        const MemoLine& row = block.lines[static_cast<size_t>(index)];
        const QTextBlock source = document_.findBlockByNumber(number);
        const double top = line * pitch;
        for (int i = row.first; i < row.end; ++i) {
            const MemoCluster& c = block.clusters[static_cast<size_t>(i)];
            const int position = layout_.positionOf(number, c.pos);
            EditMarkKind kind;
            // kind is filled in by EditMarkOfCharacter() and is used just when that returns true.
            // Selected characters and those at the composition's position are passed over.
            if ((position >= selStart && position < selEnd) || position == preeditAt ||
                !EditMarkOfCharacter(block.text[c.pos].unicode(), kind))
                continue;
            draw(kind, block.text[c.pos].unicode(), c.along, top);
        }
        // A wrapped line that is not its block's last has no line end to mark.
        if (index + 1 < static_cast<int>(block.lines.size()))
            continue;
        const int end = source.position() + source.length() - 1;  // the line end's own position
        // The last block carries the end-of-text mark instead of a line end. A selected line end
        // shows no mark, and the end-of-text mark is left out when a selection reaches the text's
        // end.
        if (number + 1 < layout_.blockCount()) {
            if (!(end >= selStart && end < selEnd))
                draw(EditMarkKind::LineEnd, 0, row.extent, top);
        } else if (selEnd == selStart || selEnd < textEnd) {
            draw(EditMarkKind::EndOfText, 0, row.extent, top);
        }
    }
    painter.restore();
}

void TExtMemo::paintMarkers(QPainter& painter)
{
    if (!editAreaActive())
        return;
    const TEditMargin& margin = *editArea_->margin();
    const int edge = margin.left() + editArea_->width();
    if (wordWrapMarker_->enabled()) {
        // With an overflow allowed, the marker moves one pixel beyond the edge.
        const int x = edge + (editArea_->overFlow() > 0 ? 1 : 0);
        painter.fillRect(QRect(x, 0, 1, viewport()->height()), toQColor(wordWrapMarker_->color()));
    }
    // The caret's line is not marked while text is selected.
    if (caretMarker_->enabled() && !cursor_.hasSelection()) {
        const QRect format = formattingRect();
        const MemoLayout::Place place = layout_.place(cursor_.position(), caretAtLineEnd_);
        const int square = static_cast<int>(QFontMetricsF(font_).horizontalAdvance(QChar(0x25A1)));
        const int y =
            format.top() + static_cast<int>(place.line * layout_.pitch()) - verticalScrollBar()->value() + square;
        painter.fillRect(QRect(format.left(), y, std::max(0, edge - format.left()), 1),
                         toQColor(caretMarker_->color()));
    }
}

}  // namespace pendra
