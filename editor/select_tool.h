#pragma once
// The select tool: a press picks the item under the pointer on the current layer, or takes
// hold of the selected item by its body or a handle; a drag moves or resizes it with an
// outline drawn by inversion (an arc text moves its marks, measured as they go); the
// release makes the change as one document operation. The right button opens the canvas's
// context menu on the item it picked.
#include "editor/canvas_tool.h"
#include "editor/hit_test.h"

#include <QImage>
#include <memory>
#include <optional>

namespace pendra {

class CanvasView;
class EditorDocument;
class TTextItem;

class SelectTool : public CanvasTool {
public:
    SelectTool(EditorDocument& document, CanvasView& canvas, ToolHost& host);
    ~SelectTool() override;

    QCursor cursor() const override;
    void press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) override;
    void move(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint p) override;
    void release(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) override;
    void escape() override;
    bool tracking() const override { return tracking_; }

private:
    // The zone of the selected item under the pointer, and its cursor.
    void hoverSelected(QPoint p);
    void moveStep(QPoint p, bool gridSteps);
    void resizeStep(QPoint p, bool snap, bool keepShape);
    void finishMove(QPoint p);
    void finishResize(QPoint p);
    OutlineShape outline() const;
    // The selected arc text's start point and centre follow the drag on a copy of it: marks
    // off, the copy moved and measured, marks on.
    void moveArcText(QPoint corner, std::optional<QPoint> centre);
    // The drag of an arc text ends: its copy goes, the marks are the item's again.
    void dropDraggedArcText();

    EditorDocument& document_;
    CanvasView& canvas_;
    ToolHost& host_;
    TrackZone hitZone_ = hzNone;  // the selected item's zone under the pointer, fixed by a press
    bool tracking_ = false;       // a press-drag is in progress
    QPoint downPoint_;            // the last press; for an arc-centre drag, the centre then
    QPoint lastPointer_;          // the pointer as last taken into account while moving
    std::unique_ptr<TTextItem> draggedArcText_;
    QImage measureSurface_{1, 1, QImage::Format_RGB32};  // the dragged arc text is measured on it
};

}  // namespace pendra
