#pragma once
// The rubber band of the line, shape and multi-line text tools, between their two clicks:
// the figure each tool draws and where the pointer takes its free corner (screen pixels).
#include "editor/hit_test.h"
#include "render/editor_canvas_state.h"

#include <QPoint>

namespace pendra {

// A segment for the line tool, the shape tools' own outline, a rectangle for the
// multi-line text tool.
OutlineShape RubberBandFigure(ToolKind tool);

// The free corner for the pointer `p` with the fixed corner at `start`: on the grid with
// `snap`, and with `constrain` a horizontal or vertical line, or a square's corner on the
// pointer's side.
QPoint RubberBandPoint(QPoint p, QPoint start, ToolKind tool, bool snap, bool constrain,
                       const EditorCanvasState& view);

}  // namespace pendra
