#pragma once

namespace pendra {

// Maps the Windows Japanese face names (full-width and ASCII spellings) onto the
// metric-compatible IPA fonts. Called once at start, after the application object exists.
void installFontSubstitutions();

}  // namespace pendra
