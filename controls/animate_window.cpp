/*
 * Minimises and restores an application's windows together with one form, by watching window
 * events through an event filter. Minimising the form records each visible window with its earlier
 * state, then minimises it; the first recorded window to come back, or the form's activation,
 * replays that record. A non-empty record is what marks the application as minimised, and a flag
 * keeps the component from reacting to its own changes.
 */
#include "controls/animate_window.h"

#include "platform/error.h"

#include <QApplication>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <utility>
#include <vector>

namespace pendra {

namespace {

// The forms that carry a component.
std::vector<QWidget*>& owners()
{
    static std::vector<QWidget*> list;
    return list;
}

// Runs while the base class is being initialised, so a refused component is never attached to the
// form or listed.
QWidget* checkedOwner(QWidget* owner)
{
    if (std::find(owners().begin(), owners().end(), owner) != owners().end())
        throw PendraError(QStringLiteral("AnimateWindowはフォームに一つしか置けません"));
    return owner;
}

// Hidden windows are left out because restoring calls show(), which would reveal them.
bool isApplicationWindow(const QWidget* w)
{
    if (!w->isWindow() || !w->isVisible())
        return false;
    Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

}  // namespace

TAnimateWindow::TAnimateWindow(QWidget* owner) : QObject(checkedOwner(owner)), owner_(owner)
{
    owners().push_back(owner);
    owner_->installEventFilter(this);
}

TAnimateWindow::~TAnimateWindow()
{
    auto& list = owners();
    // Only the pointer's value is compared, so this also works while the form is being destroyed
    // and deletes its child.
    list.erase(std::remove(list.begin(), list.end(), owner_), list.end());
}

bool TAnimateWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (changing_)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowStateChange && w) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        bool wasMinimized = change->oldState() & Qt::WindowMinimized;
        // Only the form can start minimising, but any watched window can end it.
        if (w == owner_ && !wasMinimized && w->isMinimized() && !applicationMinimized())
            minimizeApplication(change->oldState());
        else if (wasMinimized && !w->isMinimized() && applicationMinimized())
            restoreApplication();
    } else if (event->type() == QEvent::WindowActivate && w == owner_ && applicationMinimized()) {
        // The form was brought to the front while the application was minimised.
        restoreApplication();
    }
    return false;
}

void TAnimateWindow::minimizeApplication(Qt::WindowStates ownerPreviousState)
{
    changing_ = true;
    // The form is already minimised here, so its earlier state has to come from the event.
    minimized_.append({owner_, ownerPreviousState});
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Windows the user had already minimised are not recorded and so stay minimised
        // afterwards.
        if (w == owner_ || !isApplicationWindow(w) || w->isMinimized())
            continue;
        minimized_.append({w, w->windowState()});
        w->installEventFilter(this);
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
    changing_ = false;
    emit OnMinimize(qApp);
}

void TAnimateWindow::restoreApplication()
{
    changing_ = true;
    // Emptied first, so applicationMinimized() is already false when OnRestore is emitted.
    const QList<MinimizedWindow> windows = std::exchange(minimized_, {});
    for (const MinimizedWindow& m : windows) {
        // The QPointer is null if the window was destroyed while minimised.
        if (!m.window)
            continue;
        if (m.window != owner_)
            m.window->removeEventFilter(this);
        // A window that was maximised returns maximised.
        m.window->setWindowState(m.previousState & ~Qt::WindowMinimized);
        m.window->show();
    }
    owner_->raise();
    owner_->activateWindow();
    changing_ = false;
    emit OnRestore(qApp);
}

}  // namespace pendra
