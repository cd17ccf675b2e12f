// The sheet and its view: paper kind, orientation and user size, zoom, and the rulers
// following the selection mark and the scroll box.
#include "controls/scaler.h"
#include "controls/user_dialogs.h"
#include "controls/zp_scroll_box.h"
#include "print_window/mm_field.h"
#include "print_window/paper_size_dialog.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"
#include "printing/printer.h"
#include "raster/raster.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <cmath>

namespace pendra {

// Brings the view back to the sheet's top left corner at 100 percent. The rulers' zeros are set
// outright, because a scroll bar already at 0 emits no valueChanged to do it.
void TPrintForm::ResetView()
{
    zpScrollBox1->horizontalScrollBar()->setValue(0);
    zpScrollBox1->verticalScrollBar()->setValue(0);
    ChooseZoom(100);
    HorzScaler->setZeroPos(0);
    VertScaler->setZeroPos(0);
    ShowRulerMarkers();
}

// Keeps the present orientation and takes the size that belongs to kind and orientation together.
// The paper box sends pkUser to mPaperSizeUserClick instead.
void TPrintForm::SetPaperKind(TPaperKind kind)
{
    document_.setPaper(kind, document_.paperWay(), PaperSize(kind, document_.paperWay()));
    ShowPaper();
}

void TPrintForm::SetPaperWay(TPaperWay way)
{
    // The present sheet is turned rather than looked up, so a user size turns too. Without the
    // test, choosing the way already in force would turn the sheet again.
    if (way != document_.paperWay())
        document_.setPaper(document_.paperKind(), way, Turned(document_.sheet()));
    ShowPaper();
}

void TPrintForm::mPaperSizeUserClick()
{
    const SheetSize sheet = document_.sheet();
    TPaperSizeDlg dialog(dialogs_, sheet.WidthMm, sheet.HeightMm, this);
    // The menu marks only what is in force; the paper box keeps the user's choice.
    Action(PaperEntry(document_.paperKind()))->setChecked(true);
    if (dialogs_.exec(dialog) != QDialog::Accepted)
        return;
    const SheetSize size{dialog.Memo1->value(), dialog.Memo2->value()};
    // A refused size leaves the document and its paper as they were.
    if (!SheetFits(size, PixelsPerInch)) {
        ShowError(QStringLiteral("この用紙ｻｲｽﾞは大きすぎて表示できません。"));
        return;
    }
    // A user size counts as upright whatever its proportions, since its width and height are given
    // directly.
    document_.setPaper(pkUser, pwVert, size);
    ShowPaper();
}

// Marks the zoom in the menu and the box, then applies it. A percentage outside kZoomSteps would
// still be applied, with the earlier marks left standing.
void TPrintForm::ChooseZoom(int percent)
{
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
        if (kZoomSteps[i] == percent) {
            Action(ZoomEntry(i))->setChecked(true);
            ZoomBox->setCurrentIndex(static_cast<int>(i));
        }
    }
    SetZoom(percent);
}

void TPrintForm::SetZoom(int percent)
{
    // Stored first, since a scroll bar moved by the steps below makes RulerZeroPos divide by it.
    // It must never be 0.
    zoomPercent_ = percent;
    HorzScaler->setZoomSize(percent);
    VertScaler->setZoomSize(percent);
    document_.setZoom(percent);
    Image1->SetZoom(percent);
}

void TPrintForm::ShowRulerMarkers()
{
    if (const auto& mark = Image1->Mark())
        SetRulerMarkers(mark->Left, mark->Top);
    else
        SetRulerMarkers(TScaler::kOffControl, TScaler::kOffControl);
}

// The value kOffControl passes through unchanged; with the offset added it would no longer be
// recognisable as "no marker".
void TPrintForm::SetRulerMarkers(int x, int y)
{
    // The horizontal ruler starts at the vertical ruler's left edge.
    HorzScaler->setPosition(x == TScaler::kOffControl ? x : x + HorzScaler->offSet());
    VertScaler->setPosition(y);
}

// Turns a scroll position into the ruler's zero: at 200 percent, position 300 is 150 sheet pixels,
// whose millimetres are cut to a whole number and negated. The product is formed in 64 bits so
// that it cannot overflow.
int TPrintForm::RulerZeroPos(int position) const
{
    const int32_t sheetPixels = static_cast<int32_t>(int64_t{position} * 100 / zoomPercent_);
    return -static_cast<int>(std::trunc(PixelToMm(sheetPixels, PixelsPerInch)));
}

void TPrintForm::zpScrollBox1Scroll(Qt::Orientation orientation, int position)
{
    (orientation == Qt::Horizontal ? HorzScaler : VertScaler)->setZeroPos(RulerZeroPos(position));
}

// A resize can change whether the sheet fills the view without moving a scroll bar, so both zeros
// are worked out anew.
void TPrintForm::zpScrollBox1Resize()
{
    const QSize client = zpScrollBox1->viewport()->size();
    HorzScaler->setZeroPos(Image1->width() >= client.width() ? RulerZeroPos(zpScrollBox1->horizontalScrollBar()->value()) : 0);
    VertScaler->setZeroPos(Image1->height() >= client.height() ? RulerZeroPos(zpScrollBox1->verticalScrollBar()->value()) : 0);
}

int TPrintForm::OffsetMmX() const { return OffsetMm(offsetX_, printer_->ResolutionX()); }
int TPrintForm::OffsetMmY() const { return OffsetMm(offsetY_, printer_->ResolutionY()); }

}  // namespace pendra
