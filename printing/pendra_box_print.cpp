// Printing of a placement: the label's background as its bitmap stretched to the printer,
// clipped to the label's shape, and its items drawn again at the printer's resolution.
#include "printing/label_printing.h"
#include "printing/pendra_box.h"

namespace pendra {

void TPendraBox::PrintLabel(Canvas& canvas, const PrintGeometry& printer)
{
    if (!Printable())
        return;
    // The bitmap holds the background alone while printing; the sheet shows it whole again.
    struct Rerender {
        TPendraBox& box;
        ~Rerender() { box.RenderLabel(); }
    } rerender{*this};
    RenderBackground();
    PrintLabelOnPage(canvas, printer, *label_, PixelsPerInch, TrueLeft, TrueTop, bitmap_, ItemOffsets::PixelsAdded);
}

}  // namespace pendra
