/*
 * Paints the label at the zoom into a backing image and keeps that image current as the shown area
 * moves. A label picture is recorded first, the zoomed label then plays it over an area, and the
 * result is copied to the image or combined with it by xor. EditorCanvasState carries everything
 * between the calls: PaintedArea tells which part of the image is valid, and MarksShown whether
 * the inverted marks lie on it. A picture must therefore be recorded before painting, and both
 * fields must follow what is drawn.
 */
#include "render/label_canvas.h"

#include "document/label_document.h"
#include "platform/canvas.h"
#include "render/lazy_image.h"
#include "raster/raster.h"

#include <QPainter>
#include <QRegion>
#include <QThreadPool>
#include <cmath>
#include <future>
#include <memory>

namespace pendra {

namespace {

int32_t z(int32_t v, const EditorCanvasState& state) { return ZoomValue(v, state.ZoomPercent); }

// The sums are formed in 64 bits, so a coordinate near the end of the int range cannot overflow
// before Bounded sees it.
void handleSquare(Canvas& canvas, int x, int y)
{
    canvas.rectangle(Bounded(int64_t{x} - 5), Bounded(int64_t{y} - 5), Bounded(int64_t{x} + 5), Bounded(int64_t{y} + 5));
}

void boxMarks(Canvas& canvas, EditorCanvasState& state, int left, int top, int width, int height)
{
    const int x1 = z(left, state), y1 = z(top, state);
    // Position and extent are truncated separately and then added, so the far edge can differ from
    // the zoomed sum. At 75 %, left 5 and width 5 give 3 + 3 = 6, while 10 zoomed would give 7.
    const int x2 = Bounded(int64_t{x1} + z(width, state)), y2 = Bounded(int64_t{y1} + z(height, state));
    const int mx = Bounded(int64_t{x1} + z(width, state) / 2), my = Bounded(int64_t{y1} + z(height, state) / 2);
    state.TrackRect = {x1, y1, x2, y2};
    canvas.setPen(clBlack, 1, PenStyle::Dash, PenMode::NotXor);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(x1, y1, x2, y2);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setBrush(clWhite, BrushStyle::Solid);
    for (const auto& [x, y] : {std::pair{x1, y1}, {x1, y2}, {x1, my}, {x2, y1}, {x2, y2}, {x2, my}, {mx, y1}, {mx, y2}})
        handleSquare(canvas, x, y);
}

void lineMarks(Canvas& canvas, EditorCanvasState& state, const TLineItem& line)
{
    canvas.setPen(clBlack, 1, PenStyle::Solid, PenMode::NotXor);
    canvas.setBrush(clWhite, BrushStyle::Solid);
    // The end points are not sorted: a line drawn from right to left has Left greater than Right,
    // and the start stays in Left/Top.
    state.TrackRect = {z(line.StartPoint.x(), state), z(line.StartPoint.y(), state), z(line.EndPoint.x(), state),
                       z(line.EndPoint.y(), state)};
    handleSquare(canvas, state.TrackRect.Left, state.TrackRect.Top);
    handleSquare(canvas, state.TrackRect.Right, state.TrackRect.Bottom);
}

void textMarks(Canvas& canvas, EditorCanvasState& state, const TTextItem& text)
{
    canvas.setPen(clRed, 1, PenStyle::Solid, PenMode::NotXor);
    canvas.setBrush(clWhite, BrushStyle::Solid);
    if (text.TextType == ttHorizone || text.TextType == ttVertical) {
        const int x1 = z(text.Left, state), y1 = z(text.Top, state);
        state.TrackRect = {x1, y1, Bounded(int64_t{x1} + z(text.Width, state)), Bounded(int64_t{y1} + z(text.Height, state))};
        canvas.rectangle(state.TrackRect.Left, state.TrackRect.Top, state.TrackRect.Right, state.TrackRect.Bottom);
        return;
    }
    // Nothing here fills ArcCache, so the marks are only as current as the measures it holds. They
    // are in label units and are zoomed like the item's own fields.
    const auto& arc = text.ArcCache;
    const int cx = z(text.ZeroX, state), cy = z(text.ZeroY, state);
    const int sx = z(arc.StartX, state), sy = z(arc.StartY, state);
    const int ex = z(arc.EndX, state), ey = z(arc.EndY, state);
    // Each radius gives the square around its circle: centre 100 and radius 40 span 60 to 140. The
    // two end points swap places for ttArcUp, because the order of the points decides which part
    // of the circle is drawn.
    for (const int r : {z(arc.OuterRadius, state), z(arc.InnerRadius, state)}) {
        const int x1 = Bounded(int64_t{cx} - r), y1 = Bounded(int64_t{cy} - r);
        const int x2 = Bounded(int64_t{cx} + r), y2 = Bounded(int64_t{cy} + r);
        if (text.TextType == ttArcUp)
            canvas.arc(x1, y1, x2, y2, ex, ey, sx, sy);
        else
            canvas.arc(x1, y1, x2, y2, sx, sy, ex, ey);
    }
    handleSquare(canvas, cx, cy);
    canvas.line(cx, cy, sx, sy);
    state.TrackRect = {z(text.Left, state), z(text.Top, state), cx, cy};
}

// Around the shown area, so that scrolling a little draws nothing.
constexpr int kShownMargin = 256;

// An empty `shown` means the whole box. Otherwise the margin is added and cut at the box: 800 ×
// 600 shown at (0, 0) of a 2000 × 1500 box gives 1056 × 856, as nothing is gained on the left and
// top.
QRect paintedArea(const QSize& size, const QRect& shown)
{
    const QRect box(QPoint(), size);
    return shown.isEmpty() ? box : shown.adjusted(-kShownMargin, -kShownMargin, kShownMargin, kShownMargin) & box;
}

// A kind past lkEllipse is not replayed: PaintCanvas fills its area with the workspace colour
// instead.
bool knownKind(const LabelDocument& document) { return document.Kind <= lkEllipse; }

}  // namespace

void BuildLabelPicture(LabelDocument& document, EditorCanvasState& state)
{
    state.LabelPicture.Build(document, state.PixelsPerInch);
}

QSize PaintBoxSize(const LabelDocument& document, const EditorCanvasState& state)
{
    return {z(document.LabelWidthPx, state), z(document.LabelHeightPx, state)};
}

// Both the pixel count and the image's own ratio must agree: 300 × 200 at ratio 2 needs an image
// of 600 × 400 that is itself marked with ratio 2.
bool SurfaceFits(const QImage& surface, const QSize& size, const EditorCanvasState& state)
{
    return surface.size() == size * state.DevicePixelRatio && surface.devicePixelRatio() == state.DevicePixelRatio;
}

void PaintCanvas(QImage& paintBox, const LabelDocument& document, EditorCanvasState& state)
{
    const QSize size = PaintBoxSize(document, state);
    const QRect area = paintedArea(size, state.ShownArea);
    state.MarksShown = false;  // a fresh picture carries none
    state.PaintedArea = area;
    // Drawn over wholly, the image may be drawn on again; else what was drawn by inversion
    // outside the area would stay.
    if (size.isEmpty() || area != QRect(QPoint(), size) || !SurfaceFits(paintBox, size, state) ||
        paintBox.format() != QImage::Format_RGB32)
        paintBox = LazyImage(size, state.DevicePixelRatio);
    if (size.isEmpty())
        return;
    if (knownKind(document)) {
        CopyPixels(state.Zoomed.Update(state.LabelPicture, document, state, area), paintBox, area);
    } else {
        // This painter ends with the block, before the marks are drawn: Qt allows an image only
        // one active painter at a time.
        QPainter painter(&paintBox);
        painter.fillRect(area, toQColor(state.WorkspaceColor));
    }
    Canvas canvas(&paintBox, state.PixelsPerInch);
    // MarksShown was reset above, so this call draws the marks and leaves the flag true. Without
    // the reset, the flag would end up false with marks on the image.
    ToggleSelectionMarks(canvas, document, state);
}

void RefreshCanvas(QImage& paintBox, LabelDocument& document, EditorCanvasState& state)
{
    BuildLabelPicture(document, state);
    PaintCanvas(paintBox, document, state);
}

void PrepareCanvas(LabelDocument& document, EditorCanvasState& state)
{
    TLabelPicture& picture = state.LabelPicture;
    // The background must be fully recorded before the task below starts, since the task reads it.
    picture.BuildBackground(document, state.PixelsPerInch);
    const QSize size = PaintBoxSize(document, state);
    if (size.isEmpty() || !knownKind(document)) {
        picture.BuildItems(document, state.PixelsPerInch);
        return;
    }
    const QRect area = paintedArea(size, state.ShownArea);
    // The background is played on another thread of the pool while the items are recorded
    // here: neither touches what the other does.
    auto background = std::make_shared<std::packaged_task<bool()>>([&, palette = currentPalette()] {
        // The palette was fetched on the calling thread and is put in place here for the length of
        // the task, so that both threads resolve system colours alike.
        const ThreadPalette systemColors(palette);
        return state.Zoomed.UpdateBackground(picture, document, state, area);
    });
    std::future<bool> fresh = background->get_future();
    // With no pool thread free, tryStart returns false and the task runs here, so the future is
    // fulfilled either way. The task is held by a shared_ptr because a packaged_task cannot be
    // copied, while the pool takes a copyable function.
    if (!QThreadPool::globalInstance()->tryStart([background] { (*background)(); }))
        (*background)();
    try {
        picture.BuildItems(document, state.PixelsPerInch);
    } catch (...) {
        // The task refers to this function's locals and arguments, so the exception may leave only
        // after the task has ended.
        fresh.wait();
        throw;
    }
    // get() waits for the task and passes on what it threw. Only then, with nobody else reading
    // the picture, are the changes taken, those of BuildItems included, so that the Update below
    // finds none pending.
    if (fresh.get())
        picture.TakeChanges();
    state.Zoomed.Update(picture, document, state, area);
}

void ShowCanvasArea(QImage& paintBox, const LabelDocument& document, EditorCanvasState& state)
{
    const QSize size = PaintBoxSize(document, state);
    if (!SurfaceFits(paintBox, size, state) || state.PaintedArea.isEmpty() || !knownKind(document) ||
        state.LabelPicture.HasChanges()) {
        // Without a fitting image, a painted area, a known kind and an unchanged picture there is
        // nothing to build on by xor, so all is painted afresh.
        PaintCanvas(paintBox, document, state);
        return;
    }
    if (state.PaintedArea.contains(state.ShownArea))
        return;
    const QRect area = paintedArea(size, state.ShownArea);
    // The surface is the label xor what was drawn on it by inversion; where the label is
    // not drawn, only the inverted pixels are left.
    const QImage* label = &state.Zoomed.Update(state.LabelPicture, document, state, state.PaintedArea);
    // A label byte 0xC0 inverted by a mark is 0x3F on the surface; xor with the label leaves 0xFF,
    // the mark alone. When the place comes back into view, xor with the label restores 0x3F.
    for (const QRect& r : QRegion(state.PaintedArea) - QRegion(area))
        XorPixels(paintBox, *label, r, false);
    // Fetched again only after the first loop, which needs the label over the old area. Scrolling
    // down by 300 pixels between two areas of equal size drops a strip 300 high at the top and
    // adds one at the bottom.
    label = &state.Zoomed.Update(state.LabelPicture, document, state, area);
    for (const QRect& r : QRegion(area) - QRegion(state.PaintedArea))
        XorPixels(paintBox, *label, r, true);
    // Set last, since both loops compare with the old area.
    state.PaintedArea = area;
}

void DrawOutlineAndGrid(Canvas& paintBox, const LabelDocument& document, const EditorCanvasState& state,
                        const QRect& area)
{
    const QSize size = PaintBoxSize(document, state);
    const int w = size.width(), h = size.height();
    // QRect's right and bottom are the last pixels inside, while the region takes edges: an area
    // 100 wide at 0 has right() 99 and needs 100.
    const Region clip = Region::rectangle(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    paintBox.selectClipRegion(&clip);
    paintBox.setBrushStyle(BrushStyle::Clear);
    paintBox.setPen(clBlack, 1, PenStyle::Solid, document.Kind == lkRect ? PenMode::Copy : PenMode::NotXor);
    if (document.Kind == lkRect) {
        paintBox.rectangle(0, 0, w, h);
    } else {
        paintBox.ellipse(0, 0, w, h);
        if (document.Kind == lkCD) {
            const int c = z(document.InnerDiameterPx, state);
            // The hole is centred: a width of 400 and an inner diameter of 100 give a = 150, so
            // the circle runs from 150 to 250.
            const int a = (w - c) / 2, b = (h - c) / 2;
            paintBox.ellipse(a, b, a + c, b + c);
        }
    }
    paintBox.selectClipRegion(nullptr);
    DrawGrid(paintBox, document, state, area);
}

// Several neighbouring pixels can fall into one millimetre, and only the first may carry the line.
// If pixels 19 to 22 all come to 5 mm, 19 is taken and `flag` drops; `last` stays 5 until a pixel
// reaches 6 mm and raises the flag again. `spacingMm` must not be 0, as it divides.
std::vector<int> GridLines(int length, int spacingMm, int ppi)
{
    std::vector<int> lines;
    bool flag = true;
    int64_t last = 0;
    for (int b = 0; b <= length; ++b) {
        const auto m = static_cast<int64_t>(PixelToMm(b, ppi));
        if (flag)
            last = m;
        if (m > last)
            flag = true;
        if (m % spacingMm == 0 && flag) {
            lines.push_back(b);
            flag = false;
        }
    }
    return lines;
}

void DrawGrid(Canvas& paintBox, const LabelDocument& document, const EditorCanvasState& state, const QRect& area)
{
    // A spacing of 0 must stop here, before GridLines divides by it.
    if (!state.ShowGrid || state.GridWidthMm == 0 || state.GridHeightMm == 0)
        return;
    const long double zf = state.ZoomPercent * 0.01L;
    auto within = [zf](const std::vector<int>& lines, int from, int to) {
        std::vector<int> at;
        for (const int line : lines)
            if (const auto v = static_cast<int>(line * zf); v >= from && v <= to)
                at.push_back(v);
        return at;
    };
    const std::vector<int> columns = within(GridLines(document.LabelWidthPx, state.GridWidthMm, state.PixelsPerInch),
                                            area.left(), area.right());
    const std::vector<int> rows = within(GridLines(document.LabelHeightPx, state.GridHeightMm, state.PixelsPerInch),
                                         area.top(), area.bottom());
    for (const int y : rows)
        for (const int x : columns)
            paintBox.setPixel(x, y, state.GridColor);
}

void ToggleSelectionMarks(Canvas& paintBox, const LabelDocument& document, EditorCanvasState& state)
{
    const int index = document.SelectedIndex;
    if (state.CurrentTool != tkSelect || index < 0 || index >= document.ItemCount())
        return;
    // A marked item replaces only the geometry; the selected index must still be valid. Since the
    // marks go away only when drawn again in the same place, they must be toggled off before the
    // item or the zoom changes.
    const TLabelItem& item = state.MarkedItem ? *state.MarkedItem : document.Item(index);
    switch (item.Kind()) {
    case ikImage: {
        const auto& image = static_cast<const TImageItem&>(item);
        boxMarks(paintBox, state, image.Left, image.Top, image.Width, image.Height);
        break;
    }
    case ikShape: {
        const auto& shape = static_cast<const TShapeItem&>(item);
        boxMarks(paintBox, state, shape.Left, shape.Top, shape.Width, shape.Height);
        break;
    }
    case ikTextList: {
        const auto& list = static_cast<const TTextListItem&>(item);
        boxMarks(paintBox, state, list.Left, list.Top, list.Width, list.Height);
        break;
    }
    case ikLine: lineMarks(paintBox, state, static_cast<const TLineItem&>(item)); break;
    case ikText: textMarks(paintBox, state, static_cast<const TTextItem&>(item)); break;
    }
    state.MarksShown = !state.MarksShown;
}

}  // namespace pendra
