// The scroll box reports every scroll action with the positions before it, then code 8
// with the final positions, driven here through real scroll bar input.
#include "controls/zp_scroll_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

namespace pendra {
namespace {

struct Report {
    char bar;  // 'H' or 'V'
    // Both positions come with every report, whichever bar was moved.
    int hPos;
    int vPos;
    int code;
    // Member-wise equality lets whole report lists be compared, order and length included.
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by its name in the type's namespace and prints H(30,40,8) style text
// instead of raw bytes when a comparison fails.
void PrintTo(const Report& r, std::ostream* os) { *os << r.bar << "(" << r.hPos << "," << r.vPos << "," << r.code << ")"; }

class ScrollBoxTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The content is five times the box in both directions, so both bars have a range to
        // scroll through.
        box.resize(200, 200);
        auto* content = new QWidget;
        content->resize(1000, 1000);
        box.setWidget(content);
        box.show();
        // Connected after show(), so nothing reported while the box is first shown gets into the
        // list.
        QObject::connect(&box, &TzpScrollBox::OnHScroll,
                         [this](int h, int v, int code) { reports.push_back({'H', h, v, code}); });
        QObject::connect(&box, &TzpScrollBox::OnVScroll,
                         [this](int h, int v, int code) { reports.push_back({'V', h, v, code}); });
    }

    // Gives the place of an arrow, a page area or the thumb in the bar's own coordinates, by
    // asking the style with an option filled from the bar's present state. The thumb's place
    // depends on the position, so ask again after the bar has moved.
    QRect part(QScrollBar* bar, QStyle::SubControl control)
    {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = bar->orientation();
        // initFrom() knows only a plain widget and does not set this state, which styles use to
        // tell a horizontal bar.
        if (bar->orientation() == Qt::Horizontal)
            opt.state |= QStyle::State_Horizontal;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, control, bar);
    }

    TzpScrollBox box;
    std::vector<Report> reports;
};

TEST_F(ScrollBoxTest, ThumbDragReportsEachTrackWithThePreviousPositionThenTheEnd)
{
    QScrollBar* bar = box.horizontalScrollBar();
    // The grip is measured once, before the press; the moves below are offsets from this point, as
    // in a real drag.
    QPoint grip = part(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(15, 0));
    int first = bar->value();
    QTest::mouseMove(bar, grip + QPoint(40, 0));
    int second = bar->value();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(40, 0));

    // The bar must really have moved twice, or equal positions would hide a report that carries
    // the new position instead of the previous one.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    // The first move reports 0 and the second reports the position the first one reached. Letting
    // go adds a report of the final position and then the end, both at the same place.
    EXPECT_EQ(reports, (std::vector<Report>{{'H', 0, 0, scTrack},
                                            {'H', first, 0, scTrack},
                                            {'H', second, 0, scPosition},
                                            {'H', second, 0, scEndScroll}}));
    EXPECT_EQ(box.widget()->x(), -second);
}

TEST_F(ScrollBoxTest, EachSingleActionReportsItsCodeBeforeAndTheEndAfter)
{
    struct Case {
        const char* name;
        // The action receives the fixture as an argument, because these lambdas capture nothing.
        std::function<void(ScrollBoxTest&)> act;
        char bar;
        int code;
    } cases[] = {
        {"arrow right", [](ScrollBoxTest& t) {
             QScrollBar* bar = t.box.horizontalScrollBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, t.part(bar, QStyle::SC_ScrollBarAddLine).center());
         }, 'H', scLineDown},
         {"page down on the bar", [](ScrollBoxTest& t) {
             QScrollBar* bar = t.box.verticalScrollBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, t.part(bar, QStyle::SC_ScrollBarAddPage).center());
         }, 'V', scPageDown},
        {"right key", [](ScrollBoxTest& t) { QTest::keyClick(&t.box, Qt::Key_Right); }, 'H', scLineDown},
        {"page down key", [](ScrollBoxTest& t) { QTest::keyClick(&t.box, Qt::Key_PageDown); }, 'V', scPageDown},
        {"wheel down", [](ScrollBoxTest& t) {
             // An angle of -120 is one notch downward. It is reported as a line step, not a page
             // step, however far the box moves.
             QPoint at(50, 50);
             QWheelEvent wheel(at, t.box.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(t.box.viewport(), &wheel);
         }, 'V', scLineDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two starting positions differ and are not 0, so swapped or missing values would
        // show. Moving the bars here may itself be reported, so the list is cleared before the
        // action.
        box.horizontalScrollBar()->setValue(30);
        box.verticalScrollBar()->setValue(40);
        reports.clear();
        c.act(*this);
        int h = box.horizontalScrollBar()->value();
        int v = box.verticalScrollBar()->value();
        // Only the bar named in the case may move; the other stays exactly where it was set.
        EXPECT_TRUE(c.bar == 'H' ? h > 30 && v == 40 : v > 40 && h == 30);
        // The first report still carries 30 and 40, the positions before the action; the second
        // carries those it led to.
        EXPECT_EQ(reports, (std::vector<Report>{{c.bar, 30, 40, c.code}, {c.bar, h, v, scEndScroll}}));
        EXPECT_EQ(box.widget()->pos(), QPoint(-h, -v));
    }
}

TEST_F(ScrollBoxTest, HeldArrowEndsOnlyWhenReleased)
{
    QScrollBar* bar = box.horizontalScrollBar();
    QPoint arrow = part(bar, QStyle::SC_ScrollBarSubLine).center();
    // Starting at 100 leaves room for several steps back towards 0.
    bar->setValue(100);
    reports.clear();
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    int afterPress = bar->value();
    // With the button still down there is one step and no end report yet.
    EXPECT_EQ(reports, (std::vector<Report>{{'H', 100, 0, scLineUp}}));
    // The bar's auto-repeat steps on while the button is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    ASSERT_GE(reports.size(), 3u);
    // The repeated step reports the position that the press had reached, so each report again
    // looks back by one step.
    EXPECT_EQ(reports[1], (Report{'H', afterPress, 0, scLineUp}));
    EXPECT_EQ(reports.back(), (Report{'H', bar->value(), 0, scEndScroll}));
    // The loop stops before the last report, which is the end; everything before it must be a line
    // step, so no end was reported between repeats.
    for (std::size_t i = 0; i + 1 < reports.size(); ++i)
        EXPECT_EQ(reports[i].code, scLineUp);
}

}  // namespace
}  // namespace pendra
