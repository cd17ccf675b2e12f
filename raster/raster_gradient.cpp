#include "raster/raster.h"

#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pendra {

Color InterpolateColor(Color start, Color end, double t)
{
    Color a = resolveColor(start);
    Color b = resolveColor(end);
    auto channel = [t](int from, int to) {
        auto d = static_cast<int16_t>(to - from);
        return static_cast<int>(std::trunc(d * t + from));
    };
    return rgb(channel(redOf(a), redOf(b)), channel(greenOf(a), greenOf(b)), channel(blueOf(a), blueOf(b)));
}

namespace {

// Line k (0 to the extent, across the bands' direction) in colour k: the start colour, then
// the colour of step k − 1, each colour set after its line. Where the lines are pixel rows,
// the lines of one colour are filled as one rectangle: an area millions of pixels long has
// at most a few hundred colours. The pen ends in the colour of the last step.
template <typename At>
void drawBands(Canvas& canvas, int32_t width, int32_t height, bool rows, const At& at)
{
    const int32_t extent = rows ? height : width;
    auto line = [&](int32_t k) { rows ? canvas.line(0, k, width, k) : canvas.line(k, 0, k, height); };
    if (!canvas.linesArePixelRows()) {
        for (int32_t k = 0; k <= extent; ++k) {
            line(k);
            canvas.setPenColor(at(k, extent));
        }
        return;
    }
    const Color brush = canvas.brushColor();
    const BrushStyle brushStyle = canvas.brushStyle();
    auto colourOf = [&](int32_t k) { return k == 0 ? canvas.penColor() : at(k - 1, extent); };
    for (int32_t k = 0; k <= extent;) {
        const Color c = colourOf(k);
        // Each channel moves one way, so the lines of colour c are one run: its end is
        // found by halving.
        int32_t last = k;
        for (int32_t step = extent - k; step > 0; step /= 2)
            while (last + step <= extent && colourOf(last + step) == c)
                last += step;
        canvas.setBrush(c, BrushStyle::Solid);
        rows ? canvas.fillRect(0, k, width, last + 1) : canvas.fillRect(k, 0, last + 1, height);
        k = last + 1;
    }
    canvas.setBrush(brush, brushStyle);
    canvas.setPenColor(at(extent, extent));
}

}  // namespace

void GradientFill(Canvas& canvas, int32_t width, int32_t height, int32_t ringCount, Color color1, Color color2,
                  TDrawType kind)
{
    if (width < 1 || height < 1)
        return;
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColor(color1);
    canvas.setBrush(color1, BrushStyle::Solid);
    const Color start = resolveColor(color1);
    const Color end = resolveColor(color2);
    // t = i / n; a fill of no steps keeps the start colour.
    auto at = [&](int32_t i, int32_t n) { return InterpolateColor(start, end, n == 0 ? 0.0 : double(i) / n); };
    const int32_t smaller = height < width ? height : width;
    switch (kind) {
    case dtFlood:  // one colour, one pixel beyond the area on both axes
        canvas.fillRect(0, 0, width + 1, height + 1);
        break;
    case dtHorz:  // bands from top to bottom; each colour is set after its line
    case dtVert:  // the same from left to right
        drawBands(canvas, width, height, kind == dtHorz, at);
        break;
    case dtEllipse: {
        canvas.fillRect(0, 0, width, height);
        const int32_t n = ringCount != 0 ? ringCount : smaller / 2 - 1;
        // A ring count beyond the area (a CD label's hole larger than its disc) turns the
        // boxes inside out: from the larger side on, each ellipse lies inside the next, so
        // the last one paints over all of them and those between are left out. Its box is
        // drawn no larger than twice the larger side: that ellipse, too, covers the whole
        // area, and the coordinates stay far from the ends of int.
        const int32_t nested = width > height ? width : height;
        const int64_t largestBox = 2 * int64_t{nested} + 2;
        // A ring whose box is round enough (its shorter side squared at least twice its
        // longer: the ends of a thinner ellipse are so sharp that its outline may reach past
        // the ring before it) covers none but pixels of the ring before it, at any scale; in
        // the colour of the ring drawn before it, it would change nothing. A metre-wide label
        // has thousands of rings but a few hundred colours.
        std::optional<Color> drawn;
        for (int64_t step = 0; step <= n; ++step) {
            auto i = static_cast<int32_t>(step);
            if (i > nested && i < n) {
                step = i = n;
                canvas.setBrushColor(at(n - 1, n));
                canvas.setPenColor(canvas.brushColor());
            }
            const auto box = static_cast<int32_t>(std::min<int64_t>(i, largestBox));
            const int64_t across = int64_t{width} - 2 * int64_t{box}, down = int64_t{height} - 2 * int64_t{box};
            const int64_t shorter = std::min(across, down), longer = std::max(across, down);
            const bool within = shorter > 0 && shorter * shorter >= 2 * longer;
            if (!within || drawn != canvas.brushColor()) {
                canvas.ellipse(box, box, width - box, height - box);
                drawn = canvas.brushColor();
            }
            canvas.setBrushColor(at(i, n));
            canvas.setPenColor(canvas.brushColor());
        }
        break;
    }
    case dtRect: {
        canvas.fillRect(0, 0, width, height);
        const int32_t n = smaller / 2 - 1;
        for (int32_t i = 0; i <= n; ++i) {
            canvas.fillRect(i, i, width - i, height - i);
            canvas.setBrushColor(at(i, n));
            canvas.setPenColor(canvas.brushColor());
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace pendra
