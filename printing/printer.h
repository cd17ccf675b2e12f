#pragma once
// The printer as the print layout sees it: its resolution, the physical offsets of its
// printable area and its scale. The system's printer, and printers with chosen values,
// stand behind it.
#include <cstdint>

class QPrinter;

namespace pendra {

class Printer {
public:
    virtual ~Printer() = default;
    // Pixels per inch across and down the page.
    virtual int32_t ResolutionX() const = 0;
    virtual int32_t ResolutionY() const = 0;
    // Printer pixels from the sheet's left and top edges to the printable area.
    virtual int32_t OffsetX() const = 0;
    virtual int32_t OffsetY() const = 0;
    // The driver's scale in percent (100: none).
    virtual int32_t Scale() const = 0;
    // The printer that the print and page set-up dialogs change; none for a printer
    // without dialogs.
    virtual QPrinter* DialogPrinter() = 0;
};

// An offset in printer pixels as whole millimetres (truncated) at the printer's resolution
// along it; 0 for a resolution of 0 or less, and held within an int.
int32_t OffsetMm(int32_t offset, int32_t resolution);

}  // namespace pendra
