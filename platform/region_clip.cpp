#include "platform/region_clip.h"

#include <QPaintEngine>
#include <QPainterPath>

namespace pendra {

namespace {

// Spans the raster engine may reserve for a region clip: eight bytes each.
constexpr qint64 kMostRegionSpans = qint64{1} << 20;

}  // namespace

void setRegionClip(QPainter& painter, const QRegion& region, Qt::ClipOperation op)
{
    const QTransform combined = painter.combinedTransform();
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    // A turned transform makes the engine clip by a path of its own.
    if (!raster || op == Qt::NoClip || combined.type() > QTransform::TxScale ||
        qint64{region.boundingRect().height()} * region.rectCount() <= kMostRegionSpans) {
        painter.setClipRegion(region, op);
        return;
    }
    // Mapped as the engine maps a region, then set with no transform, so that every
    // rectangle lies on whole pixels and the path's edges cover pixels wholly or not at all.
    QPainterPath path;
    path.addRegion(combined.map(region));
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(combined.inverted() * world);
    painter.setClipPath(path, op);
    painter.setWorldTransform(world);
}

}  // namespace pendra
