/*
 * Turns a release into the subclass's released() call; Escape repaints the label from its
 * recording, without recording it again.
 */
#include "editor/creation_tool.h"

#include "editor/canvas_view.h"

namespace pendra {

void CreationTool::release(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p)
{
    released(button, modifiers, button == Qt::RightButton ? canvas_.snapToGrid(p) : p);
}

void CreationTool::escape() { canvas_.paint(); }

}  // namespace pendra
