#pragma once
// The files an installation puts in the data folder beside the programs' own folder
// (bin/../share): the file types and the manual. A run from the build tree has the manual
// at the same place and no file types.
#include <QString>

namespace pendra {

// The path of `relative` in the data folder of the installation that holds `executablePath`.
QString InstalledDataPath(const QString& executablePath, const QString& relative);

// Whether the installation of `executablePath` gives the desktop the label file types.
bool InstalledFileTypes(const QString& executablePath);

// The folder of the Japanese manual of that installation.
QString InstalledManualFolder(const QString& executablePath);

}  // namespace pendra
