#pragma once
// A grid of colour cells. Pressing a cell selects its colour and raises OnMouseDown;
// double-clicking a cell lets the user change its colour in the colour dialog. Cells are
// rectangles, ellipses, diamonds or triangles, flat or sunken. The whole palette can be
// written to and read from a palette file.
#include "controls/graphic_control.h"
#include "document/palette_file.h"

#include <optional>
#include <vector>

namespace pendra {

class TColorPalette : public GraphicControl {
    Q_OBJECT
    Q_PROPERTY(int Count READ count)
    Q_PROPERTY(int Col READ col WRITE setCol)
    Q_PROPERTY(int Row READ row WRITE setRow)
    Q_PROPERTY(bool Ctl3D READ ctl3D WRITE setCtl3D)
    Q_PROPERTY(int Style READ style WRITE setStyle)
public:
    explicit TColorPalette(QWidget* parent = nullptr);

    int count() const { return count_; }
    int col() const { return col_; }
    int row() const { return row_; }
    bool ctl3D() const { return ctl3D_; }
    int style() const { return style_; }
    const std::vector<Color>& cells() const { return cells_; }
    int selectedCell() const { return selectedCell_; }
    Color selectedColor() const { return selectedColor_; }

    void setCol(int col);  // values below 1 (or above 32767) are ignored
    void setRow(int row);
    void setCtl3D(bool ctl3D);
    void setStyle(int style);  // a TPalStyle; other values are ignored

    // The cell under a control point; none in the strip right of or below the grid.
    std::optional<int> cellAt(QPoint point) const;

    // Reads a palette file; nothing happens when it does not exist. A bad file raises
    // PendraError and leaves the palette as it was.
    void LoadPalette(const QString& fileName);
    // Writes the palette file, replacing the old one only when the write succeeded.
    void SavePalette(const QString& fileName) const;

    void ResizeCells();
    void DrawCells();

    // The size last given (at creation, by resize or by a palette file), so that a layout
    // holding the palette with a fixed size policy keeps it.
    QSize sizeHint() const override { return size(); }

protected:
    void Paint() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage cellPicture(Color cell, int w, int h) const;

    std::vector<Color> cells_;
    int count_ = 32;
    int col_ = 8;
    int row_ = 4;
    bool ctl3D_ = true;
    TPalStyle style_ = psRect;
    int selectedCell_ = 0;
    Color selectedColor_ = clBlack;
};

}  // namespace pendra
