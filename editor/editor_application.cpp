/*
 * Wraps the delivery of Qt events so that a PendraError or a failed allocation becomes a message
 * instead of leaving notify(). notify() supplies the delivery and the way to report, and
 * deliverReportingErrors() does the catching, so it works without an application object.
 */
#include "editor/editor_application.h"

#include "controls/user_dialogs.h"
#include "platform/error.h"

#include <cstdio>
#include <new>

namespace pendra {

EditorApplication::EditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EditorApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverReportingErrors([&] { return QApplication::notify(receiver, event); },
                                  [this](const QString& message) {
                                      if (dialogs_)
                                          dialogs_->error(activeWindow(), message);
                                      else
                                          std::fprintf(stderr, "%s\n", message.toUtf8().constData());
                                  });
}

bool deliverReportingErrors(const std::function<bool()>& deliver, const std::function<void(const QString&)>& report)
{
    try {
        return deliver();
    } catch (const PendraError& e) {
        report(e.userMessage());
    } catch (const std::bad_alloc&) {
        report(QStringLiteral("メモリが足りません。"));
    }
    // Reached only after a caught error; exceptions of other types still pass to the caller.
    return true;
}

}  // namespace pendra
