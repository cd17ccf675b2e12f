/*
 * Draws line and shape items in label units. A line goes to the canvas with its own pen; a shape
 * either has its outline stroked or its ready-made bitmap painted through a clip region. Both
 * functions take the item as const, so a filled shape with an empty bitmap draws nothing.
 */
#include "render/shape_drawing.h"

#include "document/items.h"
#include "platform/canvas.h"
#include "render/clip_scope.h"
#include "render/label_units.h"

namespace pendra {

namespace {

PenStyle canvasPenStyle(TPenStyle style) { return static_cast<PenStyle>(style); }

}  // namespace

void DrawLineItem(const TLineItem& item, Canvas& canvas)
{
    canvas.setPen(item.PenColor, item.PenWidth, canvasPenStyle(item.PenStyle), PenMode::Copy);
    canvas.line(Bounded(item.StartPoint.x()), Bounded(item.StartPoint.y()), Bounded(item.EndPoint.x()),
                Bounded(item.EndPoint.y()));
}

void DrawShapeItem(const TShapeItem& item, Canvas& canvas)
{
    const int x1 = Bounded(item.Left), y1 = Bounded(item.Top);
    // Summed in 64 bits so that a large Width or Height cannot overflow before Bounded narrows the
    // result.
    const int x2 = Bounded(int64_t{x1} + item.Width), y2 = Bounded(int64_t{y1} + item.Height);
    if (item.DrawType == dtLine) {
        canvas.setPen(item.S_Color, item.PenWidth, canvasPenStyle(item.PenStyle), PenMode::Copy);
        // Otherwise the closed figures would also be filled with whatever brush the canvas last
        // had.
        canvas.setBrushStyle(BrushStyle::Clear);
        switch (item.DrawStyle) {
        case dsRect: canvas.rectangle(x1, y1, x2, y2); break;
        case dsEllipse: canvas.ellipse(x1, y1, x2, y2); break;
        case dsRound: canvas.roundRect(x1, y1, x2, y2, item.Width / 4, item.Height / 4); break;
        }
        return;
    }
    if (item.DrawStyle > dsRound || item.Image.isEmpty())
        return;
    // The guard lives to the end of the function, so the clip covers both image calls below.
    const ClipScope clip(canvas, OutlineRegion(canvas, item.DrawStyle, item.Left, item.Top, item.Width, item.Height));
    const QImage image = item.Image.toImage();
    if (item.Image.transparent())
        canvas.drawTransparentImage(x1, y1, Bounded(int64_t{x1} + image.width()), Bounded(int64_t{y1} + image.height()), image,
                                    item.Image.transparentColor());
    else
        canvas.drawImage(x1, y1, image);
}

}  // namespace pendra
