#include "editor/editor_files.h"

#include "editor/installed_files.h"
#include "platform/paths.h"
#include "platform/recovery_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pendra {

EditorFiles EditorFiles::BesideExecutable()
{
    // The help file, the companion and the manual are looked for where the program is
    // installed, not in the per-user fallback folder of the files the editor writes.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QDir dir = exe.absoluteDir();
    return {besideExecutableFile(QStringLiteral(".opt")), besideExecutableFile(QStringLiteral(".plt")),
            dir.filePath(exe.completeBaseName() + QStringLiteral(".hlp")), dir.filePath(QStringLiteral("Tessel.exe")),
            besideExecutableFile(QStringLiteral(".dat")), InstalledManualFolder(exe.filePath()), recoveryFolder()};
}

}  // namespace pendra
