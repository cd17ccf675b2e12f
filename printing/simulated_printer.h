#pragma once
// A printer with chosen values and no dialogs, whose page is an image: the raster page.
// It is what a printer's device surface covers: the sheet from the offsets to its right and
// bottom edges, at the printer's resolution and scale, its pixel (0, 0) lying at the
// offsets.
#include "printing/printer.h"

#include <QImage>
#include <memory>

namespace pendra {

class SimulatedPrinter : public Printer {
public:
    SimulatedPrinter(int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale = 100);
    ~SimulatedPrinter() override;

    int32_t ResolutionX() const override { return resolution_; }
    int32_t ResolutionY() const override { return resolution_; }
    int32_t OffsetX() const override { return offsetX_; }
    int32_t OffsetY() const override { return offsetY_; }
    int32_t Scale() const override { return scale_; }
    QPrinter* DialogPrinter() override { return nullptr; }

    // A white page; one without pixels, or of more than a gigabyte, fails.
    Canvas& BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY) override;
    void EndDoc() override;

    // The last page printed (null before the first job).
    const QImage& Page() const { return page_; }
    // The number of jobs ended.
    int Jobs() const { return jobs_; }

private:
    int32_t resolution_;
    int32_t offsetX_;
    int32_t offsetY_;
    int32_t scale_;
    QImage page_;
    std::unique_ptr<Canvas> canvas_;
    int jobs_ = 0;
};

}  // namespace pendra
