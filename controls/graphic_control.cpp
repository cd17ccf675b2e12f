/*
 * Keeps the control's picture in an image and copies that image to the widget at each paint event.
 * Invalidate only sets a flag and schedules an update; the next paintEvent clears the flag, runs
 * the subclass's Paint and then copies the image. Mouse events and drags, both from and onto the
 * control, go out as signals in whole-pixel coordinates.
 */
#include "controls/graphic_control.h"

#include "controls/device_ratio.h"

#include "platform/canvas.h"

#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace pendra {

GraphicControl::GraphicControl(Color color, QWidget* parent) : QWidget(parent), color_(color)
{
    // Qt then leaves the background unfilled before a paint, so the image has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A drag the control does not accept goes on to its parent, so dropped files still
    // reach the window.
    setAcceptDrops(true);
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

bool GraphicControl::surfaceFits() const
{
    // The ratio is compared as well as the size: 100 pixels at ratio 2 and 200 pixels at ratio 1
    // both need an image 200 wide.
    const int ratio = DeviceRatio(*this);
    return surface_.size() == size() * ratio && surface_.devicePixelRatio() == ratio;
}

void GraphicControl::drawOnSurface(const std::function<void(Canvas&)>& draw)
{
    if (!surfaceFits()) {
        // At device resolution: the canvas draws in the control's pixels, the image holds
        // the screen's.
        const int ratio = DeviceRatio(*this);
        // A new image starts with undefined pixels, so the first drawing after a size change has
        // to cover all of it.
        surface_ = QImage(size() * ratio, QImage::Format_RGB32);
        surface_.setDevicePixelRatio(ratio);
    }
    // A control without width or height gets a null image, which cannot be drawn on.
    if (surface_.isNull())
        return;
    {
        Canvas canvas(&surface_, logicalDpiY());
        draw(canvas);
    }
    // During Paint the copy to the screen follows in the same paint event, so another update would
    // only repeat it.
    if (!painting_)
        update();
}

void GraphicControl::paintEvent(QPaintEvent*)
{
    if (paintPending_) {
        // Cleared before Paint runs, so that an Invalidate made while painting still counts for
        // the next paint.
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
    if (!surfaceFits())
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
    // A press dragged off the control and released outside ends in OnMouseUp without OnClick;
    // inside, OnClick comes first.
    if (e->button() == Qt::LeftButton && rect().contains(p))
        emit OnClick();
    emit OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void GraphicControl::mouseDoubleClickEvent(QMouseEvent*) { emit OnDblClick(); }

void GraphicControl::BeginDrag()
{
    emit OnStartDrag();
    auto* drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    // exec returns only when the drag has ended, so the target is known below.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    QObject* target = drag->target();
    QPoint at;
    if (auto* widget = qobject_cast<QWidget*>(target))
        at = widget->mapFromGlobal(QCursor::pos());
    drag->deleteLater();
    emit OnEndDrag(target, at.x(), at.y());
}

bool GraphicControl::reportDragOver(TDragState state)
{
    // Accept starts true only with a handler connected; the handler may then clear it.
    bool accept = isSignalConnected(QMetaMethod::fromSignal(&GraphicControl::OnDragOver));
    emit OnDragOver(dragSource_, dragPosition_.x(), dragPosition_.y(), state, accept);
    return accept;
}

// Qt sends moves and the drop only to a widget that accepted the enter.
void GraphicControl::dragOver(QDragMoveEvent* e, TDragState state)
{
    dragSource_ = e->source();
    dragPosition_ = e->position().toPoint();
    if (reportDragOver(state))
        e->acceptProposedAction();
    else
        e->ignore();
}

void GraphicControl::dragEnterEvent(QDragEnterEvent* e) { dragOver(e, dsDragEnter); }

void GraphicControl::dragMoveEvent(QDragMoveEvent* e) { dragOver(e, dsDragMove); }

void GraphicControl::dragLeaveEvent(QDragLeaveEvent*)
{
    // A leave event carries neither source nor position, so the last ones seen are reported and
    // the answer is ignored.
    reportDragOver(dsDragLeave);
    dragSource_ = nullptr;
}

void GraphicControl::dropEvent(QDropEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A drop is not followed by a leave event, so the source is forgotten here too.
    dragSource_ = nullptr;
    e->acceptProposedAction();
    emit OnDragDrop(e->source(), p.x(), p.y());
}

}  // namespace pendra
