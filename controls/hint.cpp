#include "controls/hint.h"

#include <QAction>
#include <QWidget>

namespace pendra {

namespace {

QString shortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }
QString longHint(const QString& hint) { return hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint; }

}  // namespace

void SetHint(QAction* action, const QString& hint)
{
    // An action without a tool tip of its own shows its caption.
    if (!shortHint(hint).isEmpty())
        action->setToolTip(shortHint(hint));
    action->setStatusTip(longHint(hint));
}

void SetHint(QWidget* widget, const QString& hint)
{
    widget->setToolTip(shortHint(hint));
    widget->setStatusTip(longHint(hint));
}

}  // namespace pendra
