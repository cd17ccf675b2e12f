#pragma once
// The print sheet's paint box: its owner draws the zoomed sheet and the marks into the
// backing image at any time; a repaint after a resize or a show asks the owner again.
#include "controls/graphic_control.h"

#include <functional>

namespace pendra {

class TSheetBox : public GraphicControl {
    Q_OBJECT
public:
    explicit TSheetBox(QWidget* parent = nullptr);

    // Draws the whole surface afresh.
    std::function<void()> OnPaint;
    using GraphicControl::drawOnSurface;

protected:
    void Paint() override;
};

}  // namespace pendra
