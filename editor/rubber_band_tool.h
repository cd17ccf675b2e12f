#pragma once
// The line, shape and multi-line text tools: a first release starts a rubber band drawn by
// inversion, which follows the pointer (on the grid with Shift; level or upright, or square,
// with Ctrl), and a second release makes the item of the active tool from it (with the right
// button and without Shift, its end on the grid): a line, a shape of the palette's style,
// or a multi-line text typed in the text dialog.
#include "editor/creation_tool.h"
#include "editor/hit_test.h"
#include "render/editor_canvas_state.h"

namespace pendra {

// A segment for the line tool, the shape tools' own outline, a rectangle for the
// multi-line text tool.
OutlineShape RubberBandFigure(ToolKind tool);

// The free corner for the pointer `p` with the fixed corner at `start` (paint box pixels):
// on the grid with `snap`, and with `constrain` a horizontal or vertical line, or a square's
// corner on the pointer's side.
QPoint RubberBandPoint(QPoint p, QPoint start, ToolKind tool, bool snap, bool constrain,
                       const EditorCanvasState& view);

class RubberBandTool : public CreationTool {
public:
    using CreationTool::CreationTool;
    QCursor cursor() const override;
    void move(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint p) override;
    void escape() override;
    bool tracking() const override { return tracking_; }

protected:
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) override;

private:
    void drawRubberBand();
    // The item of the active tool from the rubber band; false when it makes none.
    bool makeItem();

    bool tracking_ = false;  // the first release was taken
};

}  // namespace pendra
