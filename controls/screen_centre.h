#pragma once
// Dialogs that open at the centre of the screen, where the toolkit would centre them on the
// window that owns them.
class QWidget;

namespace pendra {

// From now on, each time `window` is shown it is centred on its screen.
void CentreOnScreenWhenShown(QWidget& window);

}  // namespace pendra
