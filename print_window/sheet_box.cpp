/*
 * Draws the print sheet on the control's surface and keeps a selection mark over it by inverting
 * pixels. Signals of the document drive it: a new paper resizes the box, a changed layout redraws
 * the region that the sheet picture reports, and a new selection moves the mark. `mark_` and
 * `corners_` record what is inverted on the surface now, so before the sheet is drawn again the
 * mark is either toggled off or, when the whole box is painted over, simply forgotten.
 */
#include "print_window/sheet_box.h"

#include "platform/canvas.h"
#include "printing/layout_document.h"
#include "raster/raster.h"
#include "render/editor_canvas_state.h"

#include <QPainter>

namespace pendra {

namespace {

// The selection mark's circles at its corners.
constexpr int kCornerRadius = 5;

// The mark's rectangle by inversion, so that drawing it twice takes it away.
void invertRect(Canvas& c, const SelectionRect& r)
{
    c.setPen(clRed, 1, PenStyle::Solid, PenMode::NotXor);
    c.setBrushStyle(BrushStyle::Clear);
    c.rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

int32_t mmToPixel(int ppi, int32_t mm) { return MmToPixel(ppi, static_cast<float>(mm)); }

}  // namespace

TSheetBox::TSheetBox(const LayoutDocument& document, QWidget* parent) : GraphicControl(clWhite, parent), document_(document)
{
    setMouseTracking(true);
    connect(&document, &LayoutDocument::paperChanged, this, &TSheetBox::SizeSheet);
    connect(&document, &LayoutDocument::changed, this, &TSheetBox::RebuildSheet);
    connect(&document, &LayoutDocument::selectionChanged, this, &TSheetBox::ShowMark);
    SizeSheet();
    RebuildSheet();
}

void TSheetBox::SetZoom(int percent)
{
    zoom_ = percent;
    SizeSheet();
    Paint();
}

void TSheetBox::SetPrintableFrame(int x, int y)
{
    frameX_ = x;
    frameY_ = y;
    Paint();
}

void TSheetBox::SizeSheet()
{
    const int ppi = document_.pixelsPerInch();
    const SheetSize sheet = document_.sheet();
    resize(ZoomValue(mmToPixel(ppi, sheet.WidthMm), zoom_), ZoomValue(mmToPixel(ppi, sheet.HeightMm), zoom_));
}

void TSheetBox::RebuildSheet()
{
    const QRegion changed = sheetPicture_.Update(document_.layout(), document_.pixelsPerInch());
    if (!surfaceFits()) {
        Paint();
        return;
    }
    if (changed.isEmpty())
        return;
    // The mark is taken off first, so that the part drawn again and the rest agree.
    ToggleMark();
    // It is off the surface now; left set, it would be toggled by ShowMark and so drawn again at
    // its old place.
    mark_.reset();
    PaintSheet(sheetPicture_.BoxArea(changed, size()));
    ShowMark();
}

void TSheetBox::Paint()
{
    // The whole box is painted over, mark included, so the old one is only forgotten; toggling it
    // afterwards would draw it.
    mark_.reset();
    PaintSheet();
    ShowMark();
}

void TSheetBox::PaintSheet(const QRegion& area)
{
    drawOnSurface([&](Canvas& c) {
        sheetPicture_.Paint(c.painter(), size(), area);
        // The printable area's frame.
        if (!area.isEmpty())
            c.painter().setClipRegion(area);
        const int mx = ZoomValue(frameX_, zoom_), my = ZoomValue(frameY_, zoom_);
        c.setPen(clBlue, 1, PenStyle::Dot, PenMode::Copy);
        c.setBrushStyle(BrushStyle::Clear);
        // The inset counts from both sides: with mx 10 and my 20, a box of 500 by 700 gets a frame
        // from (10, 20) to (490, 680).
        c.rectangle(mx, my, width() - mx, height() - my);
    });
}

void TSheetBox::ShowMark()
{
    ToggleMark();
    mark_.reset();
    if (const TPendraBox* selected = document_.selected()) {
        const int left = ZoomValue(selected->Left, zoom_), top = ZoomValue(selected->Top, zoom_);
        mark_ = SelectionRect{left, top, left + ZoomValue(selected->Width(), zoom_),
                              top + ZoomValue(selected->Height(), zoom_)};
        corners_ = *mark_;
        ToggleMark();
    }
    emit MarkMoved();
}

// The rectangle is inverted at its old place, shifted and inverted at the new one. `corners_` is
// left alone, so a later ToggleMark still finds the circles where they were drawn.
void TSheetBox::MoveMarkBy(int dx, int dy)
{
    if (!mark_)
        return;
    drawOnSurface([&](Canvas& c) {
        invertRect(c, *mark_);
        mark_ = SelectionRect{mark_->Left + dx, mark_->Top + dy, mark_->Right + dx, mark_->Bottom + dy};
        invertRect(c, *mark_);
    });
    emit MarkMoved();
}

void TSheetBox::ToggleMark()
{
    if (!mark_)
        return;
    drawOnSurface([&](Canvas& c) {
        invertRect(c, *mark_);
        // The circles rely on the inverting pen and clear brush that invertRect has just set.
        for (const auto& [x, y] : {std::pair{corners_.Left, corners_.Top}, {corners_.Right, corners_.Top},
                                   {corners_.Left, corners_.Bottom}, {corners_.Right, corners_.Bottom}})
            c.ellipse(x - kCornerRadius, y - kCornerRadius, x + kCornerRadius, y + kCornerRadius);
    });
}

}  // namespace pendra
