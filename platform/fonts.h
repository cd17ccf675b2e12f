#pragma once
#include <QString>

#include <QStringList>

namespace pendra {

// The face a font name draws in: a vertical variant "@face" (a name that labels made
// elsewhere carry) draws in its face, whose vertical forms vertical text takes.
QString FaceOfFontName(const QString& name);

// Maps the Windows Japanese face names (full-width and ASCII spellings) onto the
// metric-compatible IPA fonts. Called once at start, after the application object exists.
void installFontSubstitutions();

// The font families of the system, each once, as a font is chosen by: Qt lists a family
// that several foundries make once per foundry, as "C059 [urw]" and "C059 [UKWN]".
QStringList fontFamilyNames();

// Fills the font database on a thread of the global pool while the window is being built:
// the first text that the window measures would otherwise wait for it (the font
// configuration read and every font of the system listed). Called once at start.
void prepareFontDatabase();

}  // namespace pendra
