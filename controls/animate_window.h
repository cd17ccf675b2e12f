#pragma once
// A component placed on a form that ties the form's minimising and restoring to the whole
// application: minimising the form minimises every window of the application, and bringing
// the form (or any window minimised with it) back restores them all. The window manager's
// own minimise and restore animations run for each window.
//
// Only one component may sit on a form; a second raises PendraError. After the first is
// destroyed a new one may be placed.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pendra {

class TAnimateWindow : public QObject {
    Q_OBJECT
public:
    // The component becomes a child of `owner`, the form it watches.
    explicit TAnimateWindow(QWidget* owner);
    ~TAnimateWindow() override;

    bool applicationMinimized() const { return !minimized_.isEmpty(); }

signals:
    // The sender passed is the application object.
    void OnMinimize(QObject* Sender);
    void OnRestore(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MinimizedWindow {
        QPointer<QWidget> window;
        Qt::WindowStates previousState;
    };

    void minimizeApplication(Qt::WindowStates ownerPreviousState);
    void restoreApplication();

    QWidget* owner_;
    QList<MinimizedWindow> minimized_;
    bool changing_ = false;  // our own state changes are not user requests
};

}  // namespace pendra
