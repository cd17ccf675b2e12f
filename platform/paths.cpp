/*
 * Builds paths beside the executable, or in the user's configuration folder, created on demand,
 * when that place is not writable.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pendra {

QString besideExecutableFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (QFileInfo(folder).isWritable())
        return folder;
    QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return config;
}

QString besideExecutableFile(const QString& suffix)
{
    // Only the last extension is dropped: app.x.exe with ".opt" gives app.x.opt.
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(besideExecutableFolder()).filePath(base + suffix);
}

}  // namespace pendra
