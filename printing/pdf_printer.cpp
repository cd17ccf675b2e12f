#include "printing/pdf_printer.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "printing/pdf_finishing.h"
#include "printing/print_geometry.h"

#include <QPageSize>
#include <QPdfWriter>

namespace pendra {

PdfPrinter::PdfPrinter(const QString& path, int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale)
    : FixedPrinter(resolution, offsetX, offsetY, scale), path_(path)
{
}

// Defined here because the unique_ptr members need QPdfWriter and Canvas as complete types, and
// the header only declares them.
PdfPrinter::~PdfPrinter() = default;

Canvas& PdfPrinter::BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY)
{
    RequirePrintable(resolution_, scale_);
    // The raster page's checks: both refuse the same.
    PageSurface({resolution_, resolution_, scale_, offsetX, offsetY}, sheet);
    canvas_.reset();
    writer_.reset();
    buffer_.close();
    buffer_.setData(QByteArray());
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(resolution_);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("PendraⅡ"));
    // Exactly what the printer's surface covers, in its orientation, not cut to its whole
    // pixels: the sheet by the scale, less the offsets. No standard size is matched to it.
    const auto points = [&](int32_t mm, int32_t offset) {
        return mm * 72.0 / 25.4 * 100 / scale_ - offset * 72.0 / resolution_;
    };
    pagePoints_ = QSizeF(points(sheet.WidthMm, offsetX), points(sheet.HeightMm, offsetY));
    writer_->setPageSize(QPageSize(pagePoints_ * (25.4 / 72), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer_->setPageMargins(QMarginsF());
    canvas_ = OpenSheetCanvas(*writer_, resolution_, 0, 0);
    return *canvas_;
}

Canvas& PdfPrinter::NewPage()
{
    if (!writer_ || !writer_->newPage())
        throw PendraError(QStringLiteral("次のページを始められません。"));
    return *canvas_;
}

void PdfPrinter::EndDoc()
{
    canvas_.reset();
    writer_.reset();
    buffer_.close();
    writeFileAtomically(path_, FinishPdf(buffer_.data(), pagePoints_));
}

}  // namespace pendra
