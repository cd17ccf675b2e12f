/*
 * Registers the .vrf and .vrx file types with a freedesktop desktop for the current user.
 * FileTypeAssociated() searches the user's and the system's MIME folders for a claim on an
 * extension. RegisterFileTypes() writes a MIME package and the desktop entry for a type that has
 * none, then starts the database tools. No other record is kept: a later start finds the written
 * package and leaves that type alone.
 */
#include "editor/file_association.h"

#include "editor/installed_files.h"
#include "platform/error.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace pendra {

namespace {

// The extension comes with its dot, which mid(1) drops: ".vrf" gives "application/x-pendra-vrf".
QString mimeTypeName(const QString& extension) { return QStringLiteral("application/x-pendra-") + extension.mid(1); }

QString userDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The user's data folder may not have these subfolders yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        writeFileAtomically(path, bytes);
        return true;
    } catch (const PendraError&) {
        return false;  // registration is offered again at the next start
    }
}

// A glob in a compiled "globs2" file is "weight:type:pattern"; a package file holds
// <glob pattern="..."/>. Both are searched as text for the exact pattern.
bool folderClaims(const QString& mimeFolder, const QString& pattern)
{
    QFile globs(mimeFolder + QStringLiteral("/globs2"));
    if (globs.open(QIODevice::ReadOnly)) {
        // The leading colon ties the match to the start of the pattern field.
        // "50:application/x-pendra-vrf:*.vrf" matches at its end; the second test finds the
        // pattern when flags follow it, as in "*.vrf:cs".
        const QByteArray suffix = ':' + pattern.toUtf8();
        while (!globs.atEnd()) {
            const QByteArray line = globs.readLine().trimmed();
            if (line.endsWith(suffix) || line.contains(suffix + ':'))
                return true;
        }
    }
    // The packages are read too, because globs2 lacks a new package until the detached tool has
    // rebuilt it.
    const QDir packages(mimeFolder + QStringLiteral("/packages"));
    for (const QString& name : packages.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile f(packages.filePath(name));
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("pattern=\"" + pattern.toUtf8() + '"'))
            return true;
    }
    return false;
}

// Started and left to run: nothing waits for the desktop's databases.
void refreshDatabase(const QString& tool, const QString& folder)
{
    // Without the tool in the search path the step is skipped, and the written files stay.
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        QProcess::startDetached(program, {folder});
}

}  // namespace

bool FileTypeAssociated(const QString& extension)
{
    const QString pattern = QLatin1Char('*') + extension;
    QStringList folders{userDataFolder()};
    // The standard locations include the writable folder again, hence the removal of duplicates.
    folders += QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folders.removeDuplicates();
    for (const QString& folder : folders)
        if (!folder.isEmpty() && folderClaims(folder + QStringLiteral("/mime"), pattern))
            return true;
    return false;
}

QStringList RegisterFileTypes(const QString& executablePath)
{
    // An installed program's types and desktop entry are the installation's own.
    const QString data = userDataFolder();
    // An empty data folder would turn the paths below into ones at the file system's root.
    if (data.isEmpty() || InstalledFileTypes(executablePath))
        return {};
    QStringList written;
    for (const QString& ext : {QStringLiteral(".vrf"), QStringLiteral(".vrx")}) {
        if (FileTypeAssociated(ext))
            continue;
        const QString package = QStringLiteral(
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                    "  <mime-type type=\"%1\">\n"
                                    "    <comment>関連づけファイル</comment>\n"
                                    "    <glob pattern=\"*%2\" case-sensitive=\"true\"/>\n"
                                    "  </mime-type>\n"
                                    "</mime-info>\n")
                                    .arg(mimeTypeName(ext), ext);
        // A type whose package cannot be written is left out of the result and gets no desktop
        // entry; the loop still tries the other one.
        if (!writeFile(data + QStringLiteral("/mime/packages/pendra-%1.xml").arg(ext.mid(1)), package.toUtf8()))
            continue;
        written << ext;
        // The entry names both types whichever one is being registered, so a second pass replaces
        // the file with the same text. The path is quoted for the sake of spaces, and arg() leaves
        // %f alone because it replaces only numbered markers.
        const QString entry = QStringLiteral(
                                  "[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Pendra\n"
                                  "Comment=関連づけファイル\n"
                                  "Exec=\"%1\" %f\n"
                                  "MimeType=%2;%3;\n"
                                  "Terminal=false\n")
                                  .arg(executablePath, mimeTypeName(QStringLiteral(".vrx")),
                                       mimeTypeName(QStringLiteral(".vrf")));
        writeFile(data + QStringLiteral("/applications/pendra.desktop"), entry.toUtf8());
    }
    // The desktop rebuilds its caches from the new files (only after a first registration,
    // so an ordinary start pays nothing for it).
    if (!written.isEmpty()) {
        refreshDatabase(QStringLiteral("update-mime-database"), data + QStringLiteral("/mime"));
        refreshDatabase(QStringLiteral("update-desktop-database"), data + QStringLiteral("/applications"));
    }
    return written;
}

}  // namespace pendra
