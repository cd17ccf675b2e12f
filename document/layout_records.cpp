/*
 * Turns the print layout's header and placement records into bytes and back, each reader taking
 * the fields in the order its writer puts them out. A placement record starts with the label's
 * kind and sizes and its position, and ends with items and background in the label file's own
 * encoding. The reader checks kind and size and charges the label's pixels before it reads the
 * items, so an oversized label fails early.
 */
#include "document/layout_records.h"

#include "document/label_file.h"
#include "document/label_limits.h"
#include "document/pixel_budget.h"
#include "platform/error.h"

namespace pendra {

void WriteLayoutHeader(ByteWriter& out, const LayoutHeader& header)
{
    // 1 + 1 + 4 + 4 + 4 bytes make the 14 of kLayoutHeaderSize; a changed field touches both
    // header functions and that constant.
    out.writeUInt8(header.PaperKind);
    out.writeUInt8(header.Orientation);
    out.writeInt32(header.SheetWidthMm);
    out.writeInt32(header.SheetHeightMm);
    out.writeInt32(header.LastIndex);
}

LayoutHeader ReadLayoutHeader(ByteReader& in)
{
    LayoutHeader header;
    header.PaperKind = in.readUInt8("用紙の種類");
    header.Orientation = in.readUInt8("用紙の向き");
    header.SheetWidthMm = in.readInt32("用紙の幅");
    header.SheetHeightMm = in.readInt32("用紙の高さ");
    header.LastIndex = in.readInt32("ラベルデータの数");
    return header;
}

void WritePlacementRecord(ByteWriter& out, const LabelDocument& label, const PlacementPosition& position)
{
    // The highest item index, not the count: a label without items writes -1.
    out.writeInt32(label.ItemCount() - 1);
    out.writeUInt8(label.Kind);
    out.writeInt32(label.LabelWidthMm);
    out.writeInt32(label.LabelHeightMm);
    out.writeInt32(label.InnerDiameterMm);
    out.writeInt32(position.TrueLeft);
    out.writeInt32(position.TrueTop);
    out.writeUInt8(position.PntFlg ? 1 : 0);
    WriteLabelItems(out, label);
    WriteLabelBackground(out, label);
}

PlacementPosition ReadPlacementRecord(ByteReader& in, LabelDocument& label, int ppi, PixelBudget& budget)
{
    const int32_t lastIndex = in.readInt32("LastIndex");
    const uint8_t kind = in.readUInt8("ラベルの種類");
    // Tested while still a byte, as it may hold a value that LabelKind lacks.
    if (kind > lkEllipse)
        throw PendraError(QStringLiteral("ラベルの種類 %1 は不明です。").arg(kind));
    label.Kind = static_cast<LabelKind>(kind);
    label.LabelWidthMm = in.readInt32("ラベルの幅");
    label.LabelHeightMm = in.readInt32("ラベルの高さ");
    label.InnerDiameterMm = in.readInt32("内径");
    // A label of no width or height is what the import writes for a preset's unused label.
    if (const QString problem =
            LabelSizeProblem(label.LabelWidthMm, label.LabelHeightMm, label.InnerDiameterMm, ppi, true);
        !problem.isEmpty())
        throw PendraError(problem);
    // Derives the pixel sizes from the millimetres just read; the charge below needs them.
    label.RecomputePixelSizes(ppi);
    budget.chargeLabel(label.LabelWidthPx, label.LabelHeightPx);
    PlacementPosition position;
    position.TrueLeft = in.readInt32("左端からの距離");
    position.TrueTop = in.readInt32("上端からの距離");
    position.PntFlg = in.readUInt8("PntFlg") != 0;
    ReadLabelItems(in, label, lastIndex, budget);
    ReadLabelBackground(in, label);
    return position;
}

QString notLayoutFileMessage() { return QStringLiteral("このﾌｧｲﾙは印刷設定ﾌｧｲﾙではありません。"); }

}  // namespace pendra
