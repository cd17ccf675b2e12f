#pragma once
// A printer whose page is a PDF file: vector text and figures, pictures at their own
// resolution, the sheet's size as the page. Its device covers the whole sheet, the page's
// pixel (0, 0) lying at the offsets, so that it places everything where the raster page
// of the same resolution, offsets and scale does.
#include "printing/printer.h"

#include <QBuffer>
#include <memory>

class QPdfWriter;

namespace pendra {

class PdfPrinter : public FixedPrinter {
public:
    PdfPrinter(const QString& path, int32_t resolution, int32_t offsetX = 0, int32_t offsetY = 0, int32_t scale = 100);
    ~PdfPrinter() override;

    Canvas& BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY) override;
    Canvas& NewPage() override;
    // Writes the file through a temporary one, so that a failed job keeps the previous file.
    void EndDoc() override;

private:
    QString path_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace pendra
