#pragma once
// The editor state that painting the label canvas reads and writes: zoom, grid settings,
// the active tool, the selection marks and the recorded label picture. The editor window
// owns one; nothing here knows a widget.
#include "platform/color.h"
#include "render/label_units.h"
#include "render/picture_recording.h"

#include <QImage>
#include <array>
#include <optional>
#include <cstdint>

namespace pendra {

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

// The recorded label, the background and the items apart. Replays are kept: a paint
// without a change replays nothing, and a rebuild that leaves the background as it was
// (an elliptical gradient is hundreds of ellipses) replays only the items.
struct TLabelPicture {
    PictureRecording Background;
    PictureRecording Items;
    std::optional<std::array<int64_t, 8>> BackgroundKey;  // what the background recording was made from
    // The replays and the zoom and paint box colour they were made at (0: none).
    struct Replay {
        QImage image;
        int32_t zoom = 0;
        Color color = clNone;
    };
    Replay ZoomedBackground;  // the background
    Replay ZoomedLabel;       // background and items, until the next rebuild
};

struct EditorCanvasState {
    int32_t ZoomPercent = 100;  // 50, 75, 100, 150 or 200
    int32_t PixelsPerInch = 96;
    bool ShowGrid = true;  // the tick of the grid menu entry
    int32_t GridWidthMm = 5;
    int32_t GridHeightMm = 5;
    Color GridColor = clMaroon;
    Color WorkspaceColor = 0xD0EAE9;  // the paint box's own colour, under a label without background
    ToolKind CurrentTool = tkSelect;
    TrackRectangle TrackRect;
    bool MarksShown = false;  // the selection marks are on the paint box now
    TLabelPicture LabelPicture;  // background and visible items at 100 %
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
