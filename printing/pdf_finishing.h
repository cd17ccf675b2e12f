#pragma once
// What Qt's PDF writer leaves undone in a file it wrote, done on the file's objects through
// qpdf: its page boxes are whole points (an A4 sheet becomes 595 × 842 points instead of
// 595.276 × 841.89), and the names of its font subsets carry their subset tag ("QABCDE+")
// in the font descriptor only, where a font's dictionaries must carry it too for readers
// and printers to know the font for a subset.
#include <QByteArray>
#include <QSizeF>

namespace pendra {

// The file with every page box `pagePoints` large, its top-left corner where Qt put it
// (where the page's drawing starts), and every font subset named with its tag. Fails with a
// PendraError when the file cannot be read or written again.
QByteArray FinishPdf(const QByteArray& pdf, QSizeF pagePoints);

}  // namespace pendra
