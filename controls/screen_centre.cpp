/*
 * Centres a window on its screen through an event filter that acts at each show event.
 */
#include "controls/screen_centre.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace pendra {

namespace {

// Runs after the dialog's own placement, which precedes the show event.
class ScreenCentring : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (const QScreen* screen = window->screen()) {
                QRect frame = window->frameGeometry();
                // The frame is centred, borders included, because move() places the frame's
                // corner.
                frame.moveCenter(screen->geometry().center());
                window->move(frame.topLeft());
            }
        }
        // The window still receives its show event.
        return false;
    }
};

}  // namespace

// The window owns the filter, which is deleted with it.
void CentreOnScreenWhenShown(QWidget& window) { window.installEventFilter(new ScreenCentring(&window)); }

}  // namespace pendra
