#include "printing/pdf_printer.h"

#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/file_io.h"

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
    if (sheet.WidthMm <= 0 || sheet.HeightMm <= 0)
        throw PendraError(QStringLiteral("%1 × %2 mm の用紙には印刷できません。").arg(sheet.WidthMm).arg(sheet.HeightMm));
    canvas_.reset();
    writer_.reset();
    buffer_.close();
    buffer_.setData(QByteArray());
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(resolution_);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("PendraⅡ"));
    // Exactly the sheet, in its orientation: no standard size is matched to it.
    writer_->setPageSize(QPageSize(QSizeF(sheet.WidthMm, sheet.HeightMm), QPageSize::Millimeter, QString(),
                                   QPageSize::ExactMatch));
    writer_->setPageMargins(QMarginsF());
    canvas_ = OpenSheetCanvas(*writer_, resolution_, offsetX, offsetY);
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
    writeFileAtomically(path_, buffer_.data());
}

}  // namespace pendra
