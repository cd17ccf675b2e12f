#pragma once
// The editor state that painting the label canvas reads and writes: zoom, grid settings,
// the active tool, the selection marks, the part shown and the recorded label picture. The
// editor window owns one; nothing here knows a widget.
#include "platform/color.h"
#include "render/label_picture.h"
#include "render/label_units.h"
#include "render/zoomed_label.h"

#include <QRect>
#include <cstdint>

namespace pendra {

class TLabelItem;

enum ToolKind : uint8_t { tkSelect, tkImage, tkText, tkLine, tkRect, tkEllipse, tkRoundRect, tkMultiText };

// Screen pixels of the paint box. For a line: left/top the start, right/bottom the end; for
// an arc text: left/top the first character, right/bottom the centre.
struct TrackRectangle {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TrackRectangle&) const = default;
};

struct EditorCanvasState {
    int32_t ZoomPercent = 100;  // 50, 75, 100, 150 or 200
    // Device pixels per paint box pixel (2 on a HiDPI screen): the paint box and the zoomed
    // label are drawn at device resolution; every coordinate here stays in paint box pixels.
    int32_t DevicePixelRatio = 1;
    int32_t PixelsPerInch = 96;
    bool ShowGrid = true;  // the tick of the grid menu entry
    int32_t GridWidthMm = 5;
    int32_t GridHeightMm = 5;
    Color GridColor = clMaroon;
    Color WorkspaceColor = 0xD0EAE9;  // the paint box's own colour, under a label without background
    ToolKind CurrentTool = tkSelect;
    TrackRectangle TrackRect;
    bool MarksShown = false;  // the selection marks are on the paint box now
    // While a drag moves a copy of the selected item (an arc text, measured as it goes),
    // the marks are that copy's.
    const TLabelItem* MarkedItem = nullptr;
    // The part of the paint box the window shows (all of it when empty), and the part the
    // last paint drew.
    QRect ShownArea;
    QRect PaintedArea;
    TLabelPicture LabelPicture;  // background and visible items at 100 %
    ZoomedLabel Zoomed;          // the picture replayed at the zoom
};

// A label value in screen pixels at the zoom: trunc(v × zoom × 0.01).
inline int32_t ZoomValue(int32_t v, int32_t zoomPercent)
{
    return TruncBounded(static_cast<long double>(int64_t{v} * zoomPercent) * 0.01L);
}

// A screen pixel value in label units at the zoom: trunc(v × 100 / zoom).
inline int32_t ScreenToLabel(int32_t v, int32_t zoomPercent)
{
    return static_cast<int32_t>(int64_t{v} * 100 / zoomPercent);
}

}  // namespace pendra
