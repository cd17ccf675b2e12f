#pragma once
// Qt's image format plugins are looked up (each plugin's description read) by the first
// image read of the process; at start the window's first one is the menu bar's own icon.

namespace pendra {

// Looks them up on a thread of the pool, so that the window's first image finds them ready.
void prepareImageFormats();

}  // namespace pendra
