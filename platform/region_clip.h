#pragma once
// Clip regions handed to a painter. Qt's raster engine holds a region clip as room for one
// span per rectangle on every row the region covers: a ring of thousands of rows, made of
// thousands of rectangles, asks for gigabytes before anything is drawn, and a failed
// allocation there ends the process. A region of many rectangles on a raster device is set
// as the path of its rectangles in device pixels instead, of which the engine keeps only
// the spans there are; the pixels inside are the same.
#include <QPainter>
#include <QRegion>

namespace pendra {

void setRegionClip(QPainter& painter, const QRegion& region, Qt::ClipOperation op = Qt::ReplaceClip);

}  // namespace pendra
