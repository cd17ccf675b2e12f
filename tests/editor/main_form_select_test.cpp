// Picking items with the select tool through real mouse events: which item a press
// selects, the hover zones and their cursors, the context menu, the pointer read-out and
// the ruler markers.
#include "canvas_mouse.h"
#include "controls/cursors.h"
#include "controls/scaler.h"
#include "controls/zp_scroll_box.h"
#include "document/editing_support.h"
#include "editor_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::canvasMouse;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::labelOf;
using pendra::test::zoom;
using pendra::test::control;

namespace {

struct Zoomed {
    int percent;
    QPoint screen(int x, int y) const { return {x * percent / 100, y * percent / 100}; }
};

constexpr Zoomed kZooms[] = {{50}, {100}, {200}};

void zoomTo(TMainForm& f, int percent)
{
    zoom(f, percent);
    ASSERT_EQ(f.canvasView().surface().size(), f.canvasView().paintBox()->size());
}

}  // namespace

// Of two overlapping items the later one is picked; items of other layers are not, and a
// hidden layer's items are when it is the chosen layer.
TEST_F(EditorTest, APressPicksTheTopItemOfTheChosenLayer)
{
    for (const Zoomed z : kZooms) {
        TMainForm& f = start();
        LabelDocument arranged;
        arranged.Layers.push_back({"top", true});
        arranged.AppendItem(test::makeImage(40, 40), 0);  // 30 × 20
        arranged.AppendItem(test::makeShape(60, 50, 40, 30), 0);
        arranged.AppendItem(test::makeShape(200, 200, 40, 40), 1);
        arrange(f, arranged);
        f.show();
        zoomTo(f, z.percent);
        const auto mouse = canvasMouse(f);
        auto click = [&](int x, int y) {
            mouse.hover(z.screen(x, y));
            mouse.press(z.screen(x, y));
            mouse.release(z.screen(x, y));
            return f.document().selectedIndex();
        };
        EXPECT_EQ(click(64, 55), 1) << z.percent;  // both lie there: the later wins
        EXPECT_TRUE(act(f, "mEditCut")->isEnabled());
        EXPECT_EQ(click(50, 46), 0) << z.percent;
        EXPECT_EQ(click(220, 220), -1) << z.percent;  // on layer 1
        EXPECT_FALSE(act(f, "mEditCut")->isEnabled());
        f.document().chooseLayer(1);
        f.document().setLayerVisible(1, false);
        EXPECT_EQ(click(220, 220), 2) << z.percent;
        EXPECT_EQ(click(50, 46), -1) << z.percent;  // layer 0 is no longer chosen
        finish();
    }
}

// A press on an item that is not selected only selects it; the next press drags it, even
// where another item lies above the selected one.
TEST_F(EditorTest, APressInsideTheSelectedItemMovesItUnderAnother)
{
    for (const Zoomed z : kZooms) {
        TMainForm& f = start();
        LabelDocument arranged;
        arranged.AppendItem(test::makeShape(40, 40, 60, 40), 0);
        arranged.AppendItem(test::makeShape(70, 50, 60, 40), 0);
        arrange(f, arranged);
        f.show();
        zoomTo(f, z.percent);
        const auto mouse = canvasMouse(f);
        // Selecting the lower one where it is alone, then dragging does nothing.
        mouse.drag(z.screen(50, 60), z.screen(90, 80));
        EXPECT_EQ(f.document().selectedIndex(), 0);
        EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(0).Left, 40);
        EXPECT_EQ(labelOf(f).Undo.Count(), 0);

        // Where both lie, the selected one moves.
        mouse.drag(z.screen(80, 60), z.screen(100, 80));
        EXPECT_EQ(f.document().selectedIndex(), 0);
        EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(0).Left, 60) << z.percent;
        EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(0).Top, 60);
        EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(1).Left, 70);
        EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"図形の位置変更\""));
        finish();
    }
}

// A press right after the selecting click, with no move between them (a touchpad's tap
// and drag), moves the item; so does a press on a handle reached without hovering.
TEST_F(EditorTest, APressWithoutAMoveAfterTheSelectingClickDrags)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(40, 40, 60, 40), 0);
    arrange(f, arranged);
    f.show();
    const auto mouse = canvasMouse(f);
    mouse.press({60, 60});
    mouse.release({60, 60});
    ASSERT_EQ(f.document().selectedIndex(), 0);
    mouse.press({60, 60});
    mouse.moveHeld({80, 70});
    mouse.release({80, 70});
    EXPECT_EQ(f.document().selectedIndex(), 0);
    EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(0).Left, 60);
    EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(0).Top, 50);
    EXPECT_EQ(act(f, "mEditUndo")->text(), QStringLiteral("元に戻す\"図形の位置変更\""));

    // The bottom-right handle, now at 120, 90; the pointer was last seen inside the body.
    mouse.press({120, 90});
    mouse.moveHeld({130, 95});
    mouse.release({130, 95});
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(0);
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(60, 50, 70, 45));
}

// A line of pen width 10 is picked up to 15 label units from it, a sloped line nowhere
// beyond its ends; a horizontal line strictly within its tolerance.
TEST_F(EditorTest, LinesArePickedWithinTheirPenWidthAndFive)
{
    TMainForm& f = start();
    auto sloped = test::makeLine({100, 100}, {500, 400});  // along (4, 3): distances come out exact
    sloped->PenWidth = 10;
    LabelDocument arranged;
    arranged.AppendItem(std::move(sloped), 0);
    auto flat = test::makeLine({100, 450}, {300, 450});
    flat->PenWidth = 10;
    arranged.AppendItem(std::move(flat), 0);
    arrange(f, arranged);
    f.show();
    const auto mouse = canvasMouse(f);
    struct Case {
        QPoint p;
        int picked;
    } cases[] = {
        {{309, 238}, 0},   // 15 units off the sloped line, normal to it
        {{312, 234}, -1},  // 20 units off
        {{504, 403}, -1},  // on its course, beyond the end
        {{200, 436}, 1},   // 14 above the flat line
        {{200, 435}, -1},  // 15 above: the flat test is strict
        {{305, 450}, -1},  // beyond its end
    };
    for (const Case& c : cases) {
        mouse.hover(c.p);
        mouse.press(c.p);
        mouse.release(c.p);
        EXPECT_EQ(f.document().selectedIndex(), c.picked) << c.p.x() << ',' << c.p.y();
    }
}

// The handles and the body of the selected item show their cursors; the tolerance is 5
// label units at every zoom.
TEST_F(EditorTest, HoverZonesShowTheirCursors)
{
    struct Tolerance {
        int percent, inside, outside;  // screen pixels from the corner
    } tolerances[] = {{50, 2, 3}, {100, 5, 6}, {200, 10, 11}};
    for (const Tolerance& t : tolerances) {
        TMainForm& f = start();
        LabelDocument arranged;
        arranged.AppendItem(test::makeShape(100, 100, 80, 60), 0);
        arrange(f, arranged);
        f.show();
        zoomTo(f, t.percent);
        const auto mouse = canvasMouse(f);
        const Zoomed z{t.percent};
        mouse.press(z.screen(120, 120));
        mouse.release(z.screen(120, 120));
        ASSERT_EQ(f.document().selectedIndex(), 0);
        const QPoint corner = z.screen(100, 100);
        mouse.hover(corner - QPoint(t.inside, t.inside));
        EXPECT_EQ(f.canvasView().paintBox()->cursor().shape(), Qt::SizeFDiagCursor) << t.percent;
        mouse.hover(corner - QPoint(t.outside, 0));
        EXPECT_EQ(f.canvasView().paintBox()->cursor().shape(), Qt::ArrowCursor) << t.percent;
        const std::pair<QPoint, Qt::CursorShape> zones[] = {
            {z.screen(180, 100), Qt::SizeBDiagCursor}, {z.screen(140, 160), Qt::SizeVerCursor},
            {z.screen(100, 130), Qt::SizeHorCursor},   {z.screen(180, 160), Qt::SizeFDiagCursor},
        };
        for (const auto& [p, shape] : zones) {
            mouse.hover(p);
            EXPECT_EQ(f.canvasView().paintBox()->cursor().shape(), shape) << t.percent << ' ' << p.x() << ',' << p.y();
        }
        mouse.hover(z.screen(150, 140));
        EXPECT_EQ(f.canvasView().paintBox()->cursor().pixmap().toImage(), EditorCursor(EditorCursorKind::OpenHand).pixmap().toImage());
        finish();
    }
}

// A release at the press point records nothing and leaves no outline behind.
TEST_F(EditorTest, AReleaseAtThePressPointChangesNothing)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeImage(100, 100), 0);
    arrange(f, arranged);
    f.show();
    const auto mouse = canvasMouse(f);
    mouse.press({110, 110});
    mouse.release({110, 110});
    const std::string before = test::describe(labelOf(f));
    const QImage shown = f.canvasView().surface().copy();
    // In grid steps the outline does not come back with the pointer.
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        mouse.hover({110, 110});
        mouse.press({110, 110}, m);
        mouse.moveHeld({150, 140}, m);
        mouse.moveHeld({110, 110}, m);
        mouse.release({110, 110}, m);
        EXPECT_EQ(labelOf(f).Undo.Count(), 0);
        EXPECT_FALSE(f.document().isModified());
        EXPECT_EQ(test::describe(labelOf(f)), before);
        EXPECT_EQ(f.canvasView().surface(), shown);
    }
}

// The right button selects like the left one; the context menu then opens on that item,
// and only with the select tool.
TEST_F(EditorTest, TheRightButtonSelectsAndOpensTheContextMenu)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeImage(100, 100), 0);
    arranged.AppendItem(test::makeImage(200, 100), 0);
    arrange(f, arranged);
    f.show();
    const auto mouse = canvasMouse(f);
    const QSignalSpy shown(control<QMenu>(f, "PopupMenu1"), &QMenu::aboutToShow);
    mouse.hover({210, 110});
    mouse.press({210, 110}, {}, Qt::RightButton);
    mouse.release({210, 110}, {}, Qt::RightButton);
    EXPECT_EQ(f.document().selectedIndex(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return control<QMenu>(f, "PopupMenu1")->isVisible(); }));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(act(f, "mEditDelete")->isEnabled());
    act(f, "mEditDelete")->trigger();
    control<QMenu>(f, "PopupMenu1")->close();
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    EXPECT_EQ(labelOf(f).ItemAs<TImageItem>(0).Left, 100);

    act(f, "mToolLine")->trigger();
    mouse.press({110, 110}, {}, Qt::RightButton);
    mouse.release({110, 110}, {}, Qt::RightButton);
    // The menu opens within the release or from an event queued by it: by the time a call
    // queued after the release has run, it would have been shown.
    bool flushed = false;
    QMetaObject::invokeMethod(&f, [&] { flushed = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return flushed; }));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(control<QMenu>(f, "PopupMenu1")->isVisible());
}

// A press on the panel around the paint box takes the selection and its marks away.
TEST_F(EditorTest, APressBesideThePaintBoxSelectsNothing)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeImage(100, 100), 0);
    arrange(f, arranged);
    f.show();
    zoomTo(f, 50);
    const QImage unmarked = f.canvasView().surface().copy();
    const auto mouse = canvasMouse(f);
    mouse.press({55, 55});
    mouse.release({55, 55});
    ASSERT_EQ(f.document().selectedIndex(), 0);
    ASSERT_NE(f.canvasView().surface(), unmarked);
    QWidget* panel = f.canvasView().scrollBox()->viewport();
    ASSERT_GT(panel->width(), f.canvasView().paintBox()->width() + 10);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(f.canvasView().paintBox()->width() + 5, 20));
    EXPECT_EQ(f.document().selectedIndex(), -1);
    EXPECT_EQ(f.canvasView().surface(), unmarked);
}

// The first status panel shows the pointer in label units; the ruler markers show the
// pointer, or the selected item's corner, and leave the rulers over a ruler.
TEST_F(EditorTest, PointerReadOutAndRulerMarkers)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeImage(100, 60), 0);
    arrange(f, arranged);
    f.show();
    zoomTo(f, 200);
    f.canvasView().scrollBox()->horizontalScrollBar()->setValue(30);
    const int scroll = f.canvasView().scrollBox()->horizontalScrollBar()->value();
    ASSERT_EQ(scroll, 30);
    const auto mouse = canvasMouse(f);
    mouse.hover({246, 91});
    EXPECT_EQ(f.statusPanels()[0]->text(), QStringLiteral("00123:00045"));
    EXPECT_EQ(f.canvasView().horzRuler()->position(), 246 - scroll + 20);
    EXPECT_EQ(f.canvasView().vertRuler()->position(), 91);

    auto overRuler = [&] {
        QMouseEvent e(QEvent::MouseMove, QPoint(5, 5), f.canvasView().horzRuler()->mapToGlobal(QPoint(5, 5)), Qt::NoButton,
                      Qt::NoButton, {});
        QApplication::sendEvent(f.canvasView().horzRuler(), &e);
    };
    overRuler();
    EXPECT_EQ(f.canvasView().horzRuler()->position(), -10);
    EXPECT_EQ(f.canvasView().vertRuler()->position(), -10);

    mouse.press({210, 130});
    mouse.release({210, 130});
    ASSERT_EQ(f.document().selectedIndex(), 0);
    EXPECT_EQ(f.canvasView().horzRuler()->position(), 200 - scroll + 20);
    EXPECT_EQ(f.canvasView().vertRuler()->position(), 120);
    mouse.hover({300, 300});
    EXPECT_EQ(f.canvasView().horzRuler()->position(), 200 - scroll + 20);
    overRuler();  // the selection keeps them
    EXPECT_EQ(f.canvasView().vertRuler()->position(), 120);

    // While the item moves, they follow its corner.
    mouse.hover({230, 140});
    mouse.press({230, 140});
    mouse.moveHeld({250, 160});
    EXPECT_EQ(f.canvasView().horzRuler()->position(), 220 - scroll + 20);
    EXPECT_EQ(f.canvasView().vertRuler()->position(), 140);
    mouse.release({250, 160});
}
