#include "printing/pdf_printer.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "printing/print_geometry.h"

#include <QPageSize>
#include <QPdfWriter>

namespace pendra {

PdfPrinter::PdfPrinter(const QString& path, int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale)
    : FixedPrinter(resolution, offsetX, offsetY, scale), path_(path)
{
}

PdfPrinter::~PdfPrinter() = default;

Canvas& PdfPrinter::BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY)
{
    RequirePrintable(resolution_, scale_);
    const QSize surface = PageSurface({resolution_, resolution_, scale_, offsetX, offsetY}, sheet);
    canvas_.reset();
    writer_.reset();
    buffer_.close();
    buffer_.setData(QByteArray());
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(resolution_);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("PendraⅡ"));
    // Exactly the printer's surface, in its orientation: no standard size is matched to it.
    const double mmPerPixel = 25.4 / resolution_;
    writer_->setPageSize(QPageSize(QSizeF(surface.width() * mmPerPixel, surface.height() * mmPerPixel),
                                   QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer_->setPageMargins(QMarginsF());
    canvas_ = OpenSheetCanvas(*writer_, resolution_, 0, 0);
    return *canvas_;
}

void PdfPrinter::EndDoc()
{
    canvas_.reset();
    writer_.reset();
    buffer_.close();
    writeFileAtomically(path_, buffer_.data());
}

}  // namespace pendra
