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

// One placement on the sheet picture, clipped to its shape and outlined.
void drawPlacement(Canvas& c, const TPendraBox& box)
{
    const int l = box.Left, t = box.Top, r = box.Left + box.Width(), b = box.Top + box.Height();
    const QImage& bitmap = box.bitmap();
    c.setPen(clBlack, 1, PenStyle::Solid, PenMode::Copy);
    switch (box.Label().Kind) {
    case lkCD: {
        const int d = box.Label().InnerDiameterPx;
        const int hx = l + (box.Width() - d) / 2, hy = t + (box.Height() - d) / 2;
        const Region ring = Region::ellipse(l, t, r, b).combined(Region::ellipse(hx, hy, hx + d, hy + d), ClipCombine::Xor);
        c.selectClipRegion(&ring);
        c.drawImage(l, t, bitmap);
        c.selectClipRegion(nullptr);
        c.setBrushStyle(BrushStyle::Clear);
        c.ellipse(l, t, r - 1, b - 1);
        c.ellipse(hx - 1, hy - 1, hx + d, hy + d);
        break;
    }
    case lkEllipse: {
        const Region shape = Region::ellipse(l, t, r, b);
        c.selectClipRegion(&shape);
        c.stretchImage(l, t, r, b, bitmap);
        c.selectClipRegion(nullptr);
        c.setBrushStyle(BrushStyle::Clear);
        c.ellipse(l, t, r, b);
        break;
    }
    default:
        c.stretchImage(l, t, r, b, bitmap);
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(l, t, r, b);
        break;
    }
}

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
    resize(ZoomValue(sheetPicture_.width(), percent), ZoomValue(sheetPicture_.height(), percent));
    PaintSheet();
}

void TSheetBox::SetPrintableFrame(int x, int y)
{
    frameX_ = x;
    frameY_ = y;
    PaintSheet();
}

void TSheetBox::SizeSheet()
{
    const int ppi = document_.pixelsPerInch();
    const int w = mmToPixel(ppi, document_.sheet().WidthMm), h = mmToPixel(ppi, document_.sheet().HeightMm);
    sheetPicture_.reset(w, h, ppi);
    resize(ZoomValue(w, zoom_), ZoomValue(h, zoom_));
}

void TSheetBox::RebuildSheet()
{
    const int ppi = document_.pixelsPerInch();
    {
        sheetPicture_.reset(sheetPicture_.width(), sheetPicture_.height(), ppi);
        Canvas c(&sheetPicture_, ppi);
        c.setPen(clBlack, 1, PenStyle::Solid, PenMode::Copy);
        c.setBrush(clWhite, BrushStyle::Solid);
        c.rectangle(0, 0, sheetPicture_.width(), sheetPicture_.height());
        for (const auto& box : document_.layout().Placements)
            drawPlacement(c, *box);
    }
    PaintSheet();
}

void TSheetBox::Paint() { PaintSheet(); }

void TSheetBox::PaintSheet()
{
    drawOnSurface([this](Canvas& c) {
        QPainter& p = c.painter();
        const int w = width(), h = height();
        p.fillRect(0, 0, w, h, Qt::white);
        if (sheetPicture_.width() > 0 && sheetPicture_.height() > 0) {
            p.save();
            p.scale(static_cast<double>(w) / sheetPicture_.width(), static_cast<double>(h) / sheetPicture_.height());
            sheetPicture_.play(p);
            p.restore();
        }
        // The printable area's frame.
        const int mx = ZoomValue(frameX_, zoom_), my = ZoomValue(frameY_, zoom_);
        c.setPen(clBlue, 1, PenStyle::Dot, PenMode::Copy);
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(mx, my, w - mx, h - my);
    });
    // The picture drew over the mark: drawn afresh.
    mark_.reset();
    ShowMark();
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
        for (const auto& [x, y] : {std::pair{corners_.Left, corners_.Top}, {corners_.Right, corners_.Top},
                                   {corners_.Left, corners_.Bottom}, {corners_.Right, corners_.Bottom}})
            c.ellipse(x - kCornerRadius, y - kCornerRadius, x + kCornerRadius, y + kCornerRadius);
    });
}

}  // namespace pendra
