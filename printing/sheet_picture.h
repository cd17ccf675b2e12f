#pragma once
// The print layout's sheet as its window shows it: white with a black outline, and each
// placement's label at its place in list order, clipped to the label's shape (a CD label's
// ring, an ellipse) and outlined. Each placement is recorded once, in its own pixels, and
// drawn from its recording at the device's resolution (the zoom times the screen's device
// pixel ratio) into an image of its own; both are kept while the placement shows the same,
// wherever it moves. So a change tells the area whose drawing changed, and drawing that
// area again puts the kept images of the placements there on the sheet.
#include "render/picture_recording.h"

#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace pendra {

struct Layout;
class TPendraBox;

class SheetPicture {
public:
    SheetPicture();
    ~SheetPicture();
    SheetPicture(const SheetPicture&) = delete;
    SheetPicture& operator=(const SheetPicture&) = delete;

    // Brings the picture in line with the layout at `ppi`: records the placements that are
    // new or show something new and lets go of those that are gone. Returns where the
    // sheet's drawing changed since the last update, in sheet pixels at 100 %: all of it
    // the first time and whenever the sheet's size changes.
    QRegion Update(const Layout& layout, int ppi);
    // The sheet's size in pixels at 100 %.
    QSize size() const { return size_; }

    // Paints a box of `box` pixels, the sheet at a zoom, on `painter` (whose device has the
    // screen's device pixel ratio): white, and the sheet stretched over it; over `area` of
    // the box alone when one is given, with the same pixels there as all of it.
    void Paint(QPainter& painter, QSize box, const QRegion& area = {});
    // The pixels of such a box that show an area of the sheet, with what its edges reach.
    QRegion BoxArea(const QRegion& sheetArea, QSize box) const;

private:
    // A placement's recording and its drawing at a device scale.
    struct Kept {
        PictureRecording recording;
        QImage image;  // at `scale`, with a device pixel's margin, see-through beside the label
        QPointF scale;
    };
    struct Placed {
        uint64_t revision;
        QPoint at;
        QRect bounds;  // in sheet pixels, with a pixel's margin
        Kept* kept;
        bool operator==(const Placed& other) const { return revision == other.revision && at == other.at; }
    };
    static std::unique_ptr<Kept> record(TPendraBox& box, int ppi);
    // The placement's image at the scale (zoom times `ratio`), for a device of that pixel
    // ratio, drawn from its recording when it has none yet.
    static const QImage& imageAt(Kept& kept, QPointF scale, qreal ratio);

    PictureRecording sheet_;  // white, outlined
    QSize size_;
    int ppi_ = 0;
    std::unordered_map<uint64_t, std::unique_ptr<Kept>> kept_;  // by revision
    std::vector<Placed> placed_;
};

}  // namespace pendra
