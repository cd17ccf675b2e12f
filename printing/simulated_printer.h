#pragma once
// A printer with chosen values and no dialogs, whose page is an image: the raster page.
// It is what a printer's device surface covers: the sheet from the offsets to its right and
// bottom edges, at the printer's resolution and scale, its pixel (0, 0) lying at the
// offsets.
#include "printing/printer.h"

#include <QImage>
#include <memory>

namespace pendra {

class SimulatedPrinter : public FixedPrinter {
public:
    SimulatedPrinter(int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale = 100);
    ~SimulatedPrinter() override;

    // A white page; one without pixels, or of more than a gigabyte, fails.
    Canvas& BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY) override;
    void EndDoc() override;

    // The last page printed (null before the first job).
    const QImage& Page() const { return page_; }
    // The number of jobs ended.
    int Jobs() const { return jobs_; }

private:
    QImage page_;
    std::unique_ptr<Canvas> canvas_;
    int jobs_ = 0;
};

}  // namespace pendra
