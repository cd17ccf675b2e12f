/*
 * Keeps the label as separate recordings, one for the background and one per item, so that an edit
 * records again only what it touched. Each build compares the document with what was last drawn
 * and gathers the differences in changes_ until TakeChanges collects them. BuildItems also settles
 * the order of the visible items, which ItemBounds and PlayItem index, so it must run before
 * either. LeaveThread may empty recordings, which PlayItem then makes again from the stored
 * copies.
 */
#include "render/label_picture.h"

#include "document/label_document.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "render/item_drawing.h"
#include "raster/raster.h"

#include <QGuiApplication>
#include <QPalette>

namespace pendra {

namespace {

// Image items hold their picture as a graphic whose equality is tested on its encoded
// bytes; a bitmap is compared as it is.
bool samePicture(const Picture& a, const Picture& b)
{
    const Bitmap* x = a.bitmap();
    const Bitmap* y = b.bitmap();
    if (x && y)
        return *x == *y;
    return a == b;
}

// The item with every field, a shape's prepared picture too (which Clone leaves out).
std::unique_ptr<TLabelItem> copyOf(const TLabelItem& item)
{
    switch (item.Kind()) {
    case ikImage: return std::make_unique<TImageItem>(static_cast<const TImageItem&>(item));
    case ikLine: return std::make_unique<TLineItem>(static_cast<const TLineItem&>(item));
    case ikShape: return std::make_unique<TShapeItem>(static_cast<const TShapeItem&>(item));
    case ikText: return std::make_unique<TTextItem>(static_cast<const TTextItem&>(item));
    case ikTextList: return std::make_unique<TTextListItem>(static_cast<const TTextListItem&>(item));
    }
    // Reached only by a kind the switch does not name.
    return item.Clone();
}

bool unchanged(const TLabelItem& item, const TLabelItem& drawn)
{
    if (item.Kind() != ikImage || drawn.Kind() != ikImage)
        return SameItem(item, drawn);
    const auto& image = static_cast<const TImageItem&>(item);
    const auto& was = static_cast<const TImageItem&>(drawn);
    if (!samePicture(image.Picture, was.Picture))
        return false;
    // The pictures are already known to match, so they are cleared from copies; the final
    // comparison then covers the other fields without testing encoded bytes.
    TImageItem a = image, b = was;
    a.Picture.clear();
    b.Picture.clear();
    return a == b;
}

// The colours are resolved first, so a system colour that now stands for another value changes the
// key although the document did not change.
std::array<int64_t, 8> backgroundKey(const LabelDocument& document, int ppi)
{
    return {document.Kind, document.LabelWidthPx, document.LabelHeightPx, document.InnerDiameterPx, document.BackFill,
            resolveColor(document.BackColor1), resolveColor(document.BackColor2), ppi};
}

bool layerVisible(const LabelDocument& document, int index)
{
    // A layer number outside the list counts as hidden.
    const int32_t layer = document.Header(index).Layer;
    return layer >= 0 && layer < static_cast<int32_t>(document.Layers.size()) && document.Layers[layer].Visible;
}

// Drawing measures the texts: the item's own fields take what it measured.
void recordItem(PictureRecording& recording, TLabelItem& item, int width, int height, int ppi)
{
    recording.reset(width, height, ppi);
    Canvas canvas(&recording, ppi);  // ends the recording on every path
    DrawItem(item, canvas);
}

}  // namespace

// items_ owns these entries and shownItems_ points to them in drawing order. Each lives on the
// heap, so its address holds when its owner moves from one map to another.
struct TLabelPicture::ItemRecording {
    std::unique_ptr<TLabelItem> drawn;  // the item as it was drawn
    PictureRecording recording;
    bool left = false;  // let go of by LeaveThread, to be recorded again before it plays
};

TLabelPicture::TLabelPicture() : background_(std::make_unique<PictureRecording>()) {}
// Defined here, where ItemRecording is complete, as destroying a unique_ptr to it requires.
TLabelPicture::~TLabelPicture() = default;
TLabelPicture::TLabelPicture(TLabelPicture&&) noexcept = default;
TLabelPicture& TLabelPicture::operator=(TLabelPicture&&) noexcept = default;

void TLabelPicture::changed(const QRectF& area)
{
    if (!area.isNull())
        changes_.areas.push_back(area);
}

TLabelPicture::Changes TLabelPicture::TakeChanges() { return std::exchange(changes_, Changes{false, false, {}}); }

void TLabelPicture::Build(LabelDocument& document, int ppi)
{
    BuildBackground(document, ppi);
    BuildItems(document, ppi);
}

void TLabelPicture::BuildBackground(const LabelDocument& document, int ppi)
{
    const int w = document.LabelWidthPx, h = document.LabelHeightPx;
    if (const auto key = backgroundKey(document, ppi); key != backgroundKey_) {
        backgroundKey_ = key;
        changes_.background = true;
        // Reset even for bfNone, so that an earlier fill does not remain.
        background_->reset(w, h, ppi);
        if (document.BackFill != bfNone) {
            Canvas canvas(background_.get(), ppi);
            // The width of the ring: a label 400 wide with an inner diameter of 100 gives 150.
            const int rings = document.Kind == lkCD ? (w - document.InnerDiameterPx) / 2 : 0;
            GradientFill(canvas, w, h, rings, document.BackColor1, document.BackColor2,
                         BackgroundGradient(document.BackFill));
        }
    }
}

void TLabelPicture::BuildItems(LabelDocument& document, int ppi)
{
    const int w = document.LabelWidthPx, h = document.LabelHeightPx;
    // System colours follow the desktop's palette.
    const std::array<int64_t, 2> itemsKey{ppi, qGuiApp ? currentPalette().cacheKey() : 0};
    if (itemsKey != itemsKey_) {
        itemsKey_ = itemsKey;
        items_.clear();
        shownItems_.clear();
        changes_.items = true;
    }
    try {
        std::unordered_map<const TLabelItem*, std::unique_ptr<ItemRecording>> kept;
        std::vector<ItemRecording*> shown;
        for (int i = 0; i < document.ItemCount(); ++i) {
            TLabelItem& item = document.Item(i);
            // Entries are found by the item's address and taken out of the old map. A different
            // item at a reused address is caught by the comparison with the stored copy.
            auto found = items_.extract(&item);
            std::unique_ptr<ItemRecording> entry = found ? std::move(found.mapped()) : nullptr;
            if (!layerVisible(document, i)) {
                if (entry)
                    kept.emplace(&item, std::move(entry));
                continue;
            }
            if (!entry || !unchanged(item, *entry->drawn)) {
                if (!entry)
                    entry = std::make_unique<ItemRecording>();
                // The bounds are noted before and after recording, so that both the place the item
                // left and the one it now covers are redrawn.
                changed(entry->recording.bounds());
                recordItem(entry->recording, item, w, h, ppi);
                // Copied after drawing, because drawing writes measures into the item; an earlier
                // copy could differ and cause a needless recording next time.
                entry->drawn = copyOf(item);
                entry->left = false;
                changed(entry->recording.bounds());
            }
            shown.push_back(entry.get());
            kept.emplace(&item, std::move(entry));
        }
        // Items added, taken away, shown, hidden or restacked change what lies where they
        // are: all between the first and the last place where the two orders differ.
        std::size_t first = 0, old = shownItems_.size(), now = shown.size();
        while (first < old && first < now && shownItems_[first] == shown[first])
            ++first;
        // With A B C D before and A C D now, the first loop stops at 1 and this one leaves old =
        // 2, now = 1: only B's bounds are reported.
        while (old > first && now > first && shownItems_[old - 1] == shown[now - 1])
            --old, --now;
        for (std::size_t i = first; i < old; ++i)
            changed(shownItems_[i]->recording.bounds());
        for (std::size_t i = first; i < now; ++i)
            changed(shown[i]->recording.bounds());
        // This destroys the entries of removed items, so it must follow the loops above, which
        // still read their bounds through shownItems_.
        items_ = std::move(kept);
        shownItems_ = std::move(shown);
    } catch (...) {
        // Nothing half made is kept.
        items_.clear();
        shownItems_.clear();
        changes_.items = true;
        throw;
    }
}

const QRectF& TLabelPicture::ItemBounds(std::size_t i) const { return shownItems_.at(i)->recording.bounds(); }

void TLabelPicture::PlayItem(std::size_t i, QPainter& painter)
{
    ItemRecording& entry = *shownItems_.at(i);
    if (entry.left) {
        const PictureRecording& r = entry.recording;
        // Recorded from the stored copy, so the document is not needed, at the resolution the
        // entry was built for.
        recordItem(entry.recording, *entry.drawn, r.width(), r.height(), static_cast<int>((*itemsKey_)[0]));
        entry.left = false;
    }
    entry.recording.play(painter);
}

void TLabelPicture::LeaveThread()
{
    // Hidden items are covered too, since items_ holds them as well.
    for (auto& [item, entry] : items_)
        if (entry->recording.holdsGlyphs()) {
            entry->recording.discardSteps();
            entry->left = true;
        }
}

}  // namespace pendra
