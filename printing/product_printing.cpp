/*
 * Prints copies of one label directly onto a product's sheets. ProductPages spreads the copies
 * over pages as lists of position indexes, and PrintPages then calls back for each page, where the
 * label is drawn centred on every listed position in exact millimetres, without the
 * whole-millimetre rounding of a layout. Outlines of the die-cut labels can be drawn on top. A
 * wrong kind of label, an impossible number of used labels or too many copies is refused before
 * PrintPages is called.
 */
#include "printing/product_printing.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "printing/pendra_box.h"
#include "printing/print_geometry.h"
#include "printing/printer.h"
#include "printing/product_catalogue.h"
#include "printing/product_layout.h"
#include "render/clip_scope.h"
#include "render/label_units.h"

#include <algorithm>

namespace pendra {

namespace {

// More labels than this in one job are refused before anything is laid out.
constexpr int kMostCopies = 100000;

// The die-cut lines' width on paper.
constexpr double kOutlineMm = 0.1;

}  // namespace

std::vector<std::vector<int>> ProductPages(const LabelProduct& product, int skip, int copies)
{
    const int positions = static_cast<int>(product.Positions.size());
    // This also refuses a product without positions, which guarantees that the loop below places
    // at least one label per page and comes to an end.
    if (skip < 0 || skip >= positions)
        throw PendraError(QStringLiteral("製品「%1」の台紙のラベルは %2 枚なので、%3 枚を使用済みにはできません。")
                              .arg(product.Name())
                              .arg(positions)
                              .arg(skip));
    // A number below 1 asks for the rest of the first sheet.
    if (copies < 1)
        copies = positions - skip;
    if (copies > kMostCopies)
        throw PendraError(QStringLiteral("一度に印刷できるのは %1 枚までです。").arg(kMostCopies));
    std::vector<std::vector<int>> pages;
    // Only the first page starts at skip. With 12 positions, 10 used and 5 copies, the pages are
    // {10, 11} and {0, 1, 2}.
    for (int next = skip, left = copies; left > 0; next = 0) {
        std::vector<int>& page = pages.emplace_back();
        for (int i = next; i < positions && left > 0; ++i, --left)
            page.push_back(i);
    }
    return pages;
}

void DrawProductOutlines(Canvas& canvas, const PrintGeometry& printer, const LabelProduct& product)
{
    // At 203 dpi a tenth of a millimetre is about 0.8 dots, so the pen is kept at one dot or more.
    canvas.setPen(clBlack, std::max<int>(1, Bounded(printer.ExactSizeX(kOutlineMm))));
    // Without a clear brush the figures would be filled and cover the labels printed under them.
    canvas.setBrushStyle(BrushStyle::Clear);
    const auto x = [&](double mm) { return Bounded(printer.ExactPosX(mm)); };
    const auto y = [&](double mm) { return Bounded(printer.ExactPosY(mm)); };
    for (const ProductPosition& at : product.Positions) {
        const int l = x(at.LeftMm), t = y(at.TopMm);
        // The far edges are converted from their own positions in millimetres, not added up from a
        // rounded left edge and a rounded width.
        const int r = x(at.LeftMm + product.WidthMm), b = y(at.TopMm + product.HeightMm);
        const double cx = at.LeftMm + product.WidthMm / 2, cy = at.TopMm + product.HeightMm / 2;
        switch (product.Shape) {
        case ProductShape::Rectangle:
            // The corner is given as a full diameter, twice the radius, and separately for each
            // axis because the two resolutions may differ.
            if (product.RadiusMm > 0)
                canvas.roundRect(l, t, r, b, Bounded(printer.ExactSizeX(2 * product.RadiusMm)),
                                 Bounded(printer.ExactSizeY(2 * product.RadiusMm)));
            else
                canvas.rectangle(l, t, r, b);
            break;
        case ProductShape::Round:
        case ProductShape::Ellipse: canvas.ellipse(l, t, r, b); break;
        case ProductShape::Cd: {
            const double radius = product.RadiusMm, hole = product.HoleMm / 2;
            const int dl = x(cx - radius), dt = y(cy - radius), dr = x(cx + radius), db = y(cy + radius);
            if (product.WidthMm < 2 * radius || product.HeightMm < 2 * radius) {
                // A disc cut straight: its arcs inside the cut box, the cuts inside the disc.
                {
                    // The inner braces end this clip before the next one begins, since each is
                    // meant for one figure only. For a disc of radius 60 mm cut to a height of 80,
                    // this draws the arcs left between the two cuts.
                    const ClipScope clip(canvas, Region::rectangle(l, t, r, b));
                    canvas.ellipse(dl, dt, dr, db);
                }
                const ClipScope clip(canvas, Region::ellipse(dl, dt, dr, db, canvas.deviceArea()));
                canvas.rectangle(l, t, r, b);
            } else {
                canvas.ellipse(dl, dt, dr, db);
            }
            if (hole > 0)
                canvas.ellipse(x(cx - hole), y(cy - hole), x(cx + hole), y(cy + hole));
            break;
        }
        }
    }
}

void PrintOnProduct(Printer& printer, TPendraBox& label, const LabelProduct& product, int skip, int copies,
                    bool outlines, const QString& title)
{
    // Tested first, so a label of the wrong kind is reported as such even when skip or copies are
    // wrong too.
    if (label.Label().Kind != product.Kind())
        throw PendraError(productKindMessage(product, label.Label().Kind));
    const std::vector<std::vector<int>> pages = ProductPages(product, skip, copies);
    const PrintGeometry geometry{printer.ResolutionX(), printer.ResolutionY(), printer.Scale(), printer.OffsetX(),
                                 printer.OffsetY()};
    const double w = label.TrueWidth(), h = label.TrueHeight();
    // The function passed holds pages, geometry and the size by reference, so it must not be kept
    // beyond this call.
    PrintPages(printer, geometry, title, PaperKindOf(product).Sheet, static_cast<int>(pages.size()),
               [&](Canvas& canvas, int page) {
                   for (int i : pages[page]) {
                       const ProductPosition at = CentredOn(product, product.Positions[i], w, h);
                       label.PrintLabelAt(canvas, geometry, at.LeftMm, at.TopMm);
                   }
                   // Drawn after the labels so that they cannot hide the lines, and for every
                   // position of the sheet, including those skipped or left empty.
                   if (outlines)
                       DrawProductOutlines(canvas, geometry, product);
               });
}

}  // namespace pendra
