/*
 * Keeps a sheet's drawing as recordings that can be replayed at a zoom, and works out which part
 * has to be drawn again. Update turns a layout into the sheet's recording and a list of placements
 * in drawing order, and reports the changed area in sheet pixels; BoxArea converts that area to a
 * zoomed box, and Paint draws it. Until Update has given the sheet a size, Paint only fills white
 * and BoxArea is empty. The list points into the map of recordings, so the two are replaced or
 * cleared together.
 */
#include "printing/sheet_picture.h"

#include "platform/canvas.h"
#include "printing/layout_file.h"
#include "platform/bitmap_memory.h"
#include "raster/raster.h"

#include <QPainter>
#include <cmath>

namespace pendra {

SheetPicture::SheetPicture() = default;
SheetPicture::~SheetPicture() = default;

// The label is recorded from its own corner, without its place on the sheet, so that moving it
// leaves the recording usable.
std::unique_ptr<SheetPicture::Kept> SheetPicture::record(TPendraBox& box, int ppi)
{
    const int w = box.Width(), h = box.Height();
    auto kept = std::make_unique<Kept>();
    kept->recording.reset(w, h, ppi);
    Canvas c(&kept->recording, ppi);
    const auto outlinePen = [&c] {
        c.setPen(clBlack, 1, PenStyle::Solid, PenMode::Copy);
        c.setBrushStyle(BrushStyle::Clear);
    };
    switch (box.Label().Kind) {
    case lkCD: {
        const int d = box.Label().InnerDiameterPx;
        const int hx = (w - d) / 2, hy = (h - d) / 2;
        // With the hole inside the disc, Xor takes it out and leaves the ring: w = h = 100 and d =
        // 20 put the hole at 40 to 60.
        const Region ring = Region::ellipse(0, 0, w, h).combined(Region::ellipse(hx, hy, hx + d, hy + d), ClipCombine::Xor);
        c.selectClipRegion(&ring);
        box.DrawLabel(c);
        // Lifted first, as the ring's own edge would cut into the outlines.
        c.selectClipRegion(nullptr);
        outlinePen();
        c.ellipse(0, 0, w - 1, h - 1);
        c.ellipse(hx - 1, hy - 1, hx + d, hy + d);
        break;
    }
    case lkEllipse: {
        const Region shape = Region::ellipse(0, 0, w, h);
        c.selectClipRegion(&shape);
        box.DrawLabel(c);
        c.selectClipRegion(nullptr);
        outlinePen();
        c.ellipse(0, 0, w, h);
        break;
    }
    default:
        box.DrawLabel(c);
        outlinePen();
        c.rectangle(0, 0, w, h);
        break;
    }
    return kept;
}

const QImage& SheetPicture::imageAt(Kept& kept, QPointF scale, qreal ratio)
{
    // The ratio is compared as well as the scale: zoom 1 at ratio 2 and zoom 2 at ratio 1 both
    // give scale 2, but need images marked differently.
    if (kept.image.isNull() || kept.scale != scale || kept.image.devicePixelRatio() != ratio) {
        // Rounded up, plus a margin pixel on each side: 101 pixels at scale 1.5 take 152 + 2 =
        // 154.
        const QSize size(static_cast<int>(std::ceil(kept.recording.width() * scale.x())) + 2,
                         static_cast<int>(std::ceil(kept.recording.height() * scale.y())) + 2);
        kept.image = newImage(size.width(), size.height(), QImage::Format_ARGB32_Premultiplied);
        kept.image.fill(Qt::transparent);
        kept.scale = scale;
        QPainter p(&kept.image);
        // Moved before scaling, so that the margin is one device pixel at every zoom; Paint takes
        // it off again.
        p.translate(1, 1);
        p.scale(scale.x(), scale.y());
        kept.recording.play(p);
        p.end();
        // Set only after painting, since a painter on an image with a ratio would scale by it once
        // more.
        kept.image.setDevicePixelRatio(ratio);
    }
    return kept.image;
}

QRegion SheetPicture::Update(const Layout& layout, int ppi)
{
    const QSize size(MmToPixel(ppi, static_cast<float>(layout.Sheet.WidthMm)),
                     MmToPixel(ppi, static_cast<float>(layout.Sheet.HeightMm)));
    QRegion changed;
    if (size != size_ || ppi != ppi_) {
        // Recordings belong to one resolution; a change of size alone keeps them.
        if (ppi != ppi_)
            kept_.clear();
        // Covers the old size too, so that a shrinking sheet also clears the strip it gives up.
        changed = QRect(QPoint(), size.expandedTo(size_));
        size_ = size;
        ppi_ = ppi;
        sheet_.reset(size.width(), size.height(), ppi);
        Canvas c(&sheet_, ppi);
        c.setPen(clBlack, 1, PenStyle::Solid, PenMode::Copy);
        c.setBrush(clWhite, BrushStyle::Solid);
        c.rectangle(0, 0, size.width(), size.height());
    }
    try {
        std::unordered_map<uint64_t, std::unique_ptr<Kept>> kept;
        std::vector<Placed> placed;
        for (const auto& box : layout.Placements) {
            auto found = kept_.extract(box->Revision());
            std::unique_ptr<Kept> entry = found ? std::move(found.mapped()) : record(*box, ppi);
            // The pointer stays good when the entry moves into the map below, because only its
            // ownership moves.
            placed.push_back({box->Revision(), QPoint(box->Left, box->Top),
                              QRect(box->Left - 1, box->Top - 1, box->Width() + 2, box->Height() + 2), entry.get()});
            kept.emplace(box->Revision(), std::move(entry));
        }
        // A placement added, taken away, moved or showing something new changes what lies
        // where it was and where it is: everything between the first and the last place
        // where the two lists differ.
        std::size_t first = 0, old = placed_.size(), now = placed.size();
        while (first < old && first < now && placed_[first] == placed[first])
            ++first;
        // The common end is trimmed as well: A B C becoming A C stops at first = 1, old = 2, now =
        // 1, so only B's old bounds are added.
        while (old > first && now > first && placed_[old - 1] == placed[now - 1])
            --old, --now;
        for (std::size_t i = first; i < old; ++i)
            changed += placed_[i].bounds;
        for (std::size_t i = first; i < now; ++i)
            changed += placed[i].bounds;
        // This frees the recordings no placement used this time; the old list still points at them
        // until the next line replaces it.
        kept_ = std::move(kept);
        placed_ = std::move(placed);
    } catch (...) {
        // Nothing half made is kept.
        kept_.clear();
        placed_.clear();
        // Without a size, the next Update sees a difference, records the sheet afresh and reports
        // all of it.
        size_ = QSize();
        throw;
    }
    return changed;
}

void SheetPicture::Paint(QPainter& painter, QSize box, const QRegion& area)
{
    painter.save();
    if (!area.isEmpty())
        painter.setClipRegion(area);
    painter.fillRect(QRect(QPoint(), box), Qt::white);
    if (!size_.isEmpty()) {
        const QPointF zoom(static_cast<double>(box.width()) / size_.width(),
                           static_cast<double>(box.height()) / size_.height());
        painter.save();
        painter.scale(zoom.x(), zoom.y());
        sheet_.play(painter);
        painter.restore();
        // The placements' images, each at whole device pixels, so that where it lies on the
        // sheet does not change its pixels.
        const qreal ratio = painter.device()->devicePixelRatio();
        const QPointF scale = zoom * ratio;
        // A coarse test by the area's bounding rectangle, to skip images; the painter's clip does
        // the exact cutting.
        const QRectF shown = area.isEmpty() ? QRectF(QPoint(), box) : QRectF(area.boundingRect());
        for (const Placed& p : placed_) {
            const QRectF bounds(p.bounds.x() * zoom.x(), p.bounds.y() * zoom.y(), p.bounds.width() * zoom.x(),
                                p.bounds.height() * zoom.y());
            if (!shown.intersects(bounds))
                continue;
            const QImage& image = imageAt(*p.kept, scale, ratio);
            // Rounded in device pixels, less the image's margin, then divided by the ratio for the
            // painter: x = 33 at zoom 0.75 and ratio 2 gives 49.5, rounded to 50, less 1 is 49,
            // drawn at 24.5.
            const QPointF at(std::round(p.at.x() * scale.x()) - 1, std::round(p.at.y() * scale.y()) - 1);
            painter.drawImage(at / ratio, image);
        }
    }
    painter.restore();
}

QRegion SheetPicture::BoxArea(const QRegion& sheetArea, QSize box) const
{
    if (size_.isEmpty())
        return {};
    const double sx = static_cast<double>(box.width()) / size_.width();
    const double sy = static_cast<double>(box.height()) / size_.height();
    QRegion area;
    for (const QRect& r : sheetArea) {
        // A pixel more all round for the rounding to the box's pixels.
        const QPoint topLeft(static_cast<int>(std::floor(r.left() * sx)) - 1, static_cast<int>(std::floor(r.top() * sy)) - 1);
        // QRect's right and bottom are the last pixels inside, hence the + 1 here; the corner is
        // again inclusive, which gives the extra pixel. Columns 10 to 19 at zoom 1.5 become 14 to
        // 30.
        const QPoint bottomRight(static_cast<int>(std::ceil((r.right() + 1) * sx)),
                                 static_cast<int>(std::ceil((r.bottom() + 1) * sy)));
        area += QRect(topLeft, bottomRight);
    }
    return area & QRect(QPoint(), box);
}

}  // namespace pendra
