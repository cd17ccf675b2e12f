#pragma once
// The label as the editor's paint box shows it: the background and the visible items
// recorded at 100 % into the label picture, replayed at the zoom, with the label's outline,
// the grid dots and the selection marks drawn on top. The paint box's image has the whole
// label's size, but only the part the window shows, and a margin around it, is drawn and
// held in memory.
#include "render/editor_canvas_state.h"

#include <QImage>
#include <QSize>

namespace pendra {

class Canvas;
class LabelDocument;

// Records the background and the items of the visible layers, in list order, into
// state.LabelPicture; measures the texts on the way.
void BuildLabelPicture(LabelDocument& document, EditorCanvasState& state);

// The label's size at the zoom: the paint box's size.
QSize PaintBoxSize(const LabelDocument& document, const EditorCanvasState& state);
// Whether a backing image is one of `size` paint box pixels at the state's device pixel ratio.
bool SurfaceFits(const QImage& surface, const QSize& size, const EditorCanvasState& state);

// Repaints the paint box's backing image afresh (an image of PaintBoxSize): the replayed
// picture, the outline of the label kind, the grid and the selection marks, over the
// shown area and its margin.
void PaintCanvas(QImage& paintBox, const LabelDocument& document, EditorCanvasState& state);

void RefreshCanvas(QImage& paintBox, LabelDocument& document, EditorCanvasState& state);

// Records the label into state.LabelPicture and replays it into state.Zoomed over the part
// that PaintCanvas would draw, without a paint box: PaintCanvas with this state then only
// copies what it shows.
void PrepareCanvas(LabelDocument& document, EditorCanvasState& state);

// After state.ShownArea moved: draws the part of the paint box that comes into view and
// lets go of what lies far from it. What was drawn by inversion (marks, outlines) stays as
// it was, wherever it lies, so that drawing it again takes it away.
void ShowCanvasArea(QImage& paintBox, const LabelDocument& document, EditorCanvasState& state);

// The outline of the label kind and the grid, over `area` of the paint box.
void DrawOutlineAndGrid(Canvas& paintBox, const LabelDocument& document, const EditorCanvasState& state,
                        const QRect& area);

// The grid dots within `area`, one per crossing of the millimetre grid, when the grid is
// shown.
void DrawGrid(Canvas& paintBox, const LabelDocument& document, const EditorCanvasState& state, const QRect& area);

// The label pixels 0..length that carry a grid line of `spacingMm`.
std::vector<int> GridLines(int length, int spacingMm, int ppi);

// Draws the marks of the selected item (or of state.MarkedItem in its place) by inversion
// when none are shown, or removes them when they are, and loads TrackRect. Does nothing
// unless the select tool is active and an item is selected.
void ToggleSelectionMarks(Canvas& paintBox, const LabelDocument& document, EditorCanvasState& state);

}  // namespace pendra
