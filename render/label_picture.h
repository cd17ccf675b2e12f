#pragma once
// The label picture: the background and each visible item recorded at 100 %, the items in
// list order. An item's recording is kept while the item stays as it was when drawn, so
// that a rebuild after a change records only what changed and tells where the picture
// changed.
#include "render/picture_recording.h"

#include <QRectF>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pendra {

class LabelDocument;
class TLabelItem;

class TLabelPicture {
public:
    TLabelPicture();
    ~TLabelPicture();
    TLabelPicture(const TLabelPicture&) = delete;
    TLabelPicture& operator=(const TLabelPicture&) = delete;

    // Records the background if it changed and each visible item that changed since it was
    // last drawn; drawing measures the texts.
    void Build(LabelDocument& document, int ppi);

    const PictureRecording& Background() const { return background_; }
    // The visible items' recordings, in list order.
    const std::vector<const PictureRecording*>& Items() const { return shown_; }

    // Where the picture changed since the last TakeChanges, in label units.
    struct Changes {
        bool background = true;  // the background, and so everything
        bool items = true;       // every item
        std::vector<QRectF> areas;
    };
    bool HasChanges() const { return changes_.background || changes_.items || !changes_.areas.empty(); }
    Changes TakeChanges();

private:
    struct ItemRecording;
    void changed(const QRectF& area);

    PictureRecording background_;
    std::optional<std::array<int64_t, 8>> backgroundKey_;  // what the background was recorded from
    std::optional<std::array<int64_t, 2>> itemsKey_;       // the resolution and colours items were drawn with
    std::unordered_map<const TLabelItem*, std::unique_ptr<ItemRecording>> items_;
    std::vector<const ItemRecording*> shownItems_;
    std::vector<const PictureRecording*> shown_;
    Changes changes_;
};

}  // namespace pendra
