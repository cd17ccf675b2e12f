#include "print_window/sheet_box.h"

namespace pendra {

TSheetBox::TSheetBox(QWidget* parent) : GraphicControl(clWhite, parent) { setMouseTracking(true); }

void TSheetBox::Paint()
{
    if (OnPaint)
        OnPaint();
}

}  // namespace pendra
