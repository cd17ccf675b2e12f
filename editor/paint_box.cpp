#include "editor/paint_box.h"

#include <QPainter>

namespace pendra {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPaintBox::paintEvent(QPaintEvent* e)
{
    if (Surface.size() != size() && OnPaint)
        OnPaint();
    QPainter p(this);
    p.drawImage(0, 0, Surface);
    emit Painted();
}

}  // namespace pendra
