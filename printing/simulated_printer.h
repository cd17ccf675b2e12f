#pragma once
// A printer with chosen values and no dialogs, whose page is an image: the raster page.
// It is what a printer's device surface covers: the sheet from the offsets to its right and
// bottom edges, at the printer's resolution and scale, its pixel (0, 0) lying at the
// offsets.
#include "printing/printer.h"

#include <QImage>
#include <functional>
#include <memory>

namespace pendra {

class SimulatedPrinter : public FixedPrinter {
public:
    SimulatedPrinter(int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale = 100);
    ~SimulatedPrinter() override;

    // A white page; one without pixels, or of more than a gigabyte, fails.
    Canvas& BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY) override;
    // A new white page; the one before is given to PageDone first.
    Canvas& NewPage() override;
    void EndDoc() override;

    // Called with every page as it is finished, by NewPage and EndDoc, and its number from 1
    // in the job; the page is kept only until the next begins.
    std::function<void(const QImage& page, int number)> PageDone;

    // The last page printed (null before the first job).
    const QImage& Page() const { return page_; }
    // The number of jobs ended.
    int Jobs() const { return jobs_; }

private:
    void startPage();

    QImage page_;
    std::unique_ptr<Canvas> canvas_;
    int jobs_ = 0;
    int pageNumber_ = 0;
    QSize pageSize_;
};

}  // namespace pendra
