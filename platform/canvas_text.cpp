// Canvas fonts and text: logical font records, cell heights, text output and measuring.
#include "platform/canvas.h"
#include "platform/sjis.h"

#include <QFontMetrics>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace pendra {

namespace {

// The face of a font name; the vertical variant "@face" is laid out by the caller and
// drawn here with the plain face.
QString faceOf(const std::string& cp932)
{
    QString face = sjisToUnicode(cp932);
    if (face.startsWith(QLatin1Char('@')))
        face.remove(0, 1);
    return face;
}

int cellHeightOf(QFont font, int pixelSize, QPaintDevice* device)
{
    font.setPixelSize(pixelSize);
    QFontMetrics m(font, device);
    return m.ascent() + m.descent();
}

}  // namespace

void Canvas::setFont(const FontSpec& font)
{
    LogFont lf;
    // The em height in pixels, rounded as the original platform rounds it.
    lf.height = -static_cast<int32_t>(std::lround(static_cast<double>(font.points) * ppi_ / 72.0));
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
    QFont font;
    QString face = faceOf(lf.faceName);
    if (!face.isEmpty())
        font.setFamily(face);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(static_cast<QFont::Weight>(lf.weight <= 0 ? 400 : std::clamp<int32_t>(lf.weight, 1, 1000)));
    font.setItalic(lf.italic);
    font.setUnderline(lf.underline);
    font.setStrikeOut(lf.strikeOut);

    int pixelSize = 0;
    if (lf.height < 0) {
        pixelSize = -lf.height;
    } else if (lf.height > 0) {
        CellMatch& m = cellMatch_;
        if (m.family == font.family() && m.weight == font.weight() && m.italic == lf.italic &&
            m.cellHeight == lf.height) {
            pixelSize = m.pixelSize;
        } else {
            // The cell grows with the em size: estimate from one measurement, then walk to
            // the largest size whose cell does not exceed the asked height.
            int measured = std::max(1, cellHeightOf(font, lf.height, device_));
            pixelSize = std::max(1, static_cast<int>(std::lround(double(lf.height) * lf.height / measured)));
            while (pixelSize > 1 && cellHeightOf(font, pixelSize, device_) > lf.height)
                --pixelSize;
            while (cellHeightOf(font, pixelSize + 1, device_) <= lf.height)
                ++pixelSize;
            m = {font.family(), font.weight(), lf.italic, lf.height, pixelSize};
        }
    } else {
        pixelSize = std::max(1, static_cast<int>(std::lround(12.0 * ppi_ / 72.0)));  // the default font size
    }
    font.setPixelSize(pixelSize);

    if (lf.width > 0) {
        // The average character width asked for, as a stretch of the natural width.
        int natural = QFontMetrics(font, device_).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(lf.width * 100 / natural, 1, 4000));
    }
    font_ = font;
    escapement_ = lf.escapement;
}

void Canvas::textOut(int x, int y, std::string_view cp932) { textOut(x, y, sjisToUnicode(cp932)); }

void Canvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    QFontMetrics metrics(font_, device_);
    // The text's top-left is the reference point; escapement turns it about that point.
    QTransform place;
    place.translate(x, y);
    if (escapement_ % 3600 != 0)
        place.rotate(-escapement_ / 10.0);
    QPointF baseline(0, metrics.ascent());
    if (inPath_) {
        QPainterPath glyphs;
        glyphs.addText(baseline, font_, text);
        path_.addPath(place.map(glyphs));
        return;
    }
    QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(place * world);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setFont(font_);
    painter_.setPen(toQColor(fontColor_));
    painter_.drawText(baseline, text);
    painter_.setWorldTransform(world);
}

int Canvas::textWidth(std::string_view cp932) const { return textWidth(sjisToUnicode(cp932)); }
int Canvas::textHeight(std::string_view cp932) const { return textHeight(sjisToUnicode(cp932)); }

int Canvas::textWidth(const QString& text) const { return QFontMetrics(font_, device_).horizontalAdvance(text); }

int Canvas::textHeight(const QString&) const
{
    QFontMetrics metrics(font_, device_);
    return metrics.ascent() + metrics.descent();
}

}  // namespace pendra
