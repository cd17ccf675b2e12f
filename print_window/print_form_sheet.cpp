// The sheet and its view: paper kind, orientation and user size, the sheet picture with
// the placements drawn on it, the printable frame and the selection mark, zoom, and the
// rulers following the scroll box.
#include "controls/scaler.h"
#include "controls/user_dialogs.h"
#include "controls/zp_scroll_box.h"
#include "platform/canvas.h"
#include "print_window/mm_field.h"
#include "print_window/paper_size_dialog.h"
#include "print_window/print_form.h"
#include "printing/printer.h"
#include "print_window/sheet_box.h"
#include "render/editor_canvas_state.h"
#include "raster/raster.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <cmath>

namespace pendra {

namespace {

constexpr std::array<int, 5> kZoomSteps = {50, 75, 100, 150, 200};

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

void TPrintForm::ResetView(const QString& fileName)
{
    SelectedIndex = -1;
    SelectRow(-1);
    ShowPosition();
    PaperWay = pwVert;
    mPaperWayVert->setChecked(true);
    SetPaperKind(pkA4);
    zpScrollBox1->horizontalScrollBar()->setValue(0);
    zpScrollBox1->verticalScrollBar()->setValue(0);
    ChooseZoom(100);
    HorzScaler->setZeroPos(0);
    VertScaler->setZeroPos(0);
    SetRulerMarkers(TScaler::kOffControl, TScaler::kOffControl);
    FileName = fileName;
    SetTitle();
    SetProduct(std::nullopt);
    Modified = false;
    RebuildSheet();
}

void TPrintForm::SizeSheet()
{
    const int w = mmToPixel(PixelsPerInch, Sheet.WidthMm), h = mmToPixel(PixelsPerInch, Sheet.HeightMm);
    SheetPicture.reset(w, h, PixelsPerInch);
    Image1->resize(ZoomValue(w, ZoomPercent), ZoomValue(h, ZoomPercent));
}

void TPrintForm::SetPaperKind(TPaperKind kind)
{
    PaperKind = kind;
    mPaperSizes[kind]->setChecked(true);
    PaperSizeBox->setCurrentIndex(kind);
    Sheet = PaperSize(kind, PaperWay);
    SizeSheet();
    RebuildSheet();
}

void TPrintForm::SetPaperWay(TPaperWay way)
{
    (way == pwVert ? mPaperWayVert : mPaperWayHorz)->setChecked(true);
    if (way == PaperWay)
        return;
    PaperWay = way;
    Sheet = Turned(Sheet);
    SizeSheet();
    RebuildSheet();
}

void TPrintForm::mPaperSizeUserClick()
{
    TPaperSizeDlg dialog(dialogs_, Sheet.WidthMm, Sheet.HeightMm, this);
    // The menu marks only what is in force.
    mPaperSizes[PaperKind]->setChecked(true);
    if (dialogs_.exec(dialog) != QDialog::Accepted)
        return;
    const SheetSize size{dialog.Memo1->value(), dialog.Memo2->value()};
    if (!SheetFits(size, PixelsPerInch)) {
        ShowError(QStringLiteral("この用紙ｻｲｽﾞは大きすぎて表示できません。"));
        return;
    }
    PaperKind = pkUser;
    Sheet = size;
    PaperWay = pwVert;
    mPaperWayVert->setChecked(true);
    mPaperSizes[pkUser]->setChecked(true);
    PaperSizeBox->setCurrentIndex(pkUser);
    SizeSheet();
    RebuildSheet();
}

void TPrintForm::RebuildSheet()
{
    {
        SheetPicture.reset(SheetPicture.width(), SheetPicture.height(), PixelsPerInch);
        Canvas c(&SheetPicture, PixelsPerInch);
        c.setPen(clBlack, 1, PenStyle::Solid, PenMode::Copy);
        c.setBrush(clWhite, BrushStyle::Solid);
        c.rectangle(0, 0, SheetPicture.width(), SheetPicture.height());
        for (const auto& box : Placements)
            drawPlacement(c, *box);
    }
    PaintSheet();
}

void TPrintForm::PaintSheet()
{
    Image1->drawOnSurface([this](Canvas& c) {
        QPainter& p = c.painter();
        const int w = Image1->width(), h = Image1->height();
        p.fillRect(0, 0, w, h, Qt::white);
        if (SheetPicture.width() > 0 && SheetPicture.height() > 0) {
            p.save();
            p.scale(static_cast<double>(w) / SheetPicture.width(), static_cast<double>(h) / SheetPicture.height());
            SheetPicture.play(p);
            p.restore();
        }
    });
    DrawMarks();
}

void TPrintForm::DrawMarks()
{
    SetRulerMarkers(TScaler::kOffControl, TScaler::kOffControl);
    // The printer's offsets at its own resolution: printer pixels are not tenths of a
    // millimetre but on a 254 pixels-per-inch printer.
    const int mx = ZoomValue(mmToPixel(PixelsPerInch, OffsetMmX()), ZoomPercent);
    const int my = ZoomValue(mmToPixel(PixelsPerInch, OffsetMmY()), ZoomPercent);
    const TPendraBox* selected = Selected();
    Image1->drawOnSurface([&](Canvas& c) {
        c.setPen(clBlue, 1, PenStyle::Dot, PenMode::Copy);
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(mx, my, Image1->width() - mx, Image1->height() - my);
        if (!selected)
            return;
        const int left = ZoomValue(selected->Left, ZoomPercent), top = ZoomValue(selected->Top, ZoomPercent);
        SelectRect = {left, top, left + ZoomValue(selected->Width(), ZoomPercent),
                      top + ZoomValue(selected->Height(), ZoomPercent)};
        c.setPen(clRed, 1, PenStyle::Solid, PenMode::NotXor);
        c.rectangle(SelectRect.Left, SelectRect.Top, SelectRect.Right, SelectRect.Bottom);
        for (const auto& [x, y] : {std::pair{SelectRect.Left, SelectRect.Top}, {SelectRect.Right, SelectRect.Top},
                                   {SelectRect.Left, SelectRect.Bottom}, {SelectRect.Right, SelectRect.Bottom}})
            c.ellipse(x - 5, y - 5, x + 5, y + 5);
    });
    if (selected)
        SetRulerMarkers(SelectRect.Left, SelectRect.Top);
}

void TPrintForm::ChooseZoom(int percent)
{
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
        if (kZoomSteps[i] == percent) {
            mZooms[i]->setChecked(true);
            ZoomBox->setCurrentIndex(static_cast<int>(i));
        }
    }
    SetZoom(percent);
}

void TPrintForm::SetZoom(int percent)
{
    ZoomPercent = percent;
    HorzScaler->setZoomSize(percent);
    VertScaler->setZoomSize(percent);
    Image1->resize(ZoomValue(SheetPicture.width(), percent), ZoomValue(SheetPicture.height(), percent));
    for (const auto& box : Placements)
        box->SetZoomSize(percent);
    PaintSheet();
}

void TPrintForm::SetRulerMarkers(int x, int y)
{
    // The horizontal ruler starts at the vertical ruler's left edge.
    HorzScaler->setPosition(x == TScaler::kOffControl ? x : x + HorzScaler->offSet());
    VertScaler->setPosition(y);
}

int TPrintForm::RulerZeroPos(int position) const
{
    const int32_t sheetPixels = static_cast<int32_t>(int64_t{position} * 100 / ZoomPercent);
    return -static_cast<int>(std::trunc(PixelToMm(sheetPixels, PixelsPerInch)));
}

void TPrintForm::zpScrollBox1Scroll(Qt::Orientation orientation, int position)
{
    (orientation == Qt::Horizontal ? HorzScaler : VertScaler)->setZeroPos(RulerZeroPos(position));
}

void TPrintForm::zpScrollBox1Resize()
{
    const QSize client = zpScrollBox1->viewport()->size();
    HorzScaler->setZeroPos(Image1->width() >= client.width() ? RulerZeroPos(zpScrollBox1->horizontalScrollBar()->value()) : 0);
    VertScaler->setZeroPos(Image1->height() >= client.height() ? RulerZeroPos(zpScrollBox1->verticalScrollBar()->value()) : 0);
}

int TPrintForm::OffsetMmX() const { return OffsetMm(OffsetX, printer_->ResolutionX()); }
int TPrintForm::OffsetMmY() const { return OffsetMm(OffsetY, printer_->ResolutionY()); }

}  // namespace pendra
