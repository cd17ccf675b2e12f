/*
 * Draws the editor's mouse cursors with QPainter and hands them out by kind. The first call of
 * EditorCursor draws them all into a static array and later calls return copies from it, so a
 * QGuiApplication must exist by then. The figures give the shapes; drawnCursor sets the colours.
 */
#include "controls/cursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace pendra {

namespace {

constexpr int kSize = 32;

// Draws a figure twice: a white outline for contrast, then black lines on top.
template <class F>
QCursor drawnCursor(F figure, int hotX, int hotY)
{
    QPixmap pix(kSize, kSize);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Three pixels of white under one of black leave a white rim on both sides of a line.
    p.setPen(QPen(Qt::white, 3));
    figure(p);
    p.setPen(QPen(Qt::black, 1));
    figure(p);
    p.end();
    return QCursor(pix, hotX, hotY);
}

void hand(QPainter& p, bool closed)
{
    // Palm and fingers; a closed hand folds the fingers down.
    const int fingerTop = closed ? 12 : 5;
    // Open fingers start at 5 and are 11 high, closed ones start at 12 and are 4 high, so both end
    // at 16, the palm's top. The outer two sit 2 lower.
    for (int i = 0; i < 4; ++i)
        p.drawRect(10 + 3 * i, fingerTop + (i == 0 || i == 3 ? 2 : 0), 3, 16 - fingerTop);
    p.drawRoundedRect(9, 16, 14, 10, 3, 3);
    if (!closed)
        p.drawLine(9, 18, 5, 13);
}

QCursor makeCursor(EditorCursorKind kind)
{
    switch (kind) {
    case EditorCursorKind::Cross:
        return drawnCursor([](QPainter& p) {
            p.drawLine(15, 4, 15, 26);
            p.drawLine(4, 15, 26, 15);
        }, 15, 15);
    case EditorCursorKind::Dropper:
        return drawnCursor([](QPainter& p) {
            p.drawLine(2, 29, 6, 25);
            QPainterPath body;
            body.moveTo(6, 25);
            body.lineTo(17, 14);
            body.lineTo(19, 16);
            body.lineTo(8, 27);
            body.closeSubpath();
            p.drawPath(body);
            p.drawEllipse(19, 6, 7, 7);
            p.drawLine(15, 12, 21, 18);
        }, 2, 29);
    case EditorCursorKind::OpenHand: return drawnCursor([](QPainter& p) { hand(p, false); }, 16, 16);
    case EditorCursorKind::TextBox:
        return drawnCursor([](QPainter& p) {
            p.drawLine(15, 6, 15, 24);
            p.drawLine(12, 6, 18, 6);
            p.drawLine(12, 24, 18, 24);
            // Copied from the current pen, so that the dashes are white in the first pass and
            // black in the second.
            QPen dashed = p.pen();
            dashed.setStyle(Qt::DashLine);
            p.save();
            p.setPen(dashed);
            p.drawRect(6, 2, 18, 26);
            p.restore();
        }, 15, 15);
    case EditorCursorKind::FourWayArrow:
        return drawnCursor([](QPainter& p) {
            p.drawLine(15, 3, 15, 27);
            p.drawLine(3, 15, 27, 15);
            // Each row is a tip and the step from it towards the middle. From the tip 15, 3 with
            // step 0, 1 the two strokes end at 18, 6 and 12, 6.
            for (auto [x, y, dx, dy] : std::array<std::array<int, 4>, 4>{{{15, 3, 0, 1}, {15, 27, 0, -1}, {3, 15, 1, 0}, {27, 15, -1, 0}}}) {
                p.drawLine(x, y, x + 3 * dx + 3 * dy, y + 3 * dy + 3 * dx);
                p.drawLine(x, y, x + 3 * dx - 3 * dy, y + 3 * dy - 3 * dx);
            }
        }, 15, 15);
    case EditorCursorKind::ClosedHand: return drawnCursor([](QPainter& p) { hand(p, true); }, 16, 16);
    }
    return QCursor(Qt::ArrowCursor);
}

// Relies on the kinds counting up from 1 with ClosedHand last; a kind added after it needs this
// changed too.
constexpr int kCursorCount = static_cast<int>(EditorCursorKind::ClosedHand);

}  // namespace

QCursor EditorCursor(EditorCursorKind kind)
{
    static std::array<QCursor, kCursorCount> cursors = [] {
        std::array<QCursor, kCursorCount> all;
        for (int i = 0; i < kCursorCount; ++i)
            all[static_cast<std::size_t>(i)] = makeCursor(static_cast<EditorCursorKind>(i + 1));
        return all;
    }();
    return cursors[static_cast<std::size_t>(static_cast<int>(kind) - 1)];
}

}  // namespace pendra
