#include "editor/paint_box.h"

#include "controls/device_ratio.h"

#include <QMouseEvent>
#include <QPainter>

namespace pendra {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click gives the canvas the focus, so that the tool keys reach the window from it.
    setFocusPolicy(Qt::ClickFocus);
    // The owner opens its context menu after the release, so the right button's press and
    // release both arrive here.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QRect TPaintBox::ShownRect() const
{
    const QWidget* parent = parentWidget();
    return parent ? QRect(mapFromParent(QPoint(0, 0)), parent->size()) & rect() : rect();
}

bool TPaintBox::surfaceFits() const
{
    const int ratio = DeviceRatio(*this);
    return Surface.size() == size() * ratio && Surface.devicePixelRatio() == ratio;
}

void TPaintBox::shown()
{
    if (surfaceFits() && OnShow)
        OnShow();
}

// The viewport it lies in shows more or less of it when it is resized.
bool TPaintBox::event(QEvent* e)
{
    if (e->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (e->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(e);
}

bool TPaintBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        shown();
    return QWidget::eventFilter(watched, e);
}

void TPaintBox::moveEvent(QMoveEvent*) { shown(); }

void TPaintBox::paintEvent(QPaintEvent* e)
{
    if (!surfaceFits() && OnPaint)
        OnPaint();
    else
        shown();
    // The surface holds device pixels: the part to show is taken at its ratio.
    const QRect r = e->rect();
    const qreal ratio = Surface.devicePixelRatio();
    QPainter p(this);
    p.drawImage(QRectF(r), Surface, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    emit Painted();
}

// The surface follows the size at once, so that marks and outlines drawn before the next
// paint land on an image of the new size.
void TPaintBox::resizeEvent(QResizeEvent*)
{
    if (!surfaceFits() && OnPaint)
        OnPaint();
}

void TPaintBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit OnMouseMove(e->buttons(), e->modifiers(), p.x(), p.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

}  // namespace pendra
