#pragma once
// Files that live "beside the executable" (settings, palette, presets, imported layouts).
#include <QString>

namespace pendra {

// The executable's folder when it is writable, otherwise the per-user configuration folder.
QString besideExecutableFolder();
// The file of that folder named after the executable with `suffix` (".opt", ".plt").
QString besideExecutableFile(const QString& suffix);

}  // namespace pendra
