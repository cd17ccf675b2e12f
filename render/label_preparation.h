#pragma once
// The label the editor window first shows, made ready on a thread of the global pool while
// the window is being built: the start-up label, or a label file read over it as Open
// reads one, recorded and replayed into the zoomed images that the canvas's first paint
// then only copies. On a thread of the pool Qt also draws each large fill itself, where on
// the window's thread it would wake a thread of the pool for each part of it.
#include "document/label_file.h"
#include "document/label_ops.h"
#include "render/editor_canvas_state.h"

#include <QFuture>
#include <QString>
#include <exception>
#include <memory>

namespace pendra {

struct PreparedLabel {
    std::unique_ptr<LabelDocument> document;
    // Reading the file: what it gave, or what it raised (the document then as Open leaves
    // it: unchanged, or holding what was read of a damaged file).
    OpenResult opened = OpenResult::Refused;
    std::exception_ptr failure;
    // The canvas state it was given, with the label recorded and replayed into it when the
    // label can be shown (the picture has left the thread that drew it).
    EditorCanvasState view;
    bool drawn = false;
};

// The start-up label of `start` at `ppi`, and the file at `path` (when one is named) read
// over it; drawn with the zoom, resolution, device ratio, colours, grid and shown part of
// `view` (the shown part may be larger than the window will show: what a paint needs
// beyond it is drawn then).
QFuture<PreparedLabel> PrepareLabel(const LabelSetup& start, int ppi, const QString& path,
                                        EditorCanvasState view);

}  // namespace pendra
