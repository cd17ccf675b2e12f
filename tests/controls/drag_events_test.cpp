// Drag events of the ruler and the colour palette, driven through Qt's drag and drop events.
#include "controls/color_palette.h"
#include "controls/scaler.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pendra {
namespace {

using State = GraphicControl::TDragState;

// One signal as it was received; whole sequences are compared, so a missing, extra or misplaced
// signal fails the test.
struct DragReport {
    std::string what;
    int x, y;
    bool operator==(const DragReport&) const = default;
};

// Lets a failed comparison print a report as, for example, move@7,8.
std::ostream& operator<<(std::ostream& out, const DragReport& r) { return out << r.what << "@" << r.x << "," << r.y; }

// Factories rather than objects, because a QObject cannot be copied and each test needs controls
// without handlers or drag state left from another.
const std::vector<std::function<std::unique_ptr<GraphicControl>()>> kControls = {
    [] { return std::make_unique<TScaler>(); },
    [] { return std::make_unique<TColorPalette>(); },
};

// Sends an enter, a move, and then a drop or a leave; gives whether enter and move were accepted.
struct DragDriver {
    GraphicControl& control;
    // The events hold just a pointer to this, so it has to outlive them; as a member it lasts as
    // long as the driver.
    QMimeData data;

    // Delivery is synchronous, so the temporary event still exists when its accepted flag is read
    // back. Enter and move events derive from QDropEvent, which lets one function send all three
    // kinds.
    bool send(QDropEvent&& event)
    {
        QApplication::sendEvent(&control, &event);
        return event.isAccepted();
    }
    bool enter(QPoint p) { return send(QDragEnterEvent(p, Qt::CopyAction, &data, Qt::LeftButton, {})); }
    bool move(QPoint p) { return send(QDragMoveEvent(p, Qt::CopyAction, &data, Qt::LeftButton, {})); }
    bool drop(QPoint p) { return send(QDropEvent(p, Qt::CopyAction, &data, Qt::LeftButton, {})); }
    // A leave event carries no position, so whatever position is reported with it comes from the
    // control.
    void leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(&control, &event);
    }
};

TEST(DragEvents, OverAndDropReportStatesAndPositionsWhenTheHandlerAccepts)
{
    for (const auto& make : kControls) {
        auto control = make();
        SCOPED_TRACE(control->metaObject()->className());
        std::vector<DragReport> reports;
        // Indexed by the drag state, so the order must follow the values of TDragState.
        const char* names[] = {"enter", "leave", "move"};
        QObject::connect(control.get(), &GraphicControl::OnDragOver, [&](QObject* source, int x, int y, State s, bool& accept) {
            EXPECT_EQ(source, nullptr);  // nothing of this program is being dragged
            EXPECT_TRUE(accept);         // a connected handler starts from yes
            reports.push_back({names[s], x, y});
        });
        QObject::connect(control.get(), &GraphicControl::OnDragDrop, [&](QObject*, int x, int y) {
            reports.push_back({"drop", x, y});
        });
        DragDriver drag{*control, {}};
        EXPECT_TRUE(drag.enter({3, 4}));
        EXPECT_TRUE(drag.move({7, 8}));
        drag.leave();
        EXPECT_TRUE(drag.enter({5, 6}));
        EXPECT_TRUE(drag.drop({9, 10}));
        // The leave is reported at (7, 8), the position of the last move, and the drop comes
        // without a leave before it.
        const std::vector<DragReport> expected{{"enter", 3, 4}, {"move", 7, 8}, {"leave", 7, 8}, {"enter", 5, 6}, {"drop", 9, 10}};
        EXPECT_EQ(reports, expected);
    }
}

// A refused enter also keeps the moves, the drop and the leave from the control.
TEST(DragEvents, NothingIsAcceptedWithoutAHandlerOrWhenTheHandlerRefuses)
{
    for (const auto& make : kControls) {
        auto control = make();
        SCOPED_TRACE(control->metaObject()->className());
        DragDriver drag{*control, {}};
        // With no handler connected yet, the enter is refused by default.
        EXPECT_FALSE(drag.enter({3, 4}));
        std::vector<State> states;
        QObject::connect(control.get(), &GraphicControl::OnDragOver, [&](QObject*, int, int, State s, bool& accept) {
            states.push_back(s);
            accept = false;
        });
        int drops = 0;
        QObject::connect(control.get(), &GraphicControl::OnDragDrop, [&] { ++drops; });
        EXPECT_FALSE(drag.enter({3, 4}));
        EXPECT_FALSE(drag.move({5, 4}));
        EXPECT_FALSE(drag.drop({5, 4}));
        drag.leave();
        // One entry although enter, move, drop and leave were all sent, and the enter before the
        // handler was connected left nothing behind.
        EXPECT_EQ(states, std::vector<State>{GraphicControl::dsDragEnter});
        EXPECT_EQ(drops, 0);
    }
}

// Under the offscreen platform no window takes the drop: the drag ends without a target.
TEST(DragEvents, BeginDragRaisesStartThenEndWithTheTarget)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "a drag on a real display waits for the mouse";
    for (const auto& make : kControls) {
        auto control = make();
        SCOPED_TRACE(control->metaObject()->className());
        std::vector<std::string> order;
        QObject::connect(control.get(), &GraphicControl::OnStartDrag, [&] { order.push_back("start"); });
        QObject::connect(control.get(), &GraphicControl::OnEndDrag, [&](QObject* target, int x, int y) {
            EXPECT_EQ(target, nullptr);
            EXPECT_EQ(QPoint(x, y), QPoint(0, 0));
            order.push_back("end");
        });
        // Returns only when the drag has ended, so both signals are already in the list; a drag
        // without a target reports null at (0, 0).
        control->BeginDrag();
        EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
    }
}

}  // namespace
}  // namespace pendra
