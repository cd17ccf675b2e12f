#pragma once
// The system's default printer through Qt's print support (CUPS on Linux), chosen and set
// up in the print dialogs; where the system has no printer, Qt's own PDF printer.
#include "printing/printer.h"

#include <QPrinter>
#include <memory>

namespace pendra {

class SystemPrinter : public Printer {
public:
    SystemPrinter();
    ~SystemPrinter() override;

    int32_t ResolutionX() const override;
    int32_t ResolutionY() const override;
    // The page layout's unprintable margins at the top-left corner.
    int32_t OffsetX() const override;
    int32_t OffsetY() const override;
    // Qt's print support has no driver scale: always 100.
    int32_t Scale() const override { return 100; }
    QPrinter* DialogPrinter() override { return &printer_; }
    // The standard paper of that size where there is one (A4, JIS B4, the postcard...).
    void SetPaper(SheetSize sheet) override;

    // The job goes on the paper chosen in the dialogs; `sheet` is not used.
    Canvas& BeginDoc(const QString& title, SheetSize sheet, int32_t offsetX, int32_t offsetY) override;
    Canvas& NewPage() override;
    void EndDoc() override;

private:
    QPoint offsets() const;

    QPrinter printer_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace pendra
