#pragma once
// The drawing state of a metafile being played onto a Canvas: mapping mode, window and
// viewport, world transform, the object table, the selected pen, brush and font, text
// attributes, clip and path, with SaveDC/RestoreDC. The enhanced and Windows record
// readers decode their records and call it in logical units; it maps them to canvas
// pixels and draws with the canvas, keeping the canvas's own state and clip intact.
#include "platform/canvas.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace pendra::metafile {

struct PenObject {
    uint32_t style = 0;  // PS_* in the low four bits
    int32_t width = 0;   // logical units; 0 is one pixel
    Color color = clBlack;
};

struct BrushObject {
    uint32_t style = 0;  // BS_SOLID, BS_NULL; other kinds paint solid in their colour
    Color color = clWhite;
};

struct FontObject {
    LogFont font;  // height and width in logical units
};

// A region in logical units (Windows metafile regions).
struct RegionObject {
    QRegion region;
};

// std::monostate stands for an object that takes a slot but is not drawn with (palettes).
using GdiObject = std::variant<std::monostate, PenObject, BrushObject, FontObject, RegionObject>;

enum class ArcKind : uint8_t { Arc, Chord, Pie };

// A corner of a gradient fill: where it is (logical units) and its colour.
struct GradientVertex {
    QPointF at;
    QColor colour;
};
// Rectangles whose colour runs across or down from one corner to the other, or triangles
// whose colour runs between their corners.
enum class GradientMode : uint8_t { Horizontal, Vertical, Triangles };

// Text as a record gives it: its characters each with the logical advance to the next
// (the record's dx array), or, without advances, the whole text as one piece.
struct TextRun {
    QStringList pieces;
    std::vector<double> advances;  // empty, or one per piece

    QString text() const { return pieces.join(QString()); }
};

class Player {
public:
    // `deviceToCanvas` maps the metafile's device space to canvas pixels; `pixelsPerMm`
    // is the reference device's resolution for the metric mapping modes.
    Player(Canvas& canvas, const QTransform& deviceToCanvas, QPointF pixelsPerMm);
    // Windows metafiles play in the compatible graphics mode, where arcs run
    // counter-clockwise on the device whatever the mapping; enhanced ones in the advanced
    // mode, where they run counter-clockwise in logical space.
    void setArcsInDeviceSpace(bool on) { arcsInDeviceSpace_ = on; }
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Mapping
    void setMapMode(uint32_t mode);
    void setWindowOrg(QPointF p);
    void setWindowExt(QPointF e);
    void setViewportOrg(QPointF p);
    void setViewportExt(QPointF e);
    void offsetWindowOrg(QPointF d);
    void offsetViewportOrg(QPointF d);
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void setWorldTransform(const QTransform& t);
    void modifyWorldTransform(const QTransform& t, uint32_t mode);
    void saveDC();
    void restoreDC(int32_t which);

    // Objects. Windows metafiles take the lowest free slot.
    void createObject(uint32_t index, GdiObject object);
    uint32_t createObjectInFreeSlot(GdiObject object);
    void selectObject(uint32_t index);
    void deleteObject(uint32_t index);

    // Attributes
    void setTextColor(Color c) { state_.textColor = c; }
    void setBkColor(Color c) { state_.bkColor = c; }
    void setBkMode(uint32_t mode) { state_.bkMode = mode; }
    void setTextAlign(uint32_t align) { state_.textAlign = align; }
    void setPolyFillMode(uint32_t mode) { state_.polyFillMode = mode; }
    void setRop2(uint32_t rop) { state_.rop2 = rop; }
    void setMiterLimit(uint32_t limit) { state_.miterLimit = std::clamp<uint32_t>(limit, 1, 1000); }

    // Figures, in logical units
    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const std::vector<QPointF>& points, bool fromCurrentPosition);
    void polyBezier(const std::vector<QPointF>& points, bool fromCurrentPosition);
    void polygon(const std::vector<QPointF>& points);
    void polyPolygon(const std::vector<std::vector<QPointF>>& polygons);
    void polyPolyline(const std::vector<std::vector<QPointF>>& lines);
    void rectangle(const QRectF& r);
    void roundRect(const QRectF& r, QPointF corner);
    void ellipse(const QRectF& r);
    void arc(ArcKind kind, const QRectF& r, QPointF start, QPointF end);
    // A line from the current position to the arc's start, the arc, and the current
    // position at its end: ARCTO, and ANGLEARC on a circle (degrees, counter-clockwise).
    void arcTo(const QRectF& r, QPointF start, QPointF end);
    void angleArc(QPointF centre, double radius, double startAngle, double sweep);
    // Points each with its kind (PT_MOVETO, PT_LINETO, PT_BEZIERTO, with PT_CLOSEFIGURE).
    void polyDraw(const std::vector<QPointF>& points, const std::vector<uint8_t>& kinds);
    void setArcDirection(uint32_t direction) { state_.clockwise = direction == 2; }
    void setPixel(QPointF p, Color c);
    // `options` are ETO_* flags; `rect` is the opaque or clip rectangle when given.
    void textOut(QPointF reference, const TextRun& run, uint32_t options, const std::optional<QRectF>& rect);
    // The `source` rectangle of a bitmap (its pixels, top row first) stretched into a
    // logical rectangle; negative extents mirror. A source that reaches past the bitmap
    // draws its part on the bitmap into the matching part of the destination.
    void stretchImage(const QRectF& dest, const QImage& image, const QRectF& source, uint32_t rop);
    // BLACKNESS, WHITENESS and the pattern (brush) operations without a source.
    void patBlt(const QRectF& dest, uint32_t rop);

    // Regions in logical units: filled with a brush by its object index or the selected
    // one, framed inside with a brush, or inverted.
    void fillRegion(const QRegion& logical, uint32_t brushIndex);
    void paintRegion(const QRegion& logical);
    void frameRegion(const QRegion& logical, uint32_t brushIndex, QPointF size);
    void invertRegion(const QRegion& logical);
    // Pieces name their vertices: two corners of a rectangle, or three of a triangle.
    void gradientFill(const std::vector<GradientVertex>& vertices, const std::vector<std::array<uint32_t, 3>>& pieces,
                      GradientMode mode);

    // Clipping
    void intersectClipRect(const QRectF& r);
    void excludeClipRect(const QRectF& r);
    // Rectangles in device units (enhanced metafile regions); nullptr with RGN_COPY resets.
    void selectDeviceClip(const QRegion* region, uint32_t mode);
    // A region object (Windows metafiles); a missing one resets.
    void selectClipObject(uint32_t index);
    void offsetClip(QPointF d);

    // Paths
    void beginPath();
    void endPath() { state_.inPath = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(uint32_t mode);

    CharSet fontCharSet() const { return state_.font.font.charSet; }
    // A region object of the table (Windows metafiles).
    std::optional<QRegion> regionAt(uint32_t index) const;
    Color textColor() const { return state_.textColor; }
    Color bkColor() const { return state_.bkColor; }
    // The transform from logical units to canvas pixels.
    QTransform transform() const;

private:
    struct State {
        uint32_t mapMode = 1;
        QPointF windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
        QTransform world;
        PenObject pen;
        BrushObject brush;
        FontObject font;
        Color textColor = clBlack;
        Color bkColor = clWhite;
        uint32_t bkMode = 2;  // OPAQUE
        uint32_t textAlign = 0;
        uint32_t polyFillMode = 1;  // ALTERNATE
        uint32_t rop2 = 13;         // R2_COPYPEN
        uint32_t miterLimit = 10;   // mitre length to pen width
        bool clockwise = false;     // arcs of enhanced metafiles
        QPointF position;
        std::optional<QRegion> clip;  // the metafile's own clip, canvas pixels
        bool inPath = false;
    };

    bool axisAligned() const;
    QRect deviceBox(const QRectF& r) const;
    QPoint device(QPointF p) const;
    std::vector<QPoint> device(const std::vector<QPointF>& points) const;
    void usePen();
    void useBrush();
    std::optional<Color> drawnColor(Color color) const;
    std::optional<BrushObject> brushAt(uint32_t index) const;
    QRegion deviceRegion(const QRegion& logical) const;
    void fillDeviceRegion(const QRegion& region, const BrushObject& brush);
    void drawClosedPath(const QPainterPath& devicePath);
    void drawOpenPath(const QPainterPath& devicePath);
    void fillDevicePath(const QPainterPath& devicePath);
    void combineClip(const QRegion& region, uint32_t mode);
    void applyClip();
    QRegion pathRegion() const;
    void addFigure(const QPainterPath& logical);
    QPainterPath arcFigure(ArcKind kind, const QRectF& r, QPointF start, QPointF end) const;
    // An open figure from the current position, which then moves to its end.
    void drawFromPosition(const QPainterPath& logical);
    // A figure given by its box: collected into the open path, drawn as a path when the
    // mapping turns or shears, else by `draw` with the canvas's own figure on the device box.
    void boxFigure(const QPainterPath& logical, const QRectF& r, const std::function<void(const QRect&)>& draw);

    Canvas& canvas_;
    QTransform deviceToCanvas_;
    QPointF pixelsPerMm_;
    State state_;
    std::vector<State> saved_;
    std::map<uint32_t, GdiObject> objects_;
    QPainterPath path_;  // canvas pixels
    bool arcsInDeviceSpace_ = false;
    // What the canvas had before playing, restored afterwards.
    std::optional<QRegion> baseClip_;
    Color penColor_, brushColor_, fontColor_;
    int penWidth_;
    PenStyle penStyle_;
    PenMode penMode_;
    PenShape penShape_;
    BrushStyle brushStyle_;
};

}  // namespace pendra::metafile
