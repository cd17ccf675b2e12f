/*
 * Turns a layout into the bytes of a layout file and back. Both directions take the header first
 * and then the placements in list order, so the reader must consume the same sequence the writer
 * produced. Reading checks the header before it makes a placement, and a failure throws, so no
 * partial layout is returned.
 */
#include "printing/layout_file.h"

#include "document/layout_records.h"
#include "document/pixel_budget.h"
#include "platform/error.h"
#include "platform/file_io.h"

#include <QFileInfo>

namespace pendra {

QByteArray WriteLayoutFile(TPaperKind kind, TPaperWay way, SheetSize sheet,
                           const std::vector<std::unique_ptr<TPendraBox>>& placements)
{
    ByteWriter out;
    // The header holds the last index, not the count: three placements give 2, and an empty layout
    // gives −1, for which the reading loop runs zero times.
    WriteLayoutHeader(out, LayoutHeader{kind, way, sheet.WidthMm, sheet.HeightMm,
                                        static_cast<int32_t>(placements.size()) - 1});
    for (const auto& placement : placements)
        placement->WritePlacement(out);
    return out.take();
}

Layout ReadLayoutFile(const QByteArray& bytes, int ppi)
{
    ByteReader in(bytes);
    const LayoutHeader header = ReadLayoutHeader(in);
    if (header.PaperKind > pkUser)
        throw PendraError(QStringLiteral("用紙の種類 %1 は不明です。").arg(header.PaperKind));
    if (header.Orientation > pwVert)
        throw PendraError(QStringLiteral("用紙の向き %1 は不明です。").arg(header.Orientation));
    Layout layout;
    layout.PaperKind = static_cast<TPaperKind>(header.PaperKind);
    layout.PaperWay = static_cast<TPaperWay>(header.Orientation);
    layout.Sheet = {header.SheetWidthMm, header.SheetHeightMm};
    if (const QString problem = SheetProblem(layout.Sheet, ppi); !problem.isEmpty())
        throw PendraError(problem);
    // Placements may overlap, but a few bytes of a file must not claim gigabytes of
    // bitmaps: the placements' renderings, shapes and pictures share one budget.
    PixelBudget budget;
    // A 64-bit counter can step past the largest 32-bit index without overflowing.
    for (int64_t i = 0; i <= header.LastIndex; ++i) {
        auto box = std::make_unique<TPendraBox>();
        box->PixelsPerInch = ppi;
        box->ReadPlacement(in, budget);
        layout.Placements.push_back(std::move(box));
    }
    return layout;
}

void SaveLayoutFile(const QString& path, TPaperKind kind, TPaperWay way, SheetSize sheet,
                    const std::vector<std::unique_ptr<TPendraBox>>& placements)
{
    // The bytes are complete before the file is touched, so an error while building them leaves
    // the old file as it was.
    writeFileAtomically(path, WriteLayoutFile(kind, way, sheet, placements));
}

bool IsLayoutFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The last dot decides and case counts: "a.vpf" passes, "a.VPF" and "a.vpf.bak" do not.
    return dot >= 0 && name.mid(dot) == QLatin1String(".vpf");
}

Layout OpenLayoutFile(const QString& path, int ppi)
{
    if (!IsLayoutFileName(path))
        throw PendraError(notLayoutFileMessage());
    return ReadLayoutFile(readFile(path), ppi);
}

}  // namespace pendra
