#pragma once
// The tools that make a new item act on the button's release; the press does nothing. The
// context menu is off for them, so a release with the right button puts the point on the
// grid.
#include "editor/canvas_tool.h"

namespace pendra {

class CanvasView;
class EditorDocument;

class CreationTool : public CanvasTool {
public:
    CreationTool(EditorDocument& document, CanvasView& canvas, ToolHost& host)
        : document_(document), canvas_(canvas), host_(host)
    {
    }

    void press(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) override {}
    void move(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint) override {}
    void release(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) override;
    void escape() override;
    bool tracking() const override { return false; }

protected:
    // The release at `p`, on the grid for the right button.
    virtual void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) = 0;

    EditorDocument& document_;
    CanvasView& canvas_;
    ToolHost& host_;
};

}  // namespace pendra
