/*
 * Chains the picture dialog, the document change and the return to the select tool, which receives
 * the change's result.
 */
#include "editor/image_tool.h"

#include "document/edit_ops.h"
#include "document/editor_document.h"
#include "editor/canvas_view.h"

namespace pendra {

void ImageTool::released(Qt::MouseButton, Qt::KeyboardModifiers, QPoint p)
{
    std::optional<LoadedPicture> chosen = host_.ChoosePicture();
    // With no picture chosen, nothing is inserted and the tool is not switched back.
    if (!chosen)
        return;
    const ToolSettings s = host_.CurrentSettings();
    host_.ReturnToSelect(document_.change(InsertPicture, std::move(*chosen),
                                          PasteSettings{s.ShapeStyle, s.Scan, canvas_.state().PixelsPerInch},
                                          canvas_.toLabel(p)));
}

}  // namespace pendra
