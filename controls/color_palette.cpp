#include "controls/color_palette.h"

#include "platform/canvas.h"

#include <QColorDialog>
#include <QFile>
#include <QMouseEvent>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pendra {

namespace {

// The cell outline of a polygon style in a w × h cell picture; (mx, my) is its middle.
std::vector<QPoint> outline(TPalStyle style, int w, int h, int mx, int my)
{
    switch (style) {
    case psDiamond: return {{mx, 0}, {0, my}, {mx, h}, {w, my}};
    case psTriangleT: return {{mx, 0}, {0, h}, {w, h}};
    case psTriangleB: return {{0, 0}, {mx, h}, {w, 0}};
    case psTriangleL: return {{w, 0}, {w, h}, {0, my}};
    case psTriangleR: return {{0, 0}, {0, h}, {w, my}};
    default: return {{0, 0}, {w, 0}, {w, h}, {0, h}};
    }
}

void drawClosed(Canvas& c, const std::vector<QPoint>& points)
{
    c.moveTo(points.front().x(), points.front().y());
    for (std::size_t i = 1; i <= points.size(); ++i)
        c.lineTo(points[i % points.size()].x(), points[i % points.size()].y());
}

// A sunken bevel two pixels wide along a convex outline: grey on the edges that face up
// or to the left, white on those that face down or to the right.
void drawBevel(Canvas& c, const std::vector<QPoint>& points)
{
    QPoint sum;
    for (const QPoint& p : points)
        sum += p;
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        QPoint a = points[i];
        QPoint b = points[(i + 1) % n];
        QPoint d = b - a;
        QPoint normal(d.y(), -d.x());
        // Outward: away from the middle of the outline (compared at n times the scale).
        QPoint towardEdge = (a + b) * n - sum * 2;
        if (QPoint::dotProduct(normal, towardEdge) < 0)
            normal = -normal;
        bool facesUpOrLeft = normal.y() < 0 || (normal.y() == 0 && normal.x() < 0);
        // The second pixel of the bevel lies one step inward along the edge's main normal.
        QPoint inward = std::abs(normal.x()) > std::abs(normal.y()) ? QPoint(normal.x() > 0 ? -1 : 1, 0)
                                                                    : QPoint(0, normal.y() > 0 ? -1 : 1);
        c.setPen(facesUpOrLeft ? clGray : clWhite);
        for (QPoint shift : {QPoint(), inward}) {
            c.line(a.x() + shift.x(), a.y() + shift.y(), b.x() + shift.x(), b.y() + shift.y());
            c.setPixel(b.x() + shift.x(), b.y() + shift.y(), c.penColor());
        }
    }
}

}  // namespace

TColorPalette::TColorPalette(QWidget* parent)
    : GraphicControl(clBtnFace, parent), cells_(DefaultPaletteColors.begin(), DefaultPaletteColors.end())
{
    resize(208, 108);
}

namespace {

// Each cell needs at least a pixel of the largest control; more could never be pressed.
constexpr int kMaxGrid = 32767;
// The smallest cell that shows its colour: one pixel inside the gap around it.
constexpr int64_t kLeastCell = 3;

// A size from a palette file in one direction, with `cells` cells across it. One too small
// to show them (a damaged file's 0) would hide the palette for good, since exit writes the
// size back: the size the control has is kept instead, held to the least that shows them.
int heldSize(int32_t wanted, int current, int cells)
{
    const int least = static_cast<int>(std::min<int64_t>(cells * kLeastCell, kMaxGrid));
    return wanted >= least ? wanted : std::max(current, least);
}

}  // namespace

void TColorPalette::setCol(int col)
{
    if (col == col_ || col <= 0 || col > kMaxGrid)
        return;
    col_ = col;
    ResizeCells();
}

void TColorPalette::setRow(int row)
{
    if (row == row_ || row <= 0 || row > kMaxGrid)
        return;
    row_ = row;
    ResizeCells();
}

void TColorPalette::setCtl3D(bool ctl3D)
{
    if (ctl3D == ctl3D_)
        return;
    ctl3D_ = ctl3D;
    Invalidate();
}

void TColorPalette::setStyle(int style)
{
    if (style == style_ || style < 0 || style >= kPalStyleCount)
        return;
    style_ = static_cast<TPalStyle>(style);
    Invalidate();
}

void TColorPalette::ResizeCells()
{
    const std::size_t a = static_cast<std::size_t>(col_) * static_cast<std::size_t>(row_);
    if (cells_.size() > a)
        cells_.resize(a);
    // Cells that come back take their default colour, except that the last default (index
    // 31) is not used here: index 31 and beyond start white.
    for (std::size_t i = cells_.size(); i < a; ++i)
        cells_.push_back(i < 31 ? DefaultPaletteColors[i] : clWhite);
    count_ = static_cast<int>(a);
    Invalidate();
}

std::optional<int> TColorPalette::cellAt(QPoint point) const
{
    const int cw = width() / col_;
    const int ch = height() / row_;
    if (cw <= 0 || ch <= 0 || point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const int column = point.x() / cw;
    const int r = point.y() / ch;
    if (column >= col_ || r >= row_)
        return std::nullopt;
    return r * col_ + column;
}

void TColorPalette::Paint() { DrawCells(); }

void TColorPalette::DrawCells()
{
    const int cw = width() / col_;
    const int ch = height() / row_;
    const int w = cw - 2;
    const int h = ch - 2;
    drawOnSurface([&](Canvas& c) {
        c.setBrush(color());
        c.fillRect(0, 0, width(), height());
        if (w <= 0 || h <= 0)
            return;
        for (int i = 0; i < count_; ++i)
            c.drawImage(cw * (i % col_) + 1, ch * (i / col_) + 1, cellPicture(cells_[i], w, h));
    });
}

QImage TColorPalette::cellPicture(Color cell, int w, int h) const
{
    QImage picture(w, h, QImage::Format_RGB32);
    Canvas c(&picture, logicalDpiY());
    c.setBrush(color());
    c.fillRect(0, 0, w, h);
    const int mx = w / 2;
    const int my = h / 2;
    c.setPen(cell);
    c.setBrush(cell);
    if (!ctl3D_) {
        if (style_ == psRect)
            c.fillRect(0, 0, w, h);
        else if (style_ == psEllipse)
            c.ellipse(0, 0, w + 1, h + 1);
        else {
            drawClosed(c, outline(style_, w, h, mx, my));
            c.floodFill(mx, my, cell, FloodFillType::Border);
        }
        return picture;
    }
    if (style_ == psEllipse) {
        c.setPen(clGray);
        c.setBrush(clGray);
        c.ellipse(0, 0, w, h);
        c.setPen(clWhite);
        c.setBrush(clWhite);
        c.pie(0, 0, w, h, 0, h, w, 0);  // the lower right half
        c.setPen(cell);
        c.setBrush(cell);
        c.ellipse(2, 2, w - 2, h - 2);
        return picture;
    }
    // The bevel lies on the picture's last row and column, so that all of it shows.
    drawBevel(c, outline(style_, w - 1, h - 1, mx, my));
    c.setBrush(cell);
    if (style_ == psRect)
        c.fillRect(2, 2, w - 2, h - 2);
    else
        c.floodFill(mx, my, c.pixel(mx, my), FloodFillType::Surface);
    return picture;
}

void TColorPalette::mousePressEvent(QMouseEvent* event)
{
    // A press in the strip right of or below the grid selects nothing.
    std::optional<int> cell = cellAt(event->position().toPoint());
    if (!cell)
        return;
    selectedCell_ = *cell;
    selectedColor_ = cells_[*cell];
    GraphicControl::mousePressEvent(event);
}

void TColorPalette::mouseDoubleClickEvent(QMouseEvent* event)
{
    GraphicControl::mouseDoubleClickEvent(event);
    if (std::optional<int> cell = cellAt(event->position().toPoint())) {
        selectedCell_ = *cell;
        QColorDialog dialog(toQColor(cells_[*cell]), this);
        if (dialog.exec() == QDialog::Accepted)
            cells_[*cell] = fromQColor(dialog.selectedColor());
    }
    DrawCells();
}

void TColorPalette::LoadPalette(const QString& fileName)
{
    if (!QFile::exists(fileName))
        return;
    PaletteFile p = loadPaletteFile(fileName);
    cells_ = std::move(p.cells);
    count_ = static_cast<int>(cells_.size());
    col_ = p.col;
    row_ = p.row;
    ctl3D_ = p.ctl3D;
    style_ = p.style;
    resize(heldSize(p.width, width(), col_), heldSize(p.height, height(), row_));
    updateGeometry();
    DrawCells();
}

void TColorPalette::SavePalette(const QString& fileName) const
{
    savePaletteFile(fileName, PaletteFile{cells_, col_, row_, ctl3D_, style_, width(), height()});
}

}  // namespace pendra
