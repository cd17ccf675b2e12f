#pragma once
// A printer with chosen values and no dialogs.
#include "printing/printer.h"

namespace pendra {

class SimulatedPrinter : public Printer {
public:
    SimulatedPrinter(int32_t resolution, int32_t offsetX, int32_t offsetY, int32_t scale = 100)
        : resolution_(resolution), offsetX_(offsetX), offsetY_(offsetY), scale_(scale) {}

    int32_t ResolutionX() const override { return resolution_; }
    int32_t ResolutionY() const override { return resolution_; }
    int32_t OffsetX() const override { return offsetX_; }
    int32_t OffsetY() const override { return offsetY_; }
    int32_t Scale() const override { return scale_; }
    QPrinter* DialogPrinter() override { return nullptr; }

private:
    int32_t resolution_;
    int32_t offsetX_;
    int32_t offsetY_;
    int32_t scale_;
};

}  // namespace pendra
