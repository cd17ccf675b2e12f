/*
 * Stores each item together with its header in one entry, so insertion, removal, moving and
 * reversal cannot separate the two. Apart from ClearDocument, the list edits neither record undo
 * entries nor adjust SelectedIndex; a caller such as MoveSelectedInStack does both around the
 * call.
 */
#include "document/label_document.h"

#include "platform/error.h"
#include "raster/raster.h"

#include <algorithm>

namespace pendra {

LabelDocument::LabelDocument() { ResetLayers(); }

void LabelDocument::RecomputePixelSizes(int ppi)
{
    LabelWidthPx = MmToPixel(ppi, static_cast<float>(LabelWidthMm));
    LabelHeightPx = MmToPixel(ppi, static_cast<float>(LabelHeightMm));
    InnerDiameterPx = MmToPixel(ppi, static_cast<float>(InnerDiameterMm));
}

void LabelDocument::ResetLayers()
{
    Layers.assign(1, Layer{kBaseLayerName, true});
    CurrentLayer = 0;
}

void LabelDocument::AppendItem(std::unique_ptr<TLabelItem> item, int32_t layer)
{
    InsertItem(ItemCount(), std::move(item), layer);
}

void LabelDocument::InsertItem(int index, std::unique_ptr<TLabelItem> item, int32_t layer)
{
    if (!item || index < 0 || index > ItemCount())
        throw PendraError(QStringLiteral("アイテムの挿入位置 %1 が範囲外です。").arg(index));
    // Read while `item` still owns the object; the move into the entry leaves it null.
    ItemKind kind = item->Kind();
    entries_.insert(entries_.begin() + index, Entry{ItemHeader{kind, layer}, std::move(item)});
}

// The returned pointer is dropped here, which destroys the item.
void LabelDocument::RemoveItem(int index) { TakeItem(index); }

std::unique_ptr<TLabelItem> LabelDocument::TakeItem(int index)
{
    std::unique_ptr<TLabelItem> item = std::move(entries_.at(index).item);
    entries_.erase(entries_.begin() + index);
    return item;
}

std::unique_ptr<TLabelItem> LabelDocument::ReplaceItem(int index, std::unique_ptr<TLabelItem> item)
{
    Entry& e = entries_.at(index);
    if (!item)
        throw PendraError(QStringLiteral("アイテムがありません。"));
    e.header.Kind = item->Kind();
    // After the swap `item` holds the old object, which goes back to the caller, while the header
    // keeps its layer.
    std::swap(e.item, item);
    return item;
}

void LabelDocument::MoveItem(int from, int to)
{
    if (from < 0 || from >= ItemCount() || to < 0 || to >= ItemCount())
        throw PendraError(QStringLiteral("アイテムの移動先 %1 が範囲外です。").arg(to));
    Entry e = std::move(entries_[from]);
    entries_.erase(entries_.begin() + from);
    // `to` counts positions after the removal: moving A from 0 to 2 in A B C D gives B C D, then B
    // C A D.
    entries_.insert(entries_.begin() + to, std::move(e));
}

void LabelDocument::ReverseItems() { std::reverse(entries_.begin(), entries_.end()); }

void LabelDocument::ClearDocument()
{
    SelectedIndex = -1;
    entries_.clear();
    Undo.RemoveAll();
}

}  // namespace pendra
