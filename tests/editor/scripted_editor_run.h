#pragma once
// Starting the scripted editor (pendra-scripted) for a process test: its script written
// into a folder of the run's own, which also holds its data and state folders, so that it
// registers nothing for the user, offers no other run's recovery copies and leaves none to
// one.
#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace pendra::test {

// The test's environment with the run's script (written to `folder`/script.txt), data and
// state folders under `folder`, and the display (offscreen when `display` is empty).
inline QProcessEnvironment scriptedEditorEnvironment(const QString& folder, const QStringList& script,
                                                     const QString& display)
{
    const QString scriptFile = folder + QStringLiteral("/script.txt");
    QFile f(scriptFile);
    if (!f.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "no script file in " << folder.toStdString();
    f.write(script.join(QLatin1Char('\n')).toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENDRA_SCRIPT"), scriptFile);
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder + QStringLiteral("/state"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    return env;
}

}  // namespace pendra::test
