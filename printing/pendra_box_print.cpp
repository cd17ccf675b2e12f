// Printing of a placement: the label's background as its bitmap stretched to the printer,
// clipped to the label's shape, and its items drawn again at the printer's resolution.
#include "printing/label_printing.h"
#include "printing/pendra_box.h"

namespace pendra {

void TPendraBox::PrintLabel(Canvas& canvas, const PrintGeometry& printer)
{
    printBackgroundThen([&] {
        PrintLabelOnPage(canvas, printer, *label_, PixelsPerInch, TrueLeft, TrueTop, bitmap_, ItemOffsets::PixelsAdded);
    });
}

void TPendraBox::PrintLabelAt(Canvas& canvas, const PrintGeometry& printer, double leftMm, double topMm)
{
    printBackgroundThen([&] { PrintLabelAtMm(canvas, printer, *label_, PixelsPerInch, leftMm, topMm, bitmap_); });
}

void TPendraBox::printBackgroundThen(const std::function<void()>& print)
{
    if (!Printable())
        return;
    // The bitmap holds the background alone while printing; the sheet shows it whole again.
    struct Rerender {
        TPendraBox& box;
        ~Rerender() { box.RenderLabel(); }
    } rerender{*this};
    RenderBackground();
    print();
}

}  // namespace pendra
