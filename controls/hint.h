#pragma once
// Hints "short|long": the tool tip shows the short part, the status bar the long part; a
// hint without "|" is both.
#include <QString>

class QAction;
class QWidget;

namespace pendra {

void SetHint(QAction* action, const QString& hint);
void SetHint(QWidget* widget, const QString& hint);

}  // namespace pendra
