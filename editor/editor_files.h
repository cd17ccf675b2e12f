#pragma once
// The files the editor finds beside its executable, and the folder of its recovery copies.
// Tests give their own.
#include <QString>

namespace pendra {

struct EditorFiles {
    QString Settings;   // ".opt"
    QString Palette;    // ".plt"
    QString Help;       // ".hlp", used when it exists
    QString Companion;  // the address printing program, offered when it exists
    QString Presets;    // ".dat", the easy print presets
    QString Manual;     // the folder of the Japanese manual, opened when there is no help file
    // The folder of the recovery copies of unsaved documents; empty: none are kept or offered.
    QString Recovery;

    static EditorFiles BesideExecutable();
};

}  // namespace pendra
