#pragma once
// The picture open dialog's filter: every picture first, the system's own entries, then
// the formats of today that are converted when placed.
#include <QString>

namespace pendra {

QString PictureOpenFilter();

}  // namespace pendra
