#pragma once
// The system's default printer through Qt's print support (CUPS on Linux); where the
// system has no printer, Qt's own PDF printer.
#include "printing/printer.h"

#include <QPrinter>

namespace pendra {

class SystemPrinter : public Printer {
public:
    SystemPrinter();

    int32_t ResolutionX() const override;
    int32_t ResolutionY() const override;
    // The page layout's unprintable margins at the top-left corner.
    int32_t OffsetX() const override;
    int32_t OffsetY() const override;
    // Qt's print support has no driver scale: always 100.
    int32_t Scale() const override { return 100; }
    QPrinter* DialogPrinter() override { return &printer_; }

private:
    QPoint offsets() const;

    QPrinter printer_;
};

}  // namespace pendra
