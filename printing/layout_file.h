#pragma once
// Whole layout files: the sheet and the placements, each with its own copy of a label.
#include "printing/paper.h"
#include "printing/pendra_box.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace pendra {

struct Layout {
    TPaperKind PaperKind = pkA4;
    TPaperWay PaperWay = pwVert;
    SheetSize Sheet = PaperSize(pkA4);
    std::vector<std::unique_ptr<TPendraBox>> Placements;
};

QByteArray WriteLayoutFile(TPaperKind kind, TPaperWay way, SheetSize sheet,
                           const std::vector<std::unique_ptr<TPendraBox>>& placements);
// The layout a file holds, its placements at `ppi` and rendered. A paper kind or an
// orientation without a meaning, a sheet too large to show, labels' renderings, shapes and
// pictures of more pixels together than eight of the largest labels, and any damaged or
// missing bytes fail with a PendraError.
Layout ReadLayoutFile(const QByteArray& bytes, int ppi);

// Writes through a temporary file renamed over the target. Fails with a PendraError.
void SaveLayoutFile(const QString& path, TPaperKind kind, TPaperWay way, SheetSize sheet,
                    const std::vector<std::unique_ptr<TPendraBox>>& placements);
// Reads a ".vpf" file (the extension compared exactly); any other extension fails with
// notLayoutFileMessage(). Fails with a PendraError.
Layout OpenLayoutFile(const QString& path, int ppi);

// Whether the path's extension is exactly the layout file's.
bool IsLayoutFileName(const QString& path);

}  // namespace pendra
