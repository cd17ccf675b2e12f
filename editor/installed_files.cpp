/*
 * Derives paths from the program's own location; only the file types check looks on the disk.
 */
#include "editor/installed_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pendra {

QString InstalledDataPath(const QString& executablePath, const QString& relative)
{
    const QDir bin = QFileInfo(executablePath).absoluteDir();
    // cleanPath folds ".." by text alone: /opt/x/bin with ../share gives /opt/x/share, whether or
    // not it exists.
    return QDir::cleanPath(bin.filePath(QStringLiteral(PENDRA_DATA_FROM_BIN "/") + relative));
}

bool InstalledFileTypes(const QString& executablePath)
{
    return QFile::exists(InstalledDataPath(executablePath, QStringLiteral("mime/packages/pendra.xml")));
}

QString InstalledManualFolder(const QString& executablePath)
{
    return InstalledDataPath(executablePath, QStringLiteral(PENDRA_MANUAL_FROM_DATA));
}

}  // namespace pendra
