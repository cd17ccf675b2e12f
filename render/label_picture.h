#pragma once
// The label picture: the background and each visible item recorded at 100 %, the items in
// list order. An item's recording is kept while the item stays as it was when drawn, so
// that a rebuild after a change records only what changed and tells where the picture
// changed. A picture may be made on one thread and passed to another (see LeaveThread).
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
    TLabelPicture(TLabelPicture&&) noexcept;
    TLabelPicture& operator=(TLabelPicture&&) noexcept;

    // Records the background if it changed and each visible item that changed since it was
    // last drawn; drawing measures the texts.
    void Build(LabelDocument& document, int ppi);
    // Its two halves, which touch nothing the other does: the background may be played
    // on one thread while the items are recorded on another.
    void BuildBackground(const LabelDocument& document, int ppi);
    void BuildItems(LabelDocument& document, int ppi);

    const PictureRecording& Background() const { return *background_; }
    // The visible items, in list order: where each one's drawing lies, and its replay.
    std::size_t ItemCount() const { return shownItems_.size(); }
    const QRectF& ItemBounds(std::size_t i) const;
    void PlayItem(std::size_t i, QPainter& painter);

    // Lets go of the recordings that hold glyphs, which belong to the fonts of this thread
    // (no other thread may draw with them or let go of them), so that the picture may pass
    // to another thread: there each is recorded again, from the item as it was drawn,
    // before it is next played. Where they draw stays known, and nothing counts as changed.
    void LeaveThread();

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

    std::unique_ptr<PictureRecording> background_;
    std::optional<std::array<int64_t, 8>> backgroundKey_;  // what the background was recorded from
    std::optional<std::array<int64_t, 2>> itemsKey_;       // the resolution and colours items were drawn with
    std::unordered_map<const TLabelItem*, std::unique_ptr<ItemRecording>> items_;
    std::vector<ItemRecording*> shownItems_;
    Changes changes_;
};

}  // namespace pendra
