#pragma once
// A font as a canvas made it, kept for later canvases of the thread: its metrics, the
// widths, outlines and glyphs of the texts drawn in it, and what a canvas draws itself
// rather than leave to the font engine: synthetic bold, underline and strike-out.
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;

namespace pendra {

class VerticalForms;

struct CanvasFont {
    CanvasFont(const QFont& asked, const QPaintDevice* device);
    ~CanvasFont();

    QFont font;  // as asked
    QFontMetrics metrics;
    int ascent;
    int cellHeight;
    // Bold asked of a face that has none: its outlines are drawn widened by this many
    // pixels at every size, grown right and up with the left and bottom edges kept, as
    // FreeType emboldens (its strength for synthetic bold, the em / 24, and at least a
    // pixel). The engine's own emboldening stops at large sizes and never reaches
    // outlines, printers or PDF. 0 for a face that has the weight asked.
    qreal emboldening = 0;
    // What the glyphs are drawn in: the font without its underline and strike-out, which
    // are drawn apart, and of normal weight where it is emboldened.
    QFont glyphFont;

    int width(const QString& text);
    // The glyphs' outline with the top-left reference point at (0, 0), as the face has it.
    const QPainterPath& glyphOutline(const QString& text);
    // The text as a path: the glyph outline, emboldened where the font is, with the
    // underline and strike-out as rectangles.
    const QPainterPath& outline(const QString& text);
    // A text of one glyph as that glyph, drawn without laying the text out again; none for
    // a missing glyph (which a fallback face supplies) or a text of more than one glyph.
    const std::optional<QGlyphRun>& glyphRun(const QString& text);
    // A character as the glyph of the face's vertical form of it, in the same way; none
    // where the face has no form of it other than the upright one.
    const std::optional<QGlyphRun>& verticalGlyphRun(const QString& character);
    // The outline of a glyph run drawn with the top-left reference point at (0, 0).
    QPainterPath runOutline(const QGlyphRun& run) const;
    // Glyph outlines as a path of `text`: emboldened where the font is, with the text's
    // underline and strike-out as rectangles.
    QPainterPath outlined(QPainterPath glyphs, const QString& text);
    // The underline and strike-out of a text, in rows below the cell's top.
    std::vector<QRect> decorations(const QString& text);

private:
    QFontMetricsF exactMetrics_;
    std::pair<int, int> underline_;  // first row, rows
    std::pair<int, int> strikeOut_;
    QHash<QString, int> widths_;
    QHash<QString, QPainterPath> glyphOutlines_;
    QHash<QString, QPainterPath> outlines_;
    const QRawFont& raw();
    std::optional<QRawFont> raw_;
    QHash<QString, std::optional<QGlyphRun>> glyphs_;
    std::unique_ptr<VerticalForms> verticalForms_;
    QHash<QString, std::optional<QGlyphRun>> verticalGlyphs_;
};

}  // namespace pendra
