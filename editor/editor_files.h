#pragma once
// The files the editor finds beside its executable. Tests give their own.
#include <QString>

namespace pendra {

struct EditorFiles {
    QString Settings;   // ".opt"
    QString Palette;    // ".plt"
    QString Help;       // ".hlp", used when it exists
    QString Companion;  // the address printing program, offered when it exists
    QString Presets;    // ".dat", the easy print presets
    QString Manual;     // the folder of the Japanese manual, opened when there is no help file

    static EditorFiles BesideExecutable();
};

}  // namespace pendra
