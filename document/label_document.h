#pragma once
// The label document: the label's kind and size, its background, the items with their
// headers (kept paired: one entry holds both), and the layers.
#include "document/enums.h"
#include "document/items.h"
#include "document/undo_history.h"
#include "platform/color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pendra {

struct ItemHeader {
    ItemKind Kind = ikImage;  // always the kind of the item at the same index
    int32_t Layer = 0;        // index into Layers
    bool operator==(const ItemHeader&) const = default;
};

struct Layer {
    std::string Name;  // CP932
    bool Visible = true;
    bool operator==(const Layer&) const = default;
};

// Layer names the system gives (CP932): the base layer of a new label, and the two layers
// of an imported first-generation label.
inline const std::string kBaseLayerName = "\xCD\xDE\xB0\xBD\xDA\xB2\xD4";    // ﾍﾞｰｽﾚｲﾔ
inline const std::string kImageLayerName = "\x89\xE6\x91\x9C\xDA\xB2\xD4";   // 画像ﾚｲﾔ
inline const std::string kTextLayerName = "\xC3\xB7\xBD\xC4\xDA\xB2\xD4";    // ﾃｷｽﾄﾚｲﾔ

class LabelDocument {
public:
    LabelDocument();
    LabelDocument(const LabelDocument&) = delete;
    LabelDocument& operator=(const LabelDocument&) = delete;

    LabelKind Kind = lkCD;
    int32_t LabelWidthMm = 128;
    int32_t LabelHeightMm = 128;
    int32_t InnerDiameterMm = 37;
    int32_t LabelWidthPx = 484;
    int32_t LabelHeightPx = 484;
    int32_t InnerDiameterPx = 140;
    BackgroundFill BackFill = bfSolid;
    Color BackColor1 = clWhite;
    Color BackColor2 = clWhite;

    std::vector<Layer> Layers;  // never empty; index 0 is the base layer
    int32_t CurrentLayer = 0;
    int32_t SelectedIndex = -1;

    // The one undo history of the document, with its saved-state mark; the window observes it.
    UndoHistory Undo{*this};
    // Differs from what was last read or written.
    bool Modified() const { return Undo.Modified(); }

    // Recomputes the three pixel sizes from the millimetre fields.
    void RecomputePixelSizes(int ppi);
    // Leaves a single layer, the visible base layer, which becomes current.
    void ResetLayers();

    // Items and their headers, in drawing order.
    int ItemCount() const { return static_cast<int>(entries_.size()); }
    const ItemHeader& Header(int index) const { return entries_.at(index).header; }
    ItemHeader& Header(int index) { return entries_.at(index).header; }
    const TLabelItem& Item(int index) const { return *entries_.at(index).item; }
    TLabelItem& Item(int index) { return *entries_.at(index).item; }
    template <class T>
    T& ItemAs(int index) { return dynamic_cast<T&>(Item(index)); }
    template <class T>
    const T& ItemAs(int index) const { return dynamic_cast<const T&>(Item(index)); }

    // The header's kind is taken from the item.
    void AppendItem(std::unique_ptr<TLabelItem> item, int32_t layer);
    void InsertItem(int index, std::unique_ptr<TLabelItem> item, int32_t layer);
    void RemoveItem(int index);
    // Removes the entry at `index` and hands its item to the caller.
    std::unique_ptr<TLabelItem> TakeItem(int index);
    // Puts `item` in place of the item at `index` (keeping its layer) and returns the old one.
    std::unique_ptr<TLabelItem> ReplaceItem(int index, std::unique_ptr<TLabelItem> item);
    // List move: the entry is taken out at `from` and reinserted so that it ends at `to`.
    void MoveItem(int from, int to);
    void ReverseItems();

    // Clears the selection (SelectedIndex -1), destroys every item and header and removes
    // every undo entry. The label fields, the background and the layers stay.
    void ClearDocument();

private:
    struct Entry {
        ItemHeader header;
        std::unique_ptr<TLabelItem> item;
    };
    std::vector<Entry> entries_;
};

}  // namespace pendra
