#pragma once
// A drawing surface with the semantics of the Windows GDI that the label renderers,
// the metafile player and the controls were designed for, over QPainter, on any paint
// device (QImage, QPicture, QPrinter).
//
// - Integer pixel coordinates, no antialiasing. Rectangles, ellipses, round rectangles
//   and fills exclude their right and bottom edge; a line excludes its end point.
// - Pen: width in pixels, the seven styles (dashes only at width 1; a wider dashed pen
//   draws solid), modes copy, not-xor and not-copy (raster operations on image devices;
//   other devices draw in copy mode).
// - Brush: solid or clear. A filled figure is painted with the brush, then outlined.
// - Font: a face name at a size in points (pixel em height = points × ppi / 72), or a
//   logical font record whose positive height is the cell height; escapement in tenths
//   of a degree counter-clockwise about the top-left reference point. Text is drawn with
//   its top-left at the given point on a transparent background.
// - Texts are CP932 byte strings, as in the model.
// - Clip regions are in device pixels; a canvas recorded into a QPicture and replayed at
//   a scale draws its figures, texts and clips at that scale.
#include "platform/char_sets.h"
#include "platform/color.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendra {

enum class PenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class PenMode : uint8_t { Copy, NotXor, NotCopy };
// The ends and corners of a pen wider than one pixel (a geometric pen's end cap and join).
struct PenShape {
    Qt::PenCapStyle end = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 5;  // how far a mitre reaches from its corner, in pen widths

    bool operator==(const PenShape&) const = default;
};
enum class BrushStyle : uint8_t { Solid, Clear };
// How a bitmap's pixels combine with the destination (SRCCOPY, SRCAND, SRCPAINT).
enum class CopyMode : uint8_t { Copy, And, Or };
enum class FloodFillType : uint8_t { Border, Surface };
enum class ClipCombine : uint8_t { Copy, And, Xor, Or, Diff };

// A logical font record as the arc text and the metafile player hand it over.
struct LogFont {
    int32_t height = 0;  // > 0: cell height in pixels; < 0: character (em) height; 0: default
    int32_t width = 0;
    int32_t escapement = 0;  // tenths of a degree, counter-clockwise
    int32_t orientation = 0;
    int32_t weight = 0;  // 0 default, 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    CharSet charSet = CharSet::Default;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;  // CP932
};

// Font as a name and a size in points, with the style flags of a canvas font.
struct FontSpec {
    std::string name;  // CP932
    int32_t points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The pixels of the box with corners (x1, y1) and (x2, y2) in any order, without its right
// and bottom edge.
QRect normalizedBox(int x1, int y1, int x2, int y2);

// A clip region in device pixels: like a GDI clip region it is not moved by the painter's
// world transform, but a canvas recorded into a QPicture replays its clip scaled with it.
// A region made of figures also keeps their outline, to which PDF and printer devices clip:
// pixel rows of a large ellipse at a printer's resolution would be thousands of rectangles.
class Region {
public:
    Region() = default;
    explicit Region(const QRegion& r) : region_(r) {}
    static Region rectangle(int x1, int y1, int x2, int y2);
    // Only the part inside `within` is made when it is not null (a device's area: a box
    // from a file may have more rows than any device).
    static Region ellipse(int x1, int y1, int x2, int y2, const QRect& within = QRect());
    // Corner ellipse w × h, as CreateRoundRectRgn.
    static Region roundRect(int x1, int y1, int x2, int y2, int w, int h, const QRect& within = QRect());
    Region combined(const Region& other, ClipCombine op) const;
    const QRegion& qregion() const { return region_; }
    // The figures' outline, while the region is made of figures only.
    const std::optional<QPainterPath>& outline() const { return outline_; }
    bool contains(int x, int y) const { return region_.contains(QPoint(x, y)); }

private:
    Region(const QRegion& r, const QPainterPath& outline) : region_(r), outline_(outline) {}

    QRegion region_;
    std::optional<QPainterPath> outline_;
};

// A font as a canvas made it, kept for later canvases of the thread (platform/canvas_font.h).
struct CanvasFont;

// A paint device that records drawing and keeps the glyphs of texts as they are, so that
// they are drawn again without laying the text out. A painter hands glyphs to the device's
// engine without saying what they are: a canvas tells the device just before. An empty
// text marks glyphs that no text gives (vertical forms), to be drawn as glyphs on every
// device.
class GlyphRecordingDevice {
public:
    virtual void expectGlyphRun(const QPointF& position, const QGlyphRun& run, const QString& text,
                                const QFont& font) = 0;

protected:
    ~GlyphRecordingDevice() = default;
};

class Canvas {
public:
    // `ppi` is the device's pixels per inch for font sizes; 0 takes the device's logical
    // vertical resolution. The canvas begins painting on the device and ends on destruction.
    explicit Canvas(QPaintDevice* device, int ppi = 0);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int pixelsPerInch() const { return ppi_; }
    QPaintDevice* device() const { return device_; }
    // For the rare caller that needs QPainter itself (replaying a QPicture, for instance).
    QPainter& painter() { return painter_; }
    // True when the device supports raster operations (not-xor, AND/OR bitmaps).
    bool hasRasterOps() const;
    // The device's pixels (a plane larger than any sheet for a device without a size).
    QRect deviceArea() const;

    // Pen
    void setPen(Color color, int width = 1, PenStyle style = PenStyle::Solid, PenMode mode = PenMode::Copy);
    void setPenColor(Color color);
    void setPenWidth(int width);
    void setPenStyle(PenStyle style);
    void setPenMode(PenMode mode);
    void setPenShape(const PenShape& shape) { penShape_ = shape; }
    // The device pixels of one pixel of a pen's width, 1 unless told: a label's pens drawn
    // on a printer keep their size. A pen one such pixel wide stays a thin pen, dashed and
    // ending as one, only wider, and figures are outlined through the middle of their
    // outermost such pixels.
    void setPenUnit(double devicePixels) { penUnit_ = devicePixels; }
    double penUnit() const { return penUnit_; }
    const PenShape& penShape() const { return penShape_; }
    Color penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    PenStyle penStyle() const { return penStyle_; }
    PenMode penMode() const { return penMode_; }

    // Brush
    void setBrush(Color color, BrushStyle style = BrushStyle::Solid);
    void setBrushColor(Color color);
    void setBrushStyle(BrushStyle style);
    Color brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }

    // Figures
    void moveTo(int x, int y);
    void lineTo(int x, int y);  // excludes the end point; the current position moves there
    QPoint penPosition() const { return position_; }
    void line(int x1, int y1, int x2, int y2) { moveTo(x1, y1); lineTo(x2, y2); }
    // Whether a line along a row or a column now covers exactly the pixels of the rectangle
    // from its start up to its end point (a thin solid pen drawn straight onto an image),
    // so that lines side by side in one colour may be filled as one rectangle.
    bool linesArePixelRows() const;
    void polyline(const std::vector<QPoint>& points);
    void polygon(const std::vector<QPoint>& points);
    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // Counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4), on the
    // ellipse inscribed in (x1, y1)-(x2, y2).
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void fillRect(int x1, int y1, int x2, int y2);  // with the brush, no outline
    // Image devices only: fills with the brush the area around (x, y) that is bounded by
    // `color` (Border) or that has `color` (Surface).
    void floodFill(int x, int y, Color color, FloodFillType type);
    Color pixel(int x, int y) const;  // image devices only; clNone elsewhere
    void setPixel(int x, int y, Color color);

    // Fonts and text
    void setFont(const FontSpec& font);
    void setFontColor(Color color);
    Color fontColor() const { return fontColor_; }
    // Pixel height < 0: character (em) height; > 0: cell height (as a logical font).
    void setFontPixelHeight(const std::string& name, int height, bool bold, bool italic, bool underline,
                            bool strikeOut);
    void setLogFont(const LogFont& font);
    const QFont& qfont() const { return font_; }
    int escapement() const { return escapement_; }
    void textOut(int x, int y, std::string_view cp932);
    void textOut(int x, int y, const QString& text);
    // Draws one character upright in the face's vertical form of it (its OpenType vertical
    // substitution) as textOut draws text, on every device; false, drawing nothing, where
    // the face has no form of it other than the upright one.
    bool verticalFormOut(int x, int y, const QString& character);
    int textWidth(std::string_view cp932) const;
    int textHeight(std::string_view cp932) const;
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

    // Paths: between beginPath and endPath text and figures are collected, not drawn.
    void beginPath();
    void endPath();
    void strokePath();  // outlines the collected path with the pen, then forgets it
    void fillPath();
    bool inPath() const { return inPath_; }

    // Clipping (device pixels)
    void selectClipRegion(const Region* region);  // nullptr removes every clip
    void combineClipRegion(const Region& region, ClipCombine op);
    bool hasClip() const;
    Region clipRegion() const;

    // Images: unscaled at (x, y) or stretched into (x1, y1)-(x2, y2) by nearest pixel;
    // reversed corners mirror. Copy blends an image that has an alpha channel by it. AND
    // and OR are raster operations where the device has them; elsewhere white pixels of
    // an AND and black pixels of an OR are left out, and an OR right after an AND mask
    // into the same rectangle shows the picture only where the mask is black.
    void drawImage(int x, int y, const QImage& image, CopyMode mode = CopyMode::Copy);
    void stretchImage(int x1, int y1, int x2, int y2, const QImage& image, CopyMode mode = CopyMode::Copy);
    // Pixels of `transparent` colour are not drawn.
    void drawTransparentImage(int x1, int y1, int x2, int y2, const QImage& image, Color transparent);
    // Whether a PDF device keeps the images' pixels exactly (the default) or may compress
    // them as JPEG, as suits a photograph that was one.
    void setLosslessImages(bool lossless);

private:
    // How a figure is turned into geometry for a given rectangle (fill or outline).
    using Figure = void (*)(QPainterPath& path, const QRectF& rect, const void* data);
    void drawFigure(int x1, int y1, int x2, int y2, Figure figure, const void* data, bool filled);
    void drawPaths(const QPainterPath& fill, const QPainterPath& outline);
    QPen qpen() const;
    bool thinPen() const;
    QRectF outlineRect(const QRect& box) const;
    QPointF outlinePoint(QPoint p) const;
    void showText(int x, int y, const QString& text, const QGlyphRun* vertical);
    qreal outlineInset() const;
    void drawGlyphs(CanvasFont& font, const QString& text, const QColor& color, const QGlyphRun* vertical);
    QPainterPath openOutline(const std::vector<QPoint>& points) const;
    // The pixels of a line to `to` when the line is a thin solid one along a row or a column,
    // drawn in copy mode on an image without a turn or a scale; empty otherwise.
    QRect straightLinePixels(QPoint to) const;
    QPainter::CompositionMode figureComposition() const;
    QImage* image() const;
    // A point of the canvas as the pixel of the image that holds it (device pixels).
    QPoint devicePoint(const QImage& image, int x, int y) const;
    void applyClip();

    QPaintDevice* device_;
    GlyphRecordingDevice* glyphRecorder_;  // device_ when it is one
    QPainter painter_;
    int ppi_;
    Color penColor_ = clBlack;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    PenMode penMode_ = PenMode::Copy;
    PenShape penShape_;
    double penUnit_ = 1;
    Color brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Color fontColor_ = clBlack;
    QFont font_;
    int escapement_ = 0;
    QPoint position_;
    bool inPath_ = false;
    QPainterPath path_;
    // The selected clip in device pixels; none while nothing clips.
    std::optional<Region> clip_;
    // font_ with its metrics and the widths and outlines of the texts measured in it; made
    // on first use for the initial font.
    mutable std::shared_ptr<CanvasFont> fontEntry_;
    CanvasFont& fontEntry() const;
    // The last AND mask drawn on a device without raster operations, for the OR after it.
    struct AndMask {
        QRect target;
        QImage mask;
    };
    AndMask andMask_;
};

}  // namespace pendra
