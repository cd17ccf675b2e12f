#pragma once
// The whole number of device pixels per pixel of a widget's own drawing surfaces: on a
// screen of device pixel ratio 2 the canvas, the rulers, the palette and the sheet draw
// into images of twice the size, at device resolution, instead of being scaled up. A
// fractional ratio (1.25, 1.5) draws at the next whole one and is scaled down by Qt.
#include <QWidget>
#include <cmath>

namespace pendra {

inline int DeviceRatio(qreal ratio) { return std::max(1, static_cast<int>(std::ceil(ratio - 0.01))); }
inline int DeviceRatio(const QWidget& widget) { return DeviceRatio(widget.devicePixelRatioF()); }

}  // namespace pendra
