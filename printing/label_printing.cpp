#include "printing/label_printing.h"

#include "document/items.h"
#include "document/shape_image.h"
#include "platform/canvas.h"
#include "printing/print_geometry.h"
#include "printing/stretch_bitmap.h"
#include "render/clip_scope.h"
#include "render/item_drawing.h"
#include "render/label_units.h"
#include "raster/raster.h"

#include <cmath>
#include <functional>
#include <optional>

namespace pendra {

namespace {

// A length or position of v label pixels at `ppi` as whole millimetres (truncated).
int64_t wholeMm(int32_t v, int32_t ppi) { return TruncBounded(PixelToMm(v, ppi)); }

// A picture put into the rectangle, clipped to `clipKind`; with a `key`, transparent where
// the picture has that colour. A `photograph` (a JPEG picture) may be compressed as one;
// its mask never is.
void printBitmap(Canvas& canvas, const QRect& box, const QImage& picture, uint8_t clipKind, std::optional<Color> key,
                 bool photograph = false)
{
    const int x1 = box.left(), y1 = box.top(), x2 = box.left() + box.width(), y2 = box.top() + box.height();
    const auto put = [&](const QImage& image, CopyMode mode) {
        canvas.setLosslessImages(!photograph);
        StretchBitmapClipped(canvas, x1, y1, x2, y2, image, clipKind, mode);
        canvas.setLosslessImages(true);
    };
    if (!key) {
        put(picture, CopyMode::Copy);
        return;
    }
    const MaskedBitmap masked = MaskBitmap(picture, *key);
    StretchBitmapClipped(canvas, x1, y1, x2, y2, masked.mask, clipKind, CopyMode::And);
    put(masked.picture, CopyMode::Or);
}

// Every item in list order, its positions v label pixels from the label's left and top edges
// at X(v) and Y(v) printer pixels, its lengths on the grid of whole millimetres.
void printItemsAt(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                  const std::function<int(int32_t)>& X, const std::function<int(int32_t)>& Y)
{
    const auto W = [&](int32_t v) { return Bounded(printer.SizeX(wholeMm(v, ppi))); };
    const auto H = [&](int32_t v) { return Bounded(printer.SizeY(wholeMm(v, ppi))); };
    const auto box = [&](int32_t left, int32_t top, int32_t width, int32_t height) {
        return QRect(X(left), Y(top), W(width), H(height));
    };
    // Pen widths and pitches keep their size on paper: scaled, not put on the millimetre
    // grid, which would take away every pen thinner than a millimetre.
    const double unit = PrintedPixelsPerLabelPixel(printer, ppi);
    const auto pitch = [unit](int32_t v) { return Bounded(std::llround(v * unit)); };
    struct PenUnitScope {
        Canvas& canvas;
        ~PenUnitScope() { canvas.setPenUnit(1); }
    } penUnit{canvas};
    canvas.setPenUnit(unit);
    for (int i = 0; i < label.ItemCount(); ++i) {
        const TLabelItem& item = label.Item(i);
        // Items the renderers draw are drawn as copies in printer coordinates.
        std::unique_ptr<TLabelItem> copy;
        switch (item.Kind()) {
        case ikImage: {
            const auto& image = static_cast<const TImageItem&>(item);
            const Bitmap bitmap = image.Picture.toBitmap();
            // The top-left pixel is transparent, whichever corner the item names.
            std::optional<pendra::Color> key;
            if (image.Scan && !bitmap.isEmpty())
                key = bitmap.pixel(0, 0);
            printBitmap(canvas, box(image.Left, image.Top, image.Width, image.Height), bitmap.toImage(), image.DrawStyle, key,
                        image.Picture.className() == "TJPEGImage");
            break;
        }
        case ikShape: {
            const auto& shape = static_cast<const TShapeItem&>(item);
            if (shape.DrawType != dtLine) {
                std::optional<pendra::Color> key;
                if (shape.Scan)
                    key = kTranslucentKey;
                printBitmap(canvas, box(shape.Left, shape.Top, shape.Width, shape.Height), shape.Image.toImage(),
                            shape.DrawStyle, key);
                break;
            }
            auto outline = std::make_unique<TShapeItem>(shape);
            outline->Left = X(shape.Left);
            outline->Top = Y(shape.Top);
            outline->Width = W(shape.Width);
            outline->Height = H(shape.Height);
            copy = std::move(outline);
            break;
        }
        case ikLine: {
            const auto& line = static_cast<const TLineItem&>(item);
            auto moved = std::make_unique<TLineItem>(line);
            moved->StartPoint = QPoint(X(line.StartPoint.x()), Y(line.StartPoint.y()));
            moved->EndPoint = QPoint(X(line.EndPoint.x()), Y(line.EndPoint.y()));
            copy = std::move(moved);
            break;
        }
        case ikText: {
            const auto& text = static_cast<const TTextItem&>(item);
            auto moved = std::make_unique<TTextItem>(text);
            moved->Left = X(text.Left);
            moved->ZeroX = X(text.ZeroX);
            moved->Top = Y(text.Top);
            moved->ZeroY = Y(text.ZeroY);
            moved->TextPich = pitch(text.TextPich);
            copy = std::move(moved);
            break;
        }
        case ikTextList: {
            const auto& text = static_cast<const TTextListItem&>(item);
            auto moved = std::make_unique<TTextListItem>(text);
            moved->Left = X(text.Left);
            moved->Top = Y(text.Top);
            // The box and the font keep their physical size, as the texts of the other items.
            moved->Width = W(text.Width);
            moved->Height = H(text.Height);
            moved->Font.SetSize(text.Font.Size(ppi), canvas.pixelsPerInch());
            moved->CharPich = pitch(text.CharPich);
            moved->LinePich = pitch(text.LinePich);
            copy = std::move(moved);
            break;
        }
        }
        if (copy)
            DrawItem(*copy, canvas);
    }
}

// The label's rectangle from (l, t) to (r, b) and a CD label's hole, in printer pixels.
struct PageBox {
    int l, t, r, b;
};

PageBox pageBox(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return {Bounded(left), Bounded(top), Bounded(right), Bounded(bottom)};
}

void printLabelIn(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                  const PageBox& outer, const PageBox& hole, const QImage& background,
                  const std::function<int(int32_t)>& X, const std::function<int(int32_t)>& Y)
{
    // Nothing prints outside the label, as the editor and the sheet show it: a rectangular
    // label clips to its rectangle too.
    Region shape = Region::rectangle(outer.l, outer.t, outer.r, outer.b);
    if (label.Kind == lkCD) {
        const Region inner = Region::ellipse(hole.l, hole.t, hole.r, hole.b, canvas.deviceArea());
        shape = Region::ellipse(outer.l, outer.t, outer.r, outer.b, canvas.deviceArea()).combined(inner, ClipCombine::Xor);
    } else if (label.Kind == lkEllipse) {
        shape = Region::ellipse(outer.l, outer.t, outer.r, outer.b, canvas.deviceArea());
    }
    const ClipScope clip(canvas, shape);
    // Without a fill the label has no background: a screen picture would show every item a
    // second time, softer and off the printer's grid.
    if (label.BackFill != bfNone)
        StretchBitmapClipped(canvas, outer.l, outer.t, outer.r, outer.b, background, dsRect, CopyMode::Copy);
    printItemsAt(canvas, printer, label, ppi, X, Y);
}

// Item positions from a label at whole millimetres: either way of ItemOffsets.
std::function<int(int32_t)> itemPosition(const PrintGeometry& printer, bool alongX, int32_t ppi, int32_t labelMm,
                                         ItemOffsets offsets)
{
    return [&printer, alongX, ppi, labelMm, offsets](int32_t v) {
        const auto pos = [&](int64_t mm) { return alongX ? printer.PosX(mm) : printer.PosY(mm); };
        const auto size = [&](int64_t mm) { return alongX ? printer.SizeX(mm) : printer.SizeY(mm); };
        if (offsets == ItemOffsets::MillimetresAdded)
            return Bounded(pos(TruncBounded(PixelToMm(v, ppi) + static_cast<long double>(labelMm))));
        return Bounded(pos(labelMm) + size(wholeMm(v, ppi)));
    };
}

}  // namespace

void PrintLabelOnPage(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                      int32_t leftMm, int32_t topMm, const QImage& background, ItemOffsets offsets)
{
    const int64_t x0 = printer.PosX(leftMm), y0 = printer.PosY(topMm);
    // The hole's centre is the disc's, to the printer pixel, also where the two diameters
    // differ by an odd number of millimetres.
    const int64_t holeWidth = printer.SizeX(label.InnerDiameterMm), holeHeight = printer.SizeY(label.InnerDiameterMm);
    const int64_t hx = x0 + (printer.SizeX(label.LabelWidthMm) - holeWidth) / 2;
    const int64_t hy = y0 + (printer.SizeY(label.LabelHeightMm) - holeHeight) / 2;
    printLabelIn(canvas, printer, label, ppi,
                 pageBox(x0, y0, x0 + printer.SizeX(label.LabelWidthMm), y0 + printer.SizeY(label.LabelHeightMm)),
                 pageBox(hx, hy, hx + holeWidth, hy + holeHeight), background,
                 itemPosition(printer, true, ppi, leftMm, offsets), itemPosition(printer, false, ppi, topMm, offsets));
}

void PrintLabelAtMm(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                    double leftMm, double topMm, const QImage& background)
{
    const double w = label.LabelWidthMm, h = label.LabelHeightMm, d = label.InnerDiameterMm;
    const double holeLeft = leftMm + (w - d) / 2, holeTop = topMm + (h - d) / 2;
    const int64_t x0 = printer.ExactPosX(leftMm), y0 = printer.ExactPosY(topMm);
    printLabelIn(canvas, printer, label, ppi,
                 pageBox(x0, y0, printer.ExactPosX(leftMm + w), printer.ExactPosY(topMm + h)),
                 pageBox(printer.ExactPosX(holeLeft), printer.ExactPosY(holeTop), printer.ExactPosX(holeLeft + d),
                         printer.ExactPosY(holeTop + d)),
                 background, [&](int32_t v) { return Bounded(x0 + printer.SizeX(wholeMm(v, ppi))); },
                 [&](int32_t v) { return Bounded(y0 + printer.SizeY(wholeMm(v, ppi))); });
}

void PrintItems(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi, int32_t leftMm,
                int32_t topMm, ItemOffsets offsets)
{
    printItemsAt(canvas, printer, label, ppi, itemPosition(printer, true, ppi, leftMm, offsets),
                 itemPosition(printer, false, ppi, topMm, offsets));
}

}  // namespace pendra
