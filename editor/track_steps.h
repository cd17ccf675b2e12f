#pragma once
// The steps of a drag with the select tool on the track rectangle (screen pixels of the
// paint box): grid snapping, the shift of a move, the change of a resize, and the outline
// drawn by inversion so that drawing it again restores the pixels.
#include "editor/hit_test.h"
#include "render/editor_canvas_state.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace pendra {

// A screen point rounded to the nearest crossing of the grid as it is seen at the zoom.
QPoint SnapToGrid(QPoint p, const EditorCanvasState& view);

// Moves the track rectangle as the pointer went from `last` to `p`, and takes `p` as the
// new last point. In grid steps, an axis moves only once the pointer has gone more than
// one step, and its left or top edge then lands on the grid. An arc text moves its start
// point (left, top) alone.
void ShiftTrackRect(TrackRectangle& r, QPoint& last, QPoint p, bool gridSteps, bool wholeRect,
                    const EditorCanvasState& view);

// Takes the zone's edges, corner or line end to the pointer. `snap` rounds the pointer to
// the grid first; `keepShape` keeps a corner's proportions or a line's slope (edges
// ignore it). A zero-wide or zero-high outline has no proportions: its corner follows
// the pointer.
void ResizeTrackRect(TrackRectangle& r, TrackZone zone, QPoint p, bool snap, bool keepShape,
                     const EditorCanvasState& view);

// The outline by not-xor in red, width 1, hollow, on the paint box's image (32 bits per
// pixel); nothing for the arc outlines. Drawing it again restores the pixels.
void DrawTrackOutline(QImage& paintBox, OutlineShape shape, const TrackRectangle& r);

// The pixels the outline covers.
QRect TrackOutlineBounds(const TrackRectangle& r);

}  // namespace pendra
