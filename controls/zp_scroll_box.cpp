#include "controls/zp_scroll_box.h"

#include <QEvent>
#include <QScrollBar>

namespace pendra {

// A scroll bar that knows when a scroll action is under way and reports its end once the
// event that drove it (mouse release, wheel, context menu, auto-repeat stop) is handled.
class TzpScrollBox::ScrollBar : public QScrollBar {
public:
    ScrollBar(Qt::Orientation orientation, TzpScrollBox* box) : QScrollBar(orientation), box_(box)
    {
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { onAction(action); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] { begin(scPosition); });
    }

    // Reports code 8 if an action ran and nothing keeps it going (thumb held, arrow repeat).
    void finishIfIdle()
    {
        if (pending_ && !isSliderDown() && repeatAction() == SliderNoAction) {
            pending_ = false;
            box_->report(orientation(), scEndScroll);
        }
    }

protected:
    bool event(QEvent* e) override
    {
        bool wheel = e->type() == QEvent::Wheel;
        inWheel_ = wheel;
        bool handled = QScrollBar::event(e);
        inWheel_ = false;
        finishIfIdle();
        return handled;
    }

private:
    void begin(int code)
    {
        pending_ = true;
        box_->report(orientation(), code);
    }

    void onAction(int action)
    {
        switch (action) {
        case SliderSingleStepSub: begin(scLineUp); break;
        case SliderSingleStepAdd: begin(scLineDown); break;
        case SliderPageStepSub: begin(scPageUp); break;
        case SliderPageStepAdd: begin(scPageDown); break;
        case SliderToMinimum: begin(scTop); break;
        case SliderToMaximum: begin(scBottom); break;
        case SliderMove:
            // The wheel scrolls by lines; every other move is the thumb being dragged.
            if (inWheel_)
                begin(sliderPosition() < value() ? scLineUp : scLineDown);
            else
                begin(scTrack);
            break;
        default: break;
        }
    }

    TzpScrollBox* box_;
    bool pending_ = false;
    bool inWheel_ = false;
};

TzpScrollBox::TzpScrollBox(QWidget* parent)
    : QScrollArea(parent),
      hbar_(new ScrollBar(Qt::Horizontal, this)),
      vbar_(new ScrollBar(Qt::Vertical, this))
{
    setHorizontalScrollBar(hbar_);
    setVerticalScrollBar(vbar_);
}

void TzpScrollBox::report(Qt::Orientation orientation, int code)
{
    // Actions report before the bar's value (and so the contents) moves.
    int h = hbar_->value();
    int v = vbar_->value();
    if (orientation == Qt::Horizontal)
        emit OnHScroll(h, v, code);
    else
        emit OnVScroll(h, v, code);
}

void TzpScrollBox::finishActions()
{
    hbar_->finishIfIdle();
    vbar_->finishIfIdle();
}

void TzpScrollBox::keyPressEvent(QKeyEvent* event)
{
    // The scroll area drives its bars' actions from the keyboard directly; each key press
    // is one whole action.
    QScrollArea::keyPressEvent(event);
    finishActions();
}

}  // namespace pendra
