#include "controls/graphic_control.h"

#include "platform/canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace pendra {

GraphicControl::GraphicControl(Color color, QWidget* parent) : QWidget(parent), color_(color)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphicControl::setColor(Color c)
{
    if (c == color_)
        return;
    color_ = c;
    Invalidate();
}

void GraphicControl::Invalidate()
{
    paintPending_ = true;
    update();
}

void GraphicControl::drawOnSurface(const std::function<void(Canvas&)>& draw)
{
    if (surface_.size() != size())
        surface_ = QImage(size(), QImage::Format_RGB32);
    if (surface_.isNull())
        return;
    {
        Canvas canvas(&surface_, logicalDpiY());
        draw(canvas);
    }
    if (!painting_)
        update();
}

void GraphicControl::paintEvent(QPaintEvent*)
{
    if (paintPending_) {
        paintPending_ = false;
        painting_ = true;
        Paint();
        painting_ = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void GraphicControl::resizeEvent(QResizeEvent*)
{
    // Rendering a hidden widget repeats its resize event; only a new size needs a repaint.
    if (surface_.size() != size())
        Invalidate();
}

void GraphicControl::showEvent(QShowEvent*) { Invalidate(); }

void GraphicControl::mousePressEvent(QMouseEvent* e)
{
    QPoint p = e->position().toPoint();
    emit OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void GraphicControl::mouseMoveEvent(QMouseEvent* e)
{
    QPoint p = e->position().toPoint();
    emit OnMouseMove(e->buttons(), e->modifiers(), p.x(), p.y());
}

void GraphicControl::mouseReleaseEvent(QMouseEvent* e)
{
    QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && rect().contains(p))
        emit OnClick();
    emit OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void GraphicControl::mouseDoubleClickEvent(QMouseEvent*) { emit OnDblClick(); }

}  // namespace pendra
