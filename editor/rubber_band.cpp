/*
 * Computes the free corner from the pointer alone, with no state between calls: the point is
 * snapped first and constrained afterwards.
 */
#include "editor/rubber_band.h"

#include "editor/track_steps.h"

#include <cstdlib>

namespace pendra {

OutlineShape RubberBandFigure(ToolKind tool)
{
    switch (tool) {
    case tkLine: return okLine;
    case tkEllipse: return okEllipse;
    case tkRoundRect: return okRoundRect;
    default: return okRect;
    }
}

QPoint RubberBandPoint(QPoint p, QPoint start, ToolKind tool, bool snap, bool constrain,
                       const EditorCanvasState& view)
{
    if (snap)
        p = SnapToGrid(p, view);
    if (!constrain)
        return p;
    const int dx = std::abs(p.x() - start.x());
    const int dy = std::abs(p.y() - start.y());
    if (tool == tkLine)
        return dy < dx ? QPoint(p.x(), start.y()) : QPoint(start.x(), p.y());
    // The longer axis sets the side: start (10, 10) and p (40, 20) give dx 30, dy 10 and the
    // corner (40, 40).
    if (dy < dx)
        return QPoint(p.x(), p.y() >= start.y() ? start.y() + dx : start.y() - dx);
    return QPoint(p.x() >= start.x() ? start.x() + dy : start.x() - dy, p.y());
}

}  // namespace pendra
