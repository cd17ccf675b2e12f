#pragma once
// The label file types in the desktop's file associations: a shared-mime-info package per
// extension and a desktop entry that opens files with this program, in the user's data
// folder. An extension that some type already claims is left alone. An installation
// brings its own (a package of the three types, the desktop entry and the icons).
#include <QString>
#include <QStringList>

namespace pendra {

// Whether a MIME type known in the data folders (the user's, then the system's) claims
// the glob "*" + extension.
bool FileTypeAssociated(const QString& extension);

// Registers ".vrf" and ".vrx" where no association exists, for a program run from where it
// was built: an installed one (whose installation holds the file types) registers nothing.
// Returns the extensions written. Failures to write are skipped silently.
QStringList RegisterFileTypes(const QString& executablePath);

}  // namespace pendra
