// Canvas fonts and text: logical font records, cell heights, text output and measuring.
#include "platform/canvas.h"
#include "platform/canvas_font.h"
#include "platform/fonts.h"
#include "platform/sjis.h"

#include <QFontMetrics>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace pendra {

namespace {

// The face of a font name; the vertical variant "@face" is laid out by the caller and
// drawn here with the plain face.
QString faceOf(const std::string& cp932) { return FaceOfFontName(sjisToUnicode(cp932)); }

// The largest em height handed to the font engine. Far beyond any label (a character two
// metres high at 96 pixels per inch), and below the sizes at which the engine's metrics
// overflow (from about 19000 pixels for the IPA fonts): larger sizes are drawn at this one.
constexpr int kMostFontPixels = 1 << 13;

int cellHeightOf(QFont font, int pixelSize, QPaintDevice* device)
{
    font.setPixelSize(pixelSize);
    QFontMetrics m(font, device);
    return m.ascent() + m.descent();
}

// The font of a logical font record on a canvas of `ppi` over `device`.
QFont fontOf(const LogFont& lf, int ppi, QPaintDevice* device)
{
    QFont font;
    QString face = faceOf(lf.faceName);
    if (!face.isEmpty())
        font.setFamily(face);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(static_cast<QFont::Weight>(lf.weight <= 0 ? 400 : std::clamp<int32_t>(lf.weight, 1, 1000)));
    font.setItalic(lf.italic);
    font.setUnderline(lf.underline);
    font.setStrikeOut(lf.strikeOut);

    auto bounded = [](double pixels) { return static_cast<int>(std::clamp(std::round(pixels), 1.0, double(kMostFontPixels))); };
    int pixelSize = 0;
    if (lf.height < 0) {
        pixelSize = bounded(-double(lf.height));
    } else if (lf.height > 0) {
        // The cell grows with the em size: estimate from one measurement, then walk to
        // the largest size whose cell does not exceed the asked height.
        const int probe = bounded(lf.height);
        const int measured = std::max(1, cellHeightOf(font, probe, device));
        pixelSize = bounded(double(probe) * lf.height / measured);
        while (pixelSize > 1 && cellHeightOf(font, pixelSize, device) > lf.height)
            --pixelSize;
        while (pixelSize < kMostFontPixels && cellHeightOf(font, pixelSize + 1, device) <= lf.height)
            ++pixelSize;
    } else {
        pixelSize = bounded(12.0 * ppi / 72.0);  // the default font size
    }
    font.setPixelSize(pixelSize);

    if (lf.width > 0) {
        // The average character width asked for, as a stretch of the natural width.
        int natural = QFontMetrics(font, device).averageCharWidth();
        if (natural > 0)
            font.setStretch(static_cast<int>(std::clamp<int64_t>(int64_t{lf.width} * 100 / natural, 1, 4000)));
    }
    return font;
}

// What a canvas font is made from: the record's fields that reach the font (not the
// escapement, which turns the drawing), the canvas resolution where the record leaves the
// size to it, and the device's resolution; `initial` marks a canvas's initial font.
using FontKey = std::tuple<bool, std::string, int32_t, int32_t, int32_t, bool, bool, bool, int, int>;

// The canvas fonts of this thread. Making a font, matching its face and measuring its
// texts costs far more than drawing them, and a label asks for the same few fonts on every
// rebuild. Kept for the thread's life (never destroyed, so that no font outlives the
// application object); a metafile may ask for any number of sizes, so the fonts are
// forgotten once there are many.
std::shared_ptr<CanvasFont> canvasFont(const FontKey& key, const std::function<QFont()>& make,
                                       const QPaintDevice* device)
{
    constexpr std::size_t kMaxFonts = 512;
    thread_local auto* fonts = new std::map<FontKey, std::shared_ptr<CanvasFont>>;
    if (auto found = fonts->find(key); found != fonts->end())
        return found->second;
    if (fonts->size() >= kMaxFonts)
        fonts->clear();
    auto made = std::make_shared<CanvasFont>(make(), device);
    fonts->emplace(key, made);
    return made;
}

}  // namespace

CanvasFont& Canvas::fontEntry() const
{
    if (!fontEntry_)
        fontEntry_ = canvasFont({true, {}, 0, 0, 0, false, false, false, 0, device_->logicalDpiY()},
                                [this] { return font_; }, device_);
    return *fontEntry_;
}

void Canvas::setFont(const FontSpec& font)
{
    LogFont lf;
    // The em height in pixels, rounded half away from zero as Windows converts a point size;
    // sizes beyond any font are held within the record's range here and within the engine's
    // by fontOf.
    lf.height = -static_cast<int32_t>(std::clamp(std::round(static_cast<double>(font.points) * ppi_ / 72.0),
                                                 -double(kMostFontPixels), double(kMostFontPixels)));
    lf.weight = font.bold ? 700 : 400;
    lf.italic = font.italic;
    lf.underline = font.underline;
    lf.strikeOut = font.strikeOut;
    lf.faceName = font.name;
    setLogFont(lf);
}

void Canvas::setFontColor(Color color) { fontColor_ = color; }

void Canvas::setFontPixelHeight(const std::string& name, int height, bool bold, bool italic, bool underline,
                                bool strikeOut)
{
    LogFont lf;
    lf.height = height;
    lf.weight = bold ? 700 : 400;
    lf.italic = italic;
    lf.underline = underline;
    lf.strikeOut = strikeOut;
    lf.faceName = name;
    setLogFont(lf);
}

void Canvas::setLogFont(const LogFont& lf)
{
    const FontKey key{false,     lf.faceName,  lf.height,    lf.width, lf.weight, lf.italic, lf.underline,
                      lf.strikeOut, lf.height == 0 ? ppi_ : 0, device_->logicalDpiY()};
    fontEntry_ = canvasFont(key, [&] { return fontOf(lf, ppi_, device_); }, device_);
    font_ = fontEntry_->font;
    escapement_ = lf.escapement;
}

void Canvas::textOut(int x, int y, std::string_view cp932) { textOut(x, y, sjisToUnicode(cp932)); }

void Canvas::textOut(int x, int y, const QString& text) { showText(x, y, text, nullptr); }

bool Canvas::verticalFormOut(int x, int y, const QString& character)
{
    const std::optional<QGlyphRun>& run = fontEntry().verticalGlyphRun(character);
    if (run)
        showText(x, y, character, &*run);
    return run.has_value();
}

void Canvas::showText(int x, int y, const QString& text, const QGlyphRun* vertical)
{
    if (text.isEmpty())
        return;
    CanvasFont& font = fontEntry();
    // The text's top-left is the reference point; escapement turns it about that point.
    QTransform place;
    place.translate(x, y);
    if (escapement_ % 3600 != 0)
        place.rotate(-escapement_ / 10.0);
    if (inPath_) {
        path_.addPath(place.map(vertical ? font.outlined(font.runOutline(*vertical), text) : font.outline(text)));
        return;
    }
    const QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(place * world);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor color = toQColor(fontColor_);
    // Strokes are at least a device pixel wide: thinner ones the painter draws faded.
    const qreal scale = std::sqrt(std::abs(painter_.worldTransform().determinant()));
    const qreal devicePixel = scale > 0 ? 1 / scale : 1;
    if (font.emboldening > 0) {
        const qreal wider = std::max(font.emboldening, devicePixel);
        const QPainterPath glyphs =
            (vertical ? font.runOutline(*vertical) : font.glyphOutline(text)).translated(wider / 2, -wider / 2);
        painter_.fillPath(glyphs, color);
        painter_.strokePath(glyphs, QPen(color, wider, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    } else {
        drawGlyphs(font, text, color, vertical);
    }
    // Underline and strike-out as lines through their rows, a hair up and left of the exact
    // middle, as the canvas draws thin lines: scaled, they cover the scaled rows.
    constexpr qreal kHair = 1.0 / 64;
    for (const QRect& line : font.decorations(text)) {
        const qreal middle = line.top() + line.height() / 2.0 - kHair;
        QPainterPath rule(QPointF(line.left() - kHair, middle));
        rule.lineTo(line.left() + line.width() - kHair, middle);
        painter_.strokePath(rule, QPen(color, std::max<qreal>(line.height(), devicePixel), Qt::SolidLine, Qt::FlatCap));
    }
    painter_.setWorldTransform(world);
}

// Glyphs go to images and recordings; other devices (printers, PDF) are given the text,
// which they may keep as text. A vertical form, which no text gives, is a glyph on every
// device.
void Canvas::drawGlyphs(CanvasFont& font, const QString& text, const QColor& color, const QGlyphRun* vertical)
{
    painter_.setPen(color);
    const QPointF baseline(0, font.ascent);
    const QGlyphRun* run = vertical;
    if (!run && (glyphRecorder_ || device_->devType() == QInternal::Image))
        if (const auto& glyphs = font.glyphRun(text))
            run = &*glyphs;
    if (run) {
        if (glyphRecorder_)
            glyphRecorder_->expectGlyphRun(baseline, *run, vertical ? QString() : text, font.glyphFont);
        painter_.drawGlyphRun(baseline, *run);
    } else {
        painter_.setFont(font.glyphFont);
        painter_.drawText(baseline, text);
    }
}

int Canvas::textWidth(std::string_view cp932) const { return textWidth(sjisToUnicode(cp932)); }
int Canvas::textHeight(std::string_view) const { return fontEntry().cellHeight; }

int Canvas::textWidth(const QString& text) const { return fontEntry().width(text); }

int Canvas::textHeight(const QString&) const { return fontEntry().cellHeight; }

}  // namespace pendra
