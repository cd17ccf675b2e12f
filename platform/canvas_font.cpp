#include "platform/canvas_font.h"

#include "platform/vertical_forms.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace pendra {

namespace {

// The weight class of the face the font resolves to, from its OS/2 table; 0 without one.
int faceWeight(const QFont& font)
{
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    return os2.size() >= 6 ? (static_cast<uchar>(os2[4]) << 8) | static_cast<uchar>(os2[5]) : 0;
}

// The rows [top, top + count) that the engine's own layout fills for a line of `width`
// pixels whose middle lies `middle` below the baseline: at least one.
std::pair<int, int> lineRows(int ascent, qreal middle, qreal width)
{
    const int top = static_cast<int>(std::floor(middle - width / 2 + 0.5));
    const int bottom = static_cast<int>(std::floor(middle + width / 2 + 0.5));
    return {ascent + top, std::max(1, bottom - top)};
}

}  // namespace

CanvasFont::CanvasFont(const QFont& asked, const QPaintDevice* device)
    : font(asked), metrics(asked, device), ascent(metrics.ascent()), cellHeight(metrics.ascent() + metrics.descent()),
      glyphFont(asked), exactMetrics_(asked, device)
{
    glyphFont.setUnderline(false);
    glyphFont.setStrikeOut(false);
    // As the engine decides to synthesise bold, which it then does only for small glyph images.
    const int weight = asked.weight() >= QFont::Bold ? faceWeight(asked) : 0;
    if (weight > 0 && weight < QFont::Bold) {
        emboldening = std::max(1.0, asked.pixelSize() / 24.0);
        glyphFont.setWeight(QFont::Normal);
    }
    // Where the engine's own layout draws them: the underline half a pixel below the row
    // its offset rounds up to, but within the descent; the strike-out a third of the
    // ascent above the baseline.
    const qreal offset = exactMetrics_.underlinePos();
    qreal underline = std::ceil(offset) + 0.5;
    if (offset <= exactMetrics_.descent())
        underline = std::min(underline, exactMetrics_.descent() - 0.5);
    underline_ = lineRows(ascent, underline, exactMetrics_.lineWidth());
    strikeOut_ = lineRows(ascent, -exactMetrics_.ascent() / 3, exactMetrics_.lineWidth());
}

CanvasFont::~CanvasFont() = default;

int CanvasFont::width(const QString& text)
{
    auto found = widths_.find(text);
    if (found == widths_.end())
        found = widths_.insert(text, metrics.horizontalAdvance(text));
    return *found;
}

const QPainterPath& CanvasFont::glyphOutline(const QString& text)
{
    auto found = glyphOutlines_.find(text);
    if (found == glyphOutlines_.end()) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(0, ascent), glyphFont, text);
        found = glyphOutlines_.insert(text, glyphs);
    }
    return *found;
}

const QPainterPath& CanvasFont::outline(const QString& text)
{
    auto found = outlines_.find(text);
    if (found == outlines_.end())
        found = outlines_.insert(text, outlined(glyphOutline(text), text));
    return *found;
}

QPainterPath CanvasFont::outlined(QPainterPath path, const QString& text)
{
    if (emboldening > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(emboldening);
        stroker.setJoinStyle(Qt::MiterJoin);
        path = path.united(stroker.createStroke(path)).translated(emboldening / 2, -emboldening / 2);
    }
    for (const QRect& line : decorations(text))
        path.addRect(line);
    return path;
}

const QRawFont& CanvasFont::raw()
{
    if (!raw_)
        raw_ = QRawFont::fromFont(glyphFont);
    return *raw_;
}

namespace {

QGlyphRun runOf(const QRawFont& raw, quint32 glyph)
{
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    return run;
}

}  // namespace

const std::optional<QGlyphRun>& CanvasFont::glyphRun(const QString& text)
{
    auto found = glyphs_.find(text);
    if (found != glyphs_.end())
        return *found;
    std::optional<QGlyphRun> run;
    const QList<quint32> indexes = raw().isValid() ? raw().glyphIndexesForString(text) : QList<quint32>();
    if (indexes.size() == 1 && indexes[0] != 0)
        run = runOf(raw(), indexes[0]);
    return *glyphs_.insert(text, run);
}

const std::optional<QGlyphRun>& CanvasFont::verticalGlyphRun(const QString& character)
{
    auto found = verticalGlyphs_.find(character);
    if (found != verticalGlyphs_.end())
        return *found;
    if (!verticalForms_)
        verticalForms_ = std::make_unique<VerticalForms>(raw());
    std::optional<QGlyphRun> run;
    const QList<uint> characters = character.toUcs4();
    if (characters.size() == 1)
        if (const uint32_t glyph = verticalForms_->glyph(characters[0]))
            run = runOf(raw(), glyph);
    return *verticalGlyphs_.insert(character, run);
}

QPainterPath CanvasFont::runOutline(const QGlyphRun& run) const
{
    QPainterPath path = run.rawFont().pathForGlyph(run.glyphIndexes().value(0));
    path.translate(0, ascent);
    return path;
}

std::vector<QRect> CanvasFont::decorations(const QString& text)
{
    std::vector<QRect> lines;
    // As wide as the text's advance, so that the lines of characters drawn one after the
    // other join.
    const int width = this->width(text);
    if (font.underline())
        lines.emplace_back(0, underline_.first, width, underline_.second);
    if (font.strikeOut())
        lines.emplace_back(0, strikeOut_.first, width, strikeOut_.second);
    return lines;
}

}  // namespace pendra
