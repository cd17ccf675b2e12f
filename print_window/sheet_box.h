#pragma once
// The print sheet's paint box `Image1`, a view of the layout: the sheet picture (the sheet
// with every placement drawn on it, clipped to its label's shape and outlined) at the zoom
// and the screen's resolution, the printable area's dotted frame, and the selection mark
// drawn by inversion. It follows the document: a change of the layout draws again the part
// of the sheet it changed, from the placements' kept recordings; a new selection moves the
// mark.
#include "controls/graphic_control.h"
#include "printing/sheet_picture.h"

#include <optional>

namespace pendra {

class LayoutDocument;

// A rectangle in pixels of the zoomed sheet, edges included.
struct SelectionRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    bool operator==(const SelectionRect&) const = default;
};

class TSheetBox : public GraphicControl {
    Q_OBJECT
public:
    explicit TSheetBox(const LayoutDocument& document, QWidget* parent = nullptr);

    // The zoom in percent; the box is the sheet's pixels at the zoom.
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    // The printable area's frame lies this many sheet pixels (at 100 %) inside the edges.
    void SetPrintableFrame(int x, int y);

    // Brings the sheet picture in line with the layout and draws again where it changed,
    // then the mark (RebuildSheet).
    void RebuildSheet();
    // The selection mark's rectangle where it is drawn now; none without a selection.
    const std::optional<SelectionRect>& Mark() const { return mark_; }
    // Moves the mark's rectangle by inversion; its corner circles stay where they are.
    void MoveMarkBy(int dx, int dy);
    // The mark taken off and drawn again at the selection.
    void ShowMark();

signals:
    // The mark was drawn elsewhere, or taken away.
    void MarkMoved();

protected:
    // PaintSheet: the whole box, the mark drawn afresh.
    void Paint() override;

private:
    // The box sized to the sheet and the zoom.
    void SizeSheet();
    // The sheet picture and the frame over `area` of the box (all of it when empty).
    void PaintSheet(const QRegion& area = {});
    // Draws the mark by inversion where Mark() and its corners say: once draws it, twice
    // takes it away.
    void ToggleMark();

    const LayoutDocument& document_;
    int zoom_ = 100;
    int frameX_ = 0;
    int frameY_ = 0;
    SheetPicture sheetPicture_;  // the sheet at 100 %
    std::optional<SelectionRect> mark_;
    SelectionRect corners_;  // where the mark's corner circles are drawn
};

}  // namespace pendra
