/*
 * Shows a colour through the widget's own palette and turns a left-button release over the panel
 * into clicked().
 */
#include "editor/color_swatch.h"

#include <QMouseEvent>

namespace pendra {

ColorSwatch::ColorSwatch(QWidget* parent, Color color) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setColor(color);
}

void ColorSwatch::setColor(Color c)
{
    color_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(c));
    setPalette(p);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing outside the panel emits nothing, so a press can be abandoned by dragging off.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

}  // namespace pendra
