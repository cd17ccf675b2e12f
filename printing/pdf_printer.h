#pragma once
// A printer whose page is a PDF file: vector text and figures, pictures at their own
// resolution. Its page is what the raster page of the same resolution, offsets and scale
// covers, the sheet from the offsets to its right and bottom edges, and shows what that
// shows: a scale below 100 % makes it larger than the sheet.
#include "printing/printer.h"

#include <QBuffer>
#include <QSizeF>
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
    QSizeF pagePoints_;  // the page's exact size, which Qt writes in whole points
};

}  // namespace pendra
