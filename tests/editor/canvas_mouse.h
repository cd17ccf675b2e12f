#pragma once
// The mouse on the editor's paint box, as Qt delivers it: hovering (no button), pressing,
// moving with the button held, releasing, with the Shift and Ctrl state.
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace pendra::test {

struct CanvasMouse {
    QWidget* box;

    void hover(QPoint p, Qt::KeyboardModifiers m = {}) const
    {
        QMouseEvent e(QEvent::MouseMove, p, box->mapToGlobal(p), Qt::NoButton, Qt::NoButton, m);
        QApplication::sendEvent(box, &e);
    }
    void press(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) const
    {
        QTest::mousePress(box, b, m, p);
    }
    void moveHeld(QPoint p, Qt::KeyboardModifiers m = {}) const
    {
        QTest::mouseEvent(QTest::MouseMove, box, Qt::NoButton, m, p);
    }
    void release(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) const
    {
        QTest::mouseRelease(box, b, m, p);
    }
    // Hovers at `from`, presses, moves in `steps` even steps to `to` and releases there.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}, int steps = 4) const
    {
        hover(from, m);
        press(from, m);
        for (int k = 1; k <= steps; ++k)
            moveHeld(from + (to - from) * k / steps, m);
        release(to, m);
    }
    // A click that selects the item under `p` (or, on the selected item, changes nothing).
    void select(QPoint p) const
    {
        hover(p);
        press(p);
        release(p);
    }
    // A first press that selects the item under `from`, then the drag.
    void selectAndDrag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}, int steps = 4) const
    {
        select(from);
        drag(from, to, m, steps);
    }
};

inline CanvasMouse canvasMouse(TMainForm& f) { return {f.canvasView().paintBox()}; }

}  // namespace pendra::test
