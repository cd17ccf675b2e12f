/*
 * Steps an integer within a range from two arrow buttons or from the Up and Down keys of an
 * associated line edit. Both routes meet in step, which first takes over a number typed in the
 * field, then moves, writes the result back through setPosition and emits stepped. setPosition and
 * setRange change the value without that signal.
 */
#include "controls/up_down.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace pendra {

namespace {

// An arrow button that tells its owner of a release once the release has stepped.
class ArrowButton : public QToolButton {
public:
    ArrowButton(QWidget* parent, std::function<void()> released) : QToolButton(parent), released_(std::move(released)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The base class runs first because it emits clicked, so the step is done before the owner
        // hears of the release.
        QToolButton::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton)
            released_();
    }

private:
    std::function<void()> released_;
};

}  // namespace

TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (auto [button, arrow, delta] : {std::tuple{&up_, Qt::UpArrow, 1}, std::tuple{&down_, Qt::DownArrow, -1}}) {
        *button = new ArrowButton(this, [this] { emit MouseUp(); });
        (*button)->setArrowType(arrow);
        (*button)->setAutoRepeat(true);
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The delta is copied under a new name because C++17 lambdas cannot capture a structured
        // binding directly.
        connect(*button, &QToolButton::clicked, this, [this, d = delta] { step(d); });
        column->addWidget(*button);
    }
}

void TUpDown::setAssociate(QLineEdit* field)
{
    // Otherwise the former field's arrow keys would still reach this filter.
    if (field_)
        field_->removeEventFilter(this);
    field_ = field;
    if (field_) {
        field_->installEventFilter(this);
        field_->setText(QString::number(position_));
    }
}

void TUpDown::setRange(int min, int max)
{
    min_ = min;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds.
    max_ = std::max(min, max);
    setPosition(position_);
}

void TUpDown::setPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    if (field_)
        field_->setText(QString::number(position_));
}

void TUpDown::step(int delta)
{
    if (field_) {
        bool ok = false;
        const int typed = field_->text().trimmed().toInt(&ok);
        // Text that is no integer leaves the last position as the base. In a range of 0 to 10, a
        // typed 25 counts as 10, and a step up then gives 0 with wrapping or 10 without.
        if (ok)
            position_ = std::clamp(typed, min_, max_);
    }
    int next = position_ + delta;
    if (next > max_)
        next = wrap_ ? min_ : max_;
    else if (next < min_)
        next = wrap_ ? max_ : min_;
    setPosition(next);
    emit stepped(position_);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == field_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed, so the field does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace pendra
