#pragma once
// The printer as the print layout sees it: its resolution, the physical offsets of its
// printable area, its scale, and a job of one page drawn through a canvas. The system's
// printer, a PDF file and a raster page stand behind it.
#include "printing/paper.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QPaintDevice;
class QPrinter;

namespace pendra {

class Canvas;
struct PrintGeometry;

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
    // The sheet, in its orientation, as the paper the dialogs show and the job prints on
    // until they choose another; nothing for a printer without dialogs, which prints on the
    // sheet that BeginDoc is given.
    virtual void SetPaper(SheetSize) {}

    // Starts a job of one page called `title` on a sheet of `sheet` millimetres (the
    // system's printer prints on the paper chosen in its dialogs) and gives the page's
    // canvas, whose pixel (0, 0) lies `offsetX`, `offsetY` printer pixels inside the
    // sheet. Fails with a PendraError.
    virtual Canvas& BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY) = 0;
    // Ends the page of the job begun last and begins its next page, of the same sheet and
    // offsets; gives the new page's canvas. Fails with a PendraError.
    virtual Canvas& NewPage() = 0;
    // Ends the job begun last: its page goes to the printer or the file. Fails with a
    // PendraError.
    virtual void EndDoc() = 0;
};

// A printer whose values are chosen when it is made and that has no dialogs: a PDF file
// or a raster page.
class FixedPrinter : public Printer {
public:
    int32_t ResolutionX() const override { return resolution_; }
    int32_t ResolutionY() const override { return resolution_; }
    int32_t OffsetX() const override { return offsetX_; }
    int32_t OffsetY() const override { return offsetY_; }
    int32_t Scale() const override { return scale_; }
    QPrinter* DialogPrinter() override { return nullptr; }

protected:
    FixedPrinter(int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale)
        : resolution_(resolution), offsetX_(offsetX), offsetY_(offsetY), scale_(scale)
    {
    }
    int32_t resolution_;
    int32_t offsetX_;
    int32_t offsetY_;
    int32_t scale_;
};

// Fails with a PendraError, before anything is printed, for a resolution or a scale of 0
// or less: the conversions to printer pixels divide by the scale.
void RequirePrintable(int32_t resolution, int32_t scale);

// What a printer's surface covers of a sheet: from the offsets to the sheet's right and
// bottom edges, in printer pixels at the resolution and scale. One without pixels, or of
// more than a gigabyte's pixels at four bytes each, fails with a PendraError: a raster page
// and a PDF page of the same values show the same, or both refuse it.
QSize PageSurface(const PrintGeometry& geometry, SheetSize sheet);

// One job of one page on `printer`, printed by `draw` on the page's canvas at the values of
// `geometry`. A resolution or a scale of 0 or less fails with a PendraError before the job
// begins; the job is ended also when `draw` fails, and its error is passed on.
void PrintPage(Printer& printer, const PrintGeometry& geometry, const QString& title, SheetSize sheet,
               const std::function<void(Canvas&)>& draw);
// The same for a job of `pages` pages (at least one), `draw` printing each by its index.
void PrintPages(Printer& printer, const PrintGeometry& geometry, const QString& title, SheetSize sheet, int pages,
                const std::function<void(Canvas&, int page)>& draw);

// An offset in printer pixels as whole millimetres (truncated) at the printer's resolution
// along it; 0 for a resolution of 0 or less, and held within an int.
int32_t OffsetMm(int32_t offset, int32_t resolution);

// A canvas at `ppi` on a device that covers the whole sheet (a printer's full page, a PDF
// page), moved so that its pixel (0, 0) lies at the offsets: clip regions, which a canvas
// gives in device pixels, move with it. Fails with a PendraError when the device cannot
// be painted on.
std::unique_ptr<Canvas> OpenSheetCanvas(QPaintDevice& device, int32_t ppi, int32_t offsetX, int32_t offsetY);

}  // namespace pendra
