#include "controls/scaler.h"

#include "platform/canvas.h"

#include <algorithm>
#include <cstdint>

namespace pendra {

namespace {

constexpr const char* kNumberFont = "MS PGothic";

}  // namespace

TScaler::TScaler(QWidget* parent) : GraphicControl(clWindow, parent) { resize(150, 20); }

template <typename T>
void TScaler::changeScale(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    DrawScale();
}

void TScaler::setLineColor(Color c)
{
    if (c == lineColor_)
        return;
    // The marker is taken off in its old colour and put back in the new one, so that no
    // stray line is left behind.
    drawOnSurface([&](Canvas& canvas) {
        drawMarkerLine(canvas, position_);
        lineColor_ = c;
        drawMarkerLine(canvas, position_);
    });
}

void TScaler::setNumberColor(Color c) { changeScale(numberColor_, c); }
void TScaler::setNumberSize(int points) { changeScale(numberSize_, std::max(points, 5)); }
void TScaler::setOffSet(int pixels) { changeScale(offSet_, std::max(pixels, 0)); }
// A scale of no pixels per inch has no millimetres to show.
void TScaler::setPPI(int ppi) { changeScale(ppi_, std::max(ppi, 1)); }
void TScaler::setVertical(bool vertical) { changeScale(vertical_, vertical); }
void TScaler::setZeroPos(int mm) { changeScale(zeroPos_, mm); }
void TScaler::setZoomSize(int percent) { changeScale(zoomSize_, std::max(percent, 1)); }

void TScaler::setPosition(int pixel)
{
    if (pixel == position_)
        return;
    previousPosition_ = position_;
    position_ = pixel;
    DrawMarker();
}

void TScaler::Paint()
{
    // The fresh scale does not show the marker; the owner places it again.
    position_ = kOffControl;
    previousPosition_ = kOffControl;
    DrawScale();
}

void TScaler::DrawScale()
{
    drawOnSurface([&](Canvas& c) {
        const int w = width();
        const int h = height();
        c.setBrush(color());
        // Not-copy in the background colour: every line is the inverse of the background.
        c.setPen(color(), 1, PenStyle::Solid, PenMode::NotCopy);
        FontSpec font;
        font.name = kNumberFont;
        font.points = numberSize_;
        c.setFont(font);
        c.setFontColor(numberColor_);
        c.fillRect(0, 0, w, h);

        const long double zf = zoomSize_ * 0.01L;
        const int extent = vertical_ ? h : w;
        const int64_t n = static_cast<int64_t>(extent / zf);
        const int tickStart = vertical_ ? c.textWidth(QStringLiteral("W")) : c.textHeight(QStringLiteral("W"));
        if (vertical_)
            c.line(w - 1, offSet_, w - 1, h);
        else
            c.line(offSet_, h - 1, w, h - 1);

        // Only the first label pixel of each millimetre value may carry a tick.
        bool flag = true;
        int64_t last = 0;
        for (int64_t k = 0; k <= n; ++k) {
            const int64_t p = static_cast<int64_t>(zf * k) + offSet_;
            const int64_t m = static_cast<int64_t>(static_cast<long double>(k) / ppi_ * 25.4L) - zeroPos_;
            if (flag)
                last = m;
            if (m > last)
                flag = true;
            if (p > extent)
                continue;  // beyond the control: nothing to see, but the flag rule goes on
            const int at = static_cast<int>(p);
            if (m % 10 == 0 && flag) {
                const QString number = QString::number(m / 10);
                if (vertical_) {
                    c.textOut(0, at + 1, number);
                    c.line(0, at, w, at);
                } else {
                    c.textOut(at + 1, 0, number);
                    c.line(at, 0, at, h);
                }
                flag = false;
            }
            if (m % 2 == 0 && flag) {
                if (vertical_)
                    c.line(tickStart, at, w, at);
                else
                    c.line(at, tickStart, at, h);
                flag = false;
            }
        }
        // A scale redrawn while the marker is shown keeps showing it.
        drawMarkerLine(c, position_);
    });
}

void TScaler::DrawMarker()
{
    drawOnSurface([&](Canvas& c) {
        drawMarkerLine(c, previousPosition_);  // not-xor twice restores the pixels
        drawMarkerLine(c, position_);
    });
}

void TScaler::drawMarkerLine(Canvas& c, int pos) const
{
    c.setPen(lineColor_, 3, PenStyle::Solid, PenMode::NotXor);
    if (vertical_)
        c.line(0, pos, width(), pos);
    else
        c.line(pos, 0, pos, height());
}

}  // namespace pendra
