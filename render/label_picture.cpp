#include "render/label_picture.h"

#include "document/label_document.h"
#include "platform/canvas.h"
#include "render/item_drawing.h"
#include "raster/raster.h"

#include <QGuiApplication>
#include <QPalette>

namespace pendra {

struct TLabelPicture::ItemRecording {
    std::unique_ptr<TLabelItem> drawn;  // the item as it was drawn
    PictureRecording recording;
};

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
    TImageItem a = image, b = was;
    a.Picture.clear();
    b.Picture.clear();
    return a == b;
}

std::array<int64_t, 8> backgroundKey(const LabelDocument& document, int ppi)
{
    return {document.Kind, document.LabelWidthPx, document.LabelHeightPx, document.InnerDiameterPx, document.BackFill,
            resolveColor(document.BackColor1), resolveColor(document.BackColor2), ppi};
}

bool layerVisible(const LabelDocument& document, int index)
{
    const int32_t layer = document.Header(index).Layer;
    return layer >= 0 && layer < static_cast<int32_t>(document.Layers.size()) && document.Layers[layer].Visible;
}

}  // namespace

TLabelPicture::TLabelPicture() = default;
TLabelPicture::~TLabelPicture() = default;

void TLabelPicture::changed(const QRectF& area)
{
    if (!area.isNull())
        changes_.areas.push_back(area);
}

TLabelPicture::Changes TLabelPicture::TakeChanges() { return std::exchange(changes_, Changes{false, false, {}}); }

void TLabelPicture::Build(LabelDocument& document, int ppi)
{
    const int w = document.LabelWidthPx, h = document.LabelHeightPx;
    if (const auto key = backgroundKey(document, ppi); key != backgroundKey_) {
        backgroundKey_ = key;
        changes_.background = true;
        background_.reset(w, h, ppi);
        if (document.BackFill != bfNone) {
            Canvas canvas(&background_, ppi);
            const int rings = document.Kind == lkCD ? (w - document.InnerDiameterPx) / 2 : 0;
            GradientFill(canvas, w, h, rings, document.BackColor1, document.BackColor2,
                         BackgroundGradient(document.BackFill));
        }
    }
    // System colours follow the desktop's palette.
    const std::array<int64_t, 2> itemsKey{ppi, qGuiApp ? QGuiApplication::palette().cacheKey() : 0};
    if (itemsKey != itemsKey_) {
        itemsKey_ = itemsKey;
        items_.clear();
        shownItems_.clear();
        changes_.items = true;
    }
    try {
        std::unordered_map<const TLabelItem*, std::unique_ptr<ItemRecording>> kept;
        std::vector<const ItemRecording*> shown;
        for (int i = 0; i < document.ItemCount(); ++i) {
            TLabelItem& item = document.Item(i);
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
                changed(entry->recording.bounds());
                entry->recording.reset(w, h, ppi);
                {
                    Canvas canvas(&entry->recording, ppi);  // ends the recording on every path
                    DrawItem(item, canvas);
                }
                entry->drawn = copyOf(item);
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
        while (old > first && now > first && shownItems_[old - 1] == shown[now - 1])
            --old, --now;
        for (std::size_t i = first; i < old; ++i)
            changed(shownItems_[i]->recording.bounds());
        for (std::size_t i = first; i < now; ++i)
            changed(shown[i]->recording.bounds());
        items_ = std::move(kept);
        shownItems_ = std::move(shown);
    } catch (...) {
        // Nothing half made is kept.
        items_.clear();
        shownItems_.clear();
        shown_.clear();
        changes_.items = true;
        throw;
    }
    shown_.clear();
    for (const ItemRecording* entry : shownItems_)
        shown_.push_back(&entry->recording);
}

}  // namespace pendra
