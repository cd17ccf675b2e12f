#pragma once
// The hourglass for the life of one long operation, restored on every path. Without a
// graphical application (the batch tool) it does nothing.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace pendra {

class WaitCursor {
public:
    WaitCursor()
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    const bool shown_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
};

}  // namespace pendra
