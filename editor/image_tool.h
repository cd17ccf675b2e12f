#pragma once
// The image tool: a release opens the picture dialog, and the chosen picture becomes a new
// image with its top-left corner at the point, in the palette's shape style and
// transparency.
#include "editor/creation_tool.h"

namespace pendra {

class ImageTool : public CreationTool {
public:
    using CreationTool::CreationTool;
    QCursor cursor() const override { return QCursor(Qt::ArrowCursor); }

protected:
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) override;
};

}  // namespace pendra
