#pragma once
// An X server (Xvfb) of a test's own, for programs that a test starts on a real display.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace pendra::test {

// A private X server for one run; the display number comes back through -displayfd,
// which picks a free one without racing other servers started at the same time.
class PrivateXServer {
public:
    PrivateXServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
        while (server_.waitForReadyRead(60000)) {  // a busy machine may take long to start it
            display_ += QString::fromLatin1(server_.readAllStandardOutput());
            if (display_.endsWith(QLatin1Char('\n')))
                break;
        }
        display_ = display_.trimmed();
    }
    ~PrivateXServer()
    {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    // ":N", or empty when no server could be started.
    QString display() const { return display_.isEmpty() ? QString() : QLatin1Char(':') + display_; }

private:
    QProcess server_;
    QString display_;
};

}  // namespace pendra::test
