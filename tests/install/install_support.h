/*
 * Resolves paths against the source and build folders compiled in as macros, and runs a child
 * program to its end, keeping its exit code and both output streams as text. A program that does
 * not start or does not finish in time is reported here as a test failure, while judging the exit
 * code and the output is left to the caller.
 */
#pragma once
// What the installation tests share: the source and build folders and a program run to
// its end with its output.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace pendra::test {

inline QString sourcePath(const QString& relative) { return QStringLiteral(PENDRA_SOURCE_DIR "/") + relative; }
inline QString buildPath(const QString& relative) { return QStringLiteral(PENDRA_BUILD_DIR "/") + relative; }

struct ProgramRun {
    int code = -1;
    QString out, err;
};

inline ProgramRun runProgram(const QString& program, const QStringList& args,
                             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                             const QString& folder = {})
{
    QProcess p;
    p.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    ProgramRun run;
    if (!p.waitForStarted(30000)) {
        ADD_FAILURE() << program.toStdString() << " does not start";
        return run;
    }
    EXPECT_TRUE(p.waitForFinished(240000)) << program.toStdString();
    // A crash has no exit code of its own, so it becomes -1 and fails a comparison with 0.
    run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

}  // namespace pendra::test
