/*
 * Converts a LabelDocument to and from label file bytes, and opens, saves and restores such files.
 * The records carry no field tags, so each write function and its read partner must handle the
 * same fields in the same order and width. A file runs from last item index, kind and sizes
 * through the items and background to the layer names. Saving or fully reading a label file marks
 * the document saved, while a failed open or a restore leaves it marked modified.
 */
#include "document/label_file.h"

#include "document/first_generation.h"
#include "document/label_records.h"
#include "document/object_stream.h"
#include "document/pixel_budget.h"
#include "document/shape_image.h"
#include "platform/error.h"
#include "platform/file_io.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace pendra {

namespace {

void writeLine(ByteWriter& out, const TLineItem& item)
{
    out.writeInt32(item.StartPoint.x());
    out.writeInt32(item.StartPoint.y());
    out.writeInt32(item.EndPoint.x());
    out.writeInt32(item.EndPoint.y());
    out.writeInt32(item.PenWidth);
    out.writeInt32(item.PenColor);
    out.writeUInt8(item.PenStyle);
    out.writeInt32(item.Tag);
}

void readLine(ByteReader& in, TLineItem& item)
{
    // x is read in a statement of its own because C++ does not fix the order in which function
    // arguments are evaluated; two reads inside QPoint(...) could swap x and y.
    int32_t x = in.readInt32("直線の始点");
    item.StartPoint = QPoint(x, in.readInt32("直線の始点"));
    x = in.readInt32("直線の終点");
    item.EndPoint = QPoint(x, in.readInt32("直線の終点"));
    item.PenWidth = in.readInt32("直線の太さ");
    item.PenColor = in.readInt32("直線の色");
    item.PenStyle = static_cast<TPenStyle>(in.readUInt8("直線の種類"));
    item.Tag = in.readInt32("Tag");
}

// The shape record holds no pen style and no prepared picture.
void writeShape(ByteWriter& out, const TShapeItem& item)
{
    out.writeInt32(item.Angle);
    out.writeInt32(item.Left);
    out.writeInt32(item.Top);
    out.writeInt32(item.Width);
    out.writeInt32(item.Height);
    out.writeInt32(item.S_Color);
    out.writeInt32(item.E_Color);
    out.writeInt32(item.PenWidth);
    out.writeUInt8(item.DrawType);
    out.writeUInt8(item.DrawStyle);
    out.writeUInt8(item.Scan ? 1 : 0);
    out.writeInt32(item.Tag);
}

void readShape(ByteReader& in, TShapeItem& item)
{
    item.Angle = in.readInt32("図形の角度");
    item.Left = in.readInt32("図形の位置");
    item.Top = in.readInt32("図形の位置");
    item.Width = in.readInt32("図形の大きさ");
    item.Height = in.readInt32("図形の大きさ");
    item.S_Color = in.readInt32("図形の色");
    item.E_Color = in.readInt32("図形の色");
    item.PenWidth = in.readInt32("図形の線の太さ");
    item.DrawType = static_cast<TDrawType>(in.readUInt8("図形の塗りつぶし"));
    item.DrawStyle = static_cast<TDrawStyle>(in.readUInt8("図形の形"));
    item.Scan = in.readUInt8("図形の半透明") != 0;
    item.Tag = in.readInt32("Tag");
}

// The order of the six style bytes in a text record. Writer and reader both loop over this array,
// so reordering or extending it changes the file layout. Bold and underline alone are written as 1
// 0 1 0 0 0.
constexpr TTextStyle kStyleBytes[] = {tsBold, tsItalic, tsUnderLine, tsStrikeOut, tsScan, tsGrad};

void writeText(ByteWriter& out, const TTextItem& item)
{
    out.writeInt32(item.Angle);
    out.writeInt32(item.Left);
    out.writeInt32(item.Top);
    out.writeInt32(item.Width);
    out.writeInt32(item.Height);
    out.writeInt32(item.S_Color);
    out.writeInt32(item.E_Color);
    WriteRecordString(out, item.Text);
    out.writeUInt8(item.TextType);
    WriteRecordString(out, item.FontName);
    out.writeInt32(item.FontSize);
    out.writeInt32(item.PenWidth);
    for (TTextStyle s : kStyleBytes)
        out.writeUInt8(item.TextStyle.contains(s) ? 1 : 0);
    out.writeInt32(item.TextPich);
    out.writeInt32(item.ZeroX);
    out.writeInt32(item.ZeroY);
    out.writeInt32(item.Tag);
}

void readText(ByteReader& in, TTextItem& item)
{
    item.Angle = in.readInt32("テキストの角度");
    item.Left = in.readInt32("テキストの位置");
    item.Top = in.readInt32("テキストの位置");
    item.Width = in.readInt32("テキストの大きさ");
    item.Height = in.readInt32("テキストの大きさ");
    item.S_Color = in.readInt32("テキストの色");
    item.E_Color = in.readInt32("テキストの色");
    item.Text = ReadRecordString(in, "テキスト");
    item.TextType = static_cast<TTextTypes>(in.readUInt8("テキストの配置"));
    item.FontName = ReadRecordString(in, "フォント名");
    item.FontSize = in.readInt32("フォントサイズ");
    item.PenWidth = in.readInt32("テキストの線の太さ");
    for (TTextStyle s : kStyleBytes)
        item.TextStyle.set(s, in.readUInt8("テキストのスタイル") != 0);
    item.TextPich = in.readInt32("文字間");
    item.ZeroX = in.readInt32("原点");
    item.ZeroY = in.readInt32("原点");
    item.Tag = in.readInt32("Tag");
}

void writeItem(ByteWriter& out, const TLabelItem& item)
{
    // The casts rely on Kind() matching the object's real class. Lines, shapes and texts have
    // field-by-field records here; images and text lists go through the object stream.
    switch (item.Kind()) {
    case ikLine: writeLine(out, static_cast<const TLineItem&>(item)); break;
    case ikShape: writeShape(out, static_cast<const TShapeItem&>(item)); break;
    case ikText: writeText(out, static_cast<const TTextItem&>(item)); break;
    case ikImage:
    case ikTextList: WriteObjectStream(out, item); break;
    }
}

void readItem(ByteReader& in, TLabelItem& item, PixelBudget& budget)
{
    switch (item.Kind()) {
    case ikLine: readLine(in, static_cast<TLineItem&>(item)); break;
    case ikShape: {
        auto& shape = static_cast<TShapeItem&>(item);
        readShape(in, shape);
        // Charged from the fields just read, before PrepareShapeImage builds the picture, so the
        // pixels are counted before their memory is taken.
        budget.chargeShape(shape);
        PrepareShapeImage(shape);
        break;
    }
    case ikText: readText(in, static_cast<TTextItem&>(item)); break;
    case ikImage:
        ReadObjectStream(in, item);
        // An image can be charged only after the stream is read, since its picture comes from
        // there.
        budget.chargePicture(static_cast<TImageItem&>(item).Picture);
        break;
    case ikTextList: ReadObjectStream(in, item); break;
    }
}

// The layer names: lines ended by CR, LF or CR LF, up to a NUL byte or the end.
std::vector<Layer> readLayerNames(ByteReader& in)
{
    std::vector<Layer> layers;
    // Scans the reader's remaining bytes without advancing it, so the layer names have to be the
    // last thing read.
    const char* p = in.current();
    const char* end = p + in.remaining();
    while (p < end && *p != '\0') {
        const char* start = p;
        while (p < end && *p != '\r' && *p != '\n' && *p != '\0')
            ++p;
        // The file holds names only, so each layer comes back visible, even one that was hidden
        // when saved.
        layers.push_back(Layer{std::string(start, p), true});
        // CR LF counts as one line end, but an empty line still makes a layer: "A\n\nB" gives A,
        // an empty name and B. A last name without a line end is kept too.
        if (p < end && *p == '\r')
            ++p;
        if (p < end && *p == '\n')
            ++p;
    }
    return layers;
}

}  // namespace

void WriteLabelItems(ByteWriter& out, const LabelDocument& document)
{
    for (int i = 0; i < document.ItemCount(); ++i) {
        out.writeUInt8(document.Header(i).Kind);
        out.writeInt32(document.Header(i).Layer);
        writeItem(out, document.Item(i));
    }
}

void ReadLabelItems(ByteReader& in, LabelDocument& document, int32_t lastIndex, PixelBudget& budget)
{
    // The 64-bit counter lets the loop end even when lastIndex is the largest int32, where a
    // 32-bit one would overflow. The bound is inclusive: 2 reads three items, -1 reads none.
    for (int64_t i = 0; i <= lastIndex; ++i) {
        const uint8_t itemKind = in.readUInt8("アイテムの種類");
        const int32_t layer = in.readInt32("レイヤ");
        // Checked before the cast, as CreateItem and the switch in readItem work on known kinds;
        // ikTextList is taken as the highest value.
        if (itemKind > ikTextList)
            throw PendraError(QStringLiteral("アイテムの種類 %1 は不明です。").arg(itemKind));
        std::unique_ptr<TLabelItem> item = CreateItem(static_cast<ItemKind>(itemKind));
        readItem(in, *item, budget);
        // Appended only once its record is complete. If readItem throws, the half-read item is
        // destroyed and the document keeps the items before it.
        document.AppendItem(std::move(item), layer);
    }
}

void WriteLabelBackground(ByteWriter& out, const LabelDocument& document)
{
    out.writeUInt8(document.BackFill);
    out.writeInt32(document.BackColor1);
    out.writeInt32(document.BackColor2);
}

void ReadLabelBackground(ByteReader& in, LabelDocument& document)
{
    document.BackFill = static_cast<BackgroundFill>(in.readUInt8("背景の塗りつぶし"));
    document.BackColor1 = in.readInt32("背景色1");
    document.BackColor2 = in.readInt32("背景色2");
}

QByteArray WriteLabelFile(const LabelDocument& document)
{
    ByteWriter out;
    // The last index is stored, not the count: an empty document writes -1, three items write 2.
    out.writeInt32(document.ItemCount() - 1);
    out.writeUInt8(document.Kind);
    out.writeInt32(document.LabelWidthMm);
    out.writeInt32(document.LabelHeightMm);
    out.writeInt32(document.InnerDiameterMm);
    WriteLabelItems(out, document);
    WriteLabelBackground(out, document);
    // No layer count is written; the names simply run to the end of the bytes. A line break inside
    // a name would split it on reading, which is why oneLineName in layer_ops.cpp replaces such
    // characters.
    for (const Layer& layer : document.Layers) {
        out.writeBytes(layer.Name);
        out.writeBytes("\r\n", 2);
    }
    return out.take();
}

void ReadLabelFile(const QByteArray& bytes, LabelDocument& document, int ppi)
{
    document.ClearDocument();
    // Items are read before the layer names that their indexes refer to: whatever stops
    // the read, no index that names no layer stays in the document.
    const LayerIndexClamp clamp(document);
    ByteReader in(bytes);
    const int32_t lastIndex = in.readInt32("LastIndex");
    const uint8_t kind = in.readUInt8("ラベルの種類");
    // The items are already cleared when this throws, but the document still has its former kind
    // and sizes.
    if (kind > lkEllipse)
        throw PendraError(QStringLiteral("ラベルの種類 %1 は不明です。").arg(kind));
    document.Kind = static_cast<LabelKind>(kind);
    document.LabelWidthMm = in.readInt32("ラベルの幅");
    document.LabelHeightMm = in.readInt32("ラベルの高さ");
    document.InnerDiameterMm = in.readInt32("内径");
    document.RecomputePixelSizes(ppi);
    PixelBudget budget;
    ReadLabelItems(in, document, lastIndex, budget);
    ReadLabelBackground(in, document);
    std::vector<Layer> layers = readLayerNames(in);
    if (layers.empty())
        layers.push_back(Layer{kBaseLayerName, true});
    // Until this line the document keeps its former layers, since ClearDocument leaves them alone.
    // If the read stops earlier, the clamp therefore checks the new items against those, and
    // CurrentLayer still belongs to the list it was set for.
    document.Layers = std::move(layers);
    document.CurrentLayer = 0;
    document.Undo.MarkSaved();
}

void SaveLabelFile(LabelDocument& document, const QString& path)
{
    // A failed write throws before MarkSaved, so the document stays marked as it was.
    writeFileAtomically(path, WriteLabelFile(document));
    document.Undo.MarkSaved();
}

QString notLabelFileMessage() { return QStringLiteral("このファイルは、PendraⅡ対応のファイルではありません。"); }

OpenResult OpenLabelFile(LabelDocument& document, const QString& path, int ppi)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension includes its dot and starts at the last one: "a.b.vrx" gives ".vrx". A name
    // without a dot gives an empty string and is refused, as is ".VRX", because the comparison is
    // case-sensitive.
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    const bool firstGeneration = extension == QLatin1String(".vrf");
    if (!firstGeneration && extension != QLatin1String(".vrx"))
        return OpenResult::Refused;
    // Kept outside the try block: a file that cannot be read leaves the document untouched, and
    // its error must not be turned into DamagedLabel.
    const QByteArray bytes = readFile(path);
    try {
        if (firstGeneration)
            ImportFirstGeneration(document, bytes, ppi);
        else
            ReadLabelFile(bytes, document, ppi);
    } catch (const PendraError& e) {
        // What was read matches no file: a change that no Undo takes back.
        document.Undo.UndoChanged(true);
        // The user message is kept, but the new kind tells the caller that the document now holds
        // partly read content.
        throw PendraError(e.userMessage(), ErrorKind::DamagedLabel);
    }
    return firstGeneration ? OpenResult::Imported : OpenResult::Opened;
}

void RestoreLabelFile(LabelDocument& document, const QString& path, int ppi)
{
    // Read before the guard exists, so an unreadable file changes neither the content nor the
    // modified mark.
    const QByteArray bytes = readFile(path);
    // A change that no Undo takes back, also when the read stops part-way.
    const auto modified = qScopeGuard([&] { document.Undo.UndoChanged(true); });
    // A complete read ends with MarkSaved; the guard runs after it, on leaving the function, so
    // the document still ends up modified.
    ReadLabelFile(bytes, document, ppi);
}

}  // namespace pendra
