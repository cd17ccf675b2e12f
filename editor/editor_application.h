#pragma once
// The editor's application object. Qt lets no exception pass through its own code, so an
// error that reaches the event loop (a picture that cannot be made while a command draws
// the label, memory that runs out) would end the process: it is shown in the
// application's error box instead, and the event that raised it counts as handled.
#include <QApplication>
#include <functional>

namespace pendra {

class UserDialogs;

class EditorApplication : public QApplication {
public:
    EditorApplication(int& argc, char** argv);
    // Errors are shown through `dialogs` over the active window; until it is set, on stderr.
    void setDialogs(UserDialogs* dialogs) { dialogs_ = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserDialogs* dialogs_ = nullptr;
};

// Runs `deliver` and returns what it returns; a PendraError or a failed allocation it
// raises is given to `report` as its message, and gives true.
bool deliverReportingErrors(const std::function<bool()>& deliver, const std::function<void(const QString&)>& report);

}  // namespace pendra
