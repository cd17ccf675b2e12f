/*
 * Carries out the edit commands directly on the label document. New items, whether duplicated,
 * pasted or built from a picture, pass through one append step that puts them at the end and
 * records the insertion; a deletion is recorded first and the item removed afterwards. Items cross
 * the clipboard as blocks, written and read back here under one format per kind. Commands on the
 * selection start with the same range test and return false, changing nothing, when it fails.
 */
#include "document/edit_ops.h"

#include "document/clipboard.h"
#include "document/object_stream.h"
#include "document/shape_image.h"
#include "platform/bytes.h"
#include "platform/metafile.h"

#include <array>

namespace pendra {

namespace {

// Moves an item by (dx, dy): a line by both end points, every other item by its corner.
void offsetItem(TLabelItem& item, int dx, int dy)
{
    // Generic, because the four types placed by a corner are reached through different concrete
    // pointers; each has its own Left and Top.
    const auto moveCorner = [&](auto* corner) {
        corner->Left += dx;
        corner->Top += dy;
    };
    // Shifting both ends alike keeps length and slope: (10, 10)-(40, 20) moved by 5, 5 becomes
    // (15, 15)-(45, 25).
    if (auto* line = dynamic_cast<TLineItem*>(&item)) {
        line->StartPoint += QPoint(dx, dy);
        line->EndPoint += QPoint(dx, dy);
    } else if (auto* image = dynamic_cast<TImageItem*>(&item)) {
        moveCorner(image);
    } else if (auto* shape = dynamic_cast<TShapeItem*>(&item)) {
        moveCorner(shape);
    } else if (auto* text = dynamic_cast<TTextItem*>(&item)) {
        moveCorner(text);
    } else if (auto* list = dynamic_cast<TTextListItem*>(&item)) {
        moveCorner(list);
    }
}

// Appends an item on `layer` and records its insertion; returns its index.
int appendItem(LabelDocument& d, std::unique_ptr<TLabelItem> item, int32_t layer)
{
    // Read before the move below, after which `item` can no longer be relied on.
    const ItemKind kind = item->Kind();
    d.AppendItem(std::move(item), layer);
    const int index = d.ItemCount() - 1;
    // An insertion entry needs no copy of the item: it carries the index, as its position and
    // again as its int32 data.
    d.Undo.PushUndo(InsertUndoKind(kind), index, static_cast<int32_t>(index));
    d.Undo.UndoChanged(true);
    return index;
}

// The same, and the new item becomes the selection.
void appendNewItem(LabelDocument& d, std::unique_ptr<TLabelItem> item, int32_t layer)
{
    d.SelectedIndex = appendItem(d, std::move(item), layer);
}

// The item formats in the order Paste looks for them.
constexpr std::array<ItemKind, 5> pasteOrder = {ikImage, ikText, ikTextList, ikLine, ikShape};

}  // namespace

bool HasSelection(const LabelDocument& document)
{
    return document.SelectedIndex >= 0 && document.SelectedIndex < document.ItemCount();
}

UndoKind InsertUndoKind(ItemKind kind)
{
    // Indexed by the ItemKind value, so the order must follow that enum; at() throws for a value
    // past the last entry.
    static constexpr std::array<UndoKind, 5> kinds = {ukImageInsert, ukLineInsert, ukShapeInsert, ukTextInsert,
                                                      ukTextListInsert};
    return kinds.at(kind);
}

UndoKind DeleteUndoKind(ItemKind kind)
{
    // Same order as the insertion table; a change to ItemKind has to reach both.
    static constexpr std::array<UndoKind, 5> kinds = {ukImageDelete, ukLineDelete, ukShapeDelete, ukTextDelete,
                                                      ukTextListDelete};
    return kinds.at(kind);
}

void PushDeleteEntry(LabelDocument& document, int index)
{
    // The kind and the snapshot are taken from the item in place, so this has to run before
    // RemoveItem.
    document.Undo.PushUndo(DeleteUndoKind(document.Item(index).Kind()), index, DeletionSnapshot(document, index));
}

bool DeleteSelected(LabelDocument& document)
{
    if (!HasSelection(document))
        return false;
    const int index = document.SelectedIndex;
    PushDeleteEntry(document, index);
    document.RemoveItem(index);
    // After the removal the old index would name the next item or lie past the end, so it is
    // cleared before the history is told of the change.
    document.SelectedIndex = -1;
    document.Undo.UndoChanged(true);
    return true;
}

bool DuplicateSelected(LabelDocument& document)
{
    if (!HasSelection(document))
        return false;
    const int index = document.SelectedIndex;
    std::unique_ptr<TLabelItem> copy = document.Item(index).Clone();
    offsetItem(*copy, 5, 5);
    if (auto* shape = dynamic_cast<TShapeItem*>(copy.get()))
        PrepareShapeImage(*shape);
    // The layer comes from the source item, not from CurrentLayer as in Paste. The copy goes to
    // the end, so `index` still names the source.
    appendNewItem(document, std::move(copy), document.Header(index).Layer);
    return true;
}

QByteArray ClipboardBlock(const TLabelItem& item)
{
    ByteWriter block;
    // The object stream comes first and the end points follow it; ReadClipboardBlock depends on
    // this order.
    WriteObjectStream(block, item);
    if (auto* line = dynamic_cast<const TLineItem*>(&item)) {
        block.writeInt32(line->StartPoint.x());
        block.writeInt32(line->StartPoint.y());
        block.writeInt32(line->EndPoint.x());
        block.writeInt32(line->EndPoint.y());
    }
    return block.take();
}

std::unique_ptr<TLabelItem> ReadClipboardBlock(ItemKind kind, const QByteArray& block)
{
    std::unique_ptr<TLabelItem> item = CreateItem(kind);
    ByteReader reader(block);
    ReadObjectStream(reader, *item);
    if (auto* line = dynamic_cast<TLineItem*>(item.get())) {
        // The reader stands just behind the object stream here. Separate statements fix the order
        // of the four reads, which function arguments would not, and the line takes its points
        // only once all 16 bytes have been read.
        const int32_t startX = reader.readInt32("直線の開始位置");
        const int32_t startY = reader.readInt32("直線の開始位置");
        const int32_t endX = reader.readInt32("直線の終了位置");
        const int32_t endY = reader.readInt32("直線の終了位置");
        line->StartPoint = QPoint(startX, startY);
        line->EndPoint = QPoint(endX, endY);
    }
    return item;
}

bool CopySelected(const LabelDocument& document)
{
    if (!HasSelection(document))
        return false;
    const TLabelItem& item = document.Item(document.SelectedIndex);
    const QByteArray block = ClipboardBlock(item);
    TZpClipbrd().PutFormatData(ItemFormatName(item.Kind()), block.constData(),
                               static_cast<std::size_t>(block.size()));
    return true;
}

bool CutSelected(LabelDocument& document)
{
    // Deletion runs only after the copy has returned true, so an exception while copying leaves
    // the item in the document.
    return CopySelected(document) && DeleteSelected(document);
}

int InsertNewItem(LabelDocument& document, std::unique_ptr<TLabelItem> item)
{
    return appendItem(document, std::move(item), document.CurrentLayer);
}

PictureFormat FormatCodeOf(const Picture& picture)
{
    // Icons and JPEGs are told by class name, metafiles by type because their enhanced flag is
    // needed too. Whatever matches none of these counts as a bitmap.
    const std::string name = picture.className();
    if (name == "TIcon")
        return PictureFormat::Icon;
    if (name == "TJPEGImage")
        return PictureFormat::Jpeg;
    if (const auto* metafile = dynamic_cast<const Metafile*>(picture.graphic()))
        return metafile->enhanced() ? PictureFormat::EnhancedMetafile : PictureFormat::WindowsMetafile;
    return PictureFormat::Bitmap;
}

// InsertPicture casts a PictureCorner straight to TScanPos; if the values of the two enums drift
// apart, the build stops here.
static_assert(static_cast<int>(PictureCorner::LeftTop) == spLeftTop &&
              static_cast<int>(PictureCorner::LeftBottom) == spLeftBottom &&
              static_cast<int>(PictureCorner::RightTop) == spRightTop &&
              static_cast<int>(PictureCorner::RightBottom) == spRightBottom);

int InsertPicture(LabelDocument& document, LoadedPicture picture, const PasteSettings& settings, QPoint at)
{
    auto image = std::make_unique<TImageItem>();
    const QSize size = picture.itemSize(settings.PixelsPerInch);
    image->Left = at.x();
    image->Top = at.y();
    image->Width = size.width();
    image->Height = size.height();
    // The size and the format code are derived while `picture` still holds its graphic; the next
    // line moves it out.
    image->FormatCode = FormatCodeOf(picture.picture);
    image->Picture = std::move(picture.picture);
    image->DrawStyle = settings.ShapeStyle;
    // A see-through corner turns transparency on even when the setting is off. Without one the
    // setting decides, and ScanPos keeps its default.
    image->Scan = settings.Scan || picture.seeThroughCorner.has_value();
    if (picture.seeThroughCorner)
        image->ScanPos = static_cast<TScanPos>(*picture.seeThroughCorner);
    return InsertNewItem(document, std::move(image));
}

bool Paste(LabelDocument& document, const PasteSettings& settings)
{
    TZpClipbrd clipboard;
    // A picture takes precedence: the item formats are looked at only when there is none.
    // InsertPicture leaves the selection alone, so it is set here.
    if (std::optional<LoadedPicture> picture = clipboard.GetPicture()) {
        document.SelectedIndex = InsertPicture(document, std::move(*picture), settings);
        return true;
    }
    // The first format present decides, and later ones are not tried even if reading its block
    // fails.
    for (ItemKind kind : pasteOrder) {
        const QString format = ItemFormatName(kind);
        if (!clipboard.HasFormat(format))
            continue;
        QByteArray block;
        clipboard.GetFormatData(format, block);
        // The item is complete before the document is touched, so a block that fails to read adds
        // neither an item nor an undo entry.
        std::unique_ptr<TLabelItem> item = ReadClipboardBlock(kind, block);
        offsetItem(*item, 5, 5);
        appendNewItem(document, std::move(item), document.CurrentLayer);
        return true;
    }
    return false;
}

}  // namespace pendra
