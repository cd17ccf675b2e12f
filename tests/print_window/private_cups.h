/*
 * Brings up a print scheduler that belongs to one test and takes it down again. start() looks for
 * the programs and the driver, writes two configuration files into the temporary folder, runs
 * cupsd with them and adds the queue through lpadmin. A program that is missing or fails makes it
 * return the reason as text, which a test can show when it skips. After an empty result, output()
 * names the file that jobs end up in.
 */
#pragma once
// A CUPS scheduler of the test's own: its configuration, spool and socket in a temporary
// folder, one queue that prints into a PDF file through the generic PDF driver, stopped
// when the object goes. Programs of the process find it through CUPS_SERVER, which must be
// set before the process asks CUPS anything.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace pendra::test {

class PrivateCups {
public:
    static constexpr const char* kQueue = "pendra-test";

    // An empty result when the scheduler runs with the queue; otherwise why it does not.
    QString start()
    {
        // Only these folders are searched, not PATH, which often lacks sbin for ordinary users.
        const QStringList sbin{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")};
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), sbin);
        const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), sbin);
        const QString ppd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
        if (cupsd.isEmpty() || lpadmin.isEmpty())
            return QStringLiteral("cupsd or lpadmin is not installed (Debian cups, cups-client)");
        if (!QFile::exists(ppd))
            return QStringLiteral("the generic PDF printer driver is not installed (Debian cups-filters)");
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out"})
            QDir(dir_.path()).mkpath(QLatin1String(sub));
        // The filters run as the scheduler's user, which must reach these folders.
        for (const char* open : {"tmp", "out"})
            QFile::setPermissions(path(QLatin1String(open)), QFileDevice::Permissions(0x7777));
        write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                                                           "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                                                           "Allow all\n</Location>\n<Policy default>\n<Limit All>\n"
                                                           "Order deny,allow\n</Limit>\n</Policy>\n")
                                                .arg(socket()));
        // arg() puts the folder in place of every %1, so the paths named here stay inside it.
        // FileDevice Yes lets a queue have a file: address, which CUPS otherwise refuses.
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                             "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                             "FileDevice Yes\nSandboxing Relaxed\n")
                  .arg(dir_.path()));
        scheduler_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. If it went to the background, scheduler_ would see its
        // child end and could neither watch nor stop the real scheduler.
        scheduler_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                                 QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
        // The wait ends when the socket appears or the process ends, so an early exit does not
        // cost the whole 60 seconds. The last look at the state tells the two apart.
        if (!scheduler_.waitForStarted() ||
            !QTest::qWaitFor([&] { return QFile::exists(socket()) || scheduler_.state() != QProcess::Running; }, 60000) ||
            scheduler_.state() != QProcess::Running)
            return QStringLiteral("cupsd did not start: %1 %2").arg(QString::fromLocal8Bit(scheduler_.readAll()), log());
        // Set before lpadmin starts: the child inherits the environment and has to reach this
        // scheduler.
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        QProcess admin;
        admin.setProcessChannelMode(QProcess::MergedChannels);
        // -E has to follow -p: there it enables the queue and lets it accept jobs, while ahead of
        // -p it asks for encryption.
        admin.start(lpadmin, {QStringLiteral("-p"), QLatin1String(kQueue), QStringLiteral("-E"), QStringLiteral("-v"),
                              QStringLiteral("file://") + output(), QStringLiteral("-P"), ppd});
        if (!admin.waitForFinished(30000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: %1 %2").arg(QString::fromLocal8Bit(admin.readAll()), log());
        return {};
    }

    // Asks the scheduler to end and kills it after 10 seconds without success; the final wait is
    // for the killed process.
    ~PrivateCups()
    {
        if (scheduler_.state() == QProcess::NotRunning)
            return;
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(10000))
            scheduler_.kill();
        scheduler_.waitForFinished(5000);
    }

    // The file the queue prints into.
    QString output() const { return path(QStringLiteral("out/page.pdf")); }
    // The last 2000 bytes of the error log, or an empty string when it cannot be opened.
    QString log() const
    {
        QFile f(path(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

private:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QString socket() const { return path(QStringLiteral("cups.sock")); }
    void write(const QString& name, const QString& text) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toLocal8Bit());
    }

    // Declared before scheduler_ and so destroyed after it: the folder is removed once the process
    // object is gone.
    QTemporaryDir dir_{QStringLiteral("/tmp/pendra-cups-XXXXXX")};
    QProcess scheduler_;
};

}  // namespace pendra::test
