#include "render/label_canvas.h"

#include "document/label_document.h"
#include "platform/canvas.h"
#include "render/item_drawing.h"
#include "render/raster.h"

#include <cmath>

namespace pendra {

namespace {

int32_t z(int32_t v, const EditorCanvasState& state) { return ZoomValue(v, state.ZoomPercent); }

void handleSquare(Canvas& canvas, int x, int y)
{
    canvas.rectangle(Bounded(int64_t{x} - 5), Bounded(int64_t{y} - 5), Bounded(int64_t{x} + 5), Bounded(int64_t{y} + 5));
}

void boxMarks(Canvas& canvas, EditorCanvasState& state, int left, int top, int width, int height)
{
    const int x1 = z(left, state), y1 = z(top, state);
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
    const auto& arc = text.ArcCache;
    const int cx = z(text.ZeroX, state), cy = z(text.ZeroY, state);
    const int sx = z(arc.StartX, state), sy = z(arc.StartY, state);
    const int ex = z(arc.EndX, state), ey = z(arc.EndY, state);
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

void playScaled(QPainter& painter, const PictureRecording& recording, int w, int h)
{
    if (recording.width() <= 0 || recording.height() <= 0)
        return;
    painter.save();
    painter.scale(static_cast<double>(w) / recording.width(), static_cast<double>(h) / recording.height());
    recording.play(painter);
    painter.restore();
}

std::array<int64_t, 8> backgroundKey(const LabelDocument& document, const EditorCanvasState& state)
{
    return {document.Kind, document.LabelWidthPx, document.LabelHeightPx, document.InnerDiameterPx, document.BackFill,
            resolveColor(document.BackColor1), resolveColor(document.BackColor2), state.PixelsPerInch};
}

bool current(const TLabelPicture::Replay& replay, const QSize& size, const EditorCanvasState& state)
{
    return replay.zoom == state.ZoomPercent && replay.color == state.WorkspaceColor && replay.image.size() == size;
}

// The background replayed at the zoom onto the paint box's colour, from the last paint
// when it can.
const QImage& zoomedBackground(const QSize& size, EditorCanvasState& state)
{
    TLabelPicture::Replay& replay = state.LabelPicture.ZoomedBackground;
    if (!current(replay, size, state)) {
        replay.image = QImage(size, QImage::Format_RGB32);
        replay.image.fill(toQColor(state.WorkspaceColor));
        QPainter painter(&replay.image);
        playScaled(painter, state.LabelPicture.Background, size.width(), size.height());
        replay.zoom = state.ZoomPercent;
        replay.color = state.WorkspaceColor;
    }
    return replay.image;
}

// The whole recording replayed at the zoom, from the last paint when nothing changed since.
const QImage& zoomedLabel(const QSize& size, EditorCanvasState& state)
{
    TLabelPicture::Replay& replay = state.LabelPicture.ZoomedLabel;
    if (!current(replay, size, state)) {
        replay.image = zoomedBackground(size, state);
        QPainter painter(&replay.image);
        playScaled(painter, state.LabelPicture.Items, size.width(), size.height());
        replay.zoom = state.ZoomPercent;
        replay.color = state.WorkspaceColor;
    }
    return replay.image;
}

}  // namespace

void BuildLabelPicture(LabelDocument& document, EditorCanvasState& state)
{
    TLabelPicture& picture = state.LabelPicture;
    const int w = document.LabelWidthPx, h = document.LabelHeightPx;
    if (const auto key = backgroundKey(document, state); key != picture.BackgroundKey) {
        picture.BackgroundKey = key;
        picture.ZoomedBackground.zoom = 0;
        picture.Background.reset(w, h, state.PixelsPerInch);
        if (document.BackFill != bfNone) {
            Canvas canvas(&picture.Background, state.PixelsPerInch);
            const int rings = document.Kind == lkCD ? (w - document.InnerDiameterPx) / 2 : 0;
            GradientFill(canvas, w, h, rings, document.BackColor1, document.BackColor2, document.BackFill);
        }
    }
    picture.ZoomedLabel.zoom = 0;
    picture.Items.reset(w, h, state.PixelsPerInch);
    Canvas canvas(&picture.Items, state.PixelsPerInch);  // ends the recording on every path
    for (int i = 0; i < document.ItemCount(); ++i) {
        const int32_t layer = document.Header(i).Layer;
        if (layer >= 0 && layer < static_cast<int32_t>(document.Layers.size()) && document.Layers[layer].Visible)
            DrawItem(document.Item(i), canvas);
    }
}

QSize PaintBoxSize(const LabelDocument& document, const EditorCanvasState& state)
{
    return {z(document.LabelWidthPx, state), z(document.LabelHeightPx, state)};
}

void PaintCanvas(QImage& paintBox, const LabelDocument& document, EditorCanvasState& state)
{
    const QSize size = PaintBoxSize(document, state);
    state.MarksShown = false;  // a fresh picture carries none
    const bool knownKind = document.Kind <= lkEllipse;
    if (knownKind && !size.isEmpty()) {
        paintBox = zoomedLabel(size, state);
    } else {
        paintBox = QImage(size, QImage::Format_RGB32);
        paintBox.fill(toQColor(state.WorkspaceColor));
    }
    if (size.isEmpty())
        return;
    const int w = size.width(), h = size.height();
    Canvas canvas(&paintBox, state.PixelsPerInch);
    if (knownKind) {
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.setPen(clBlack, 1, PenStyle::Solid, document.Kind == lkRect ? PenMode::Copy : PenMode::NotXor);
        if (document.Kind == lkRect) {
            canvas.rectangle(0, 0, w, h);
        } else {
            canvas.ellipse(0, 0, w, h);
            if (document.Kind == lkCD) {
                const int c = z(document.InnerDiameterPx, state);
                const int a = (w - c) / 2, b = (h - c) / 2;
                canvas.ellipse(a, b, a + c, b + c);
            }
        }
        DrawGrid(canvas, document, state);
    }
    ToggleSelectionMarks(canvas, document, state);
}

void RefreshCanvas(QImage& paintBox, LabelDocument& document, EditorCanvasState& state)
{
    BuildLabelPicture(document, state);
    PaintCanvas(paintBox, document, state);
}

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

void DrawGrid(Canvas& paintBox, const LabelDocument& document, const EditorCanvasState& state)
{
    if (!state.ShowGrid || state.GridWidthMm == 0 || state.GridHeightMm == 0)
        return;
    const long double zf = state.ZoomPercent * 0.01L;
    const std::vector<int> columns = GridLines(document.LabelWidthPx, state.GridWidthMm, state.PixelsPerInch);
    const std::vector<int> rows = GridLines(document.LabelHeightPx, state.GridHeightMm, state.PixelsPerInch);
    for (const int f : rows) {
        const auto y = static_cast<int>(f * zf);
        for (const int b : columns)
            paintBox.setPixel(static_cast<int>(b * zf), y, state.GridColor);
    }
}

void ToggleSelectionMarks(Canvas& paintBox, const LabelDocument& document, EditorCanvasState& state)
{
    const int index = document.SelectedIndex;
    if (state.CurrentTool != tkSelect || index < 0 || index >= document.ItemCount())
        return;
    const TLabelItem& item = document.Item(index);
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
