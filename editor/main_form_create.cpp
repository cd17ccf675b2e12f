// Creating items with the tools: a picture placed where the image tool is released, a text
// typed into the in-place text box, and lines, shapes and multi-line texts drawn as a
// rubber band between two clicks. Each new item takes the current settings and is one
// undo entry.
#include "controls/user_dialogs.h"
#include "controls/ext_memo.h"
#include "controls/storable_text.h"
#include "document/edit_ops.h"
#include "editor/main_form.h"
#include "editor/new_items.h"
#include "editor/paint_box.h"
#include "editor/picture_files.h"
#include "editor/rubber_band.h"
#include "editor/text_box.h"
#include "editor/text_dialog.h"
#include "editor/track_steps.h"
#include "platform/error.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

namespace pendra {

namespace {

QPoint toLabel(QPoint p, int32_t zoom) { return {ScreenToLabel(p.x(), zoom), ScreenToLabel(p.y(), zoom)}; }

// The rectangle between the two corners in label units, left and top first.
QRect labelBox(const TrackRectangle& r, int32_t zoom)
{
    const int32_t left = ScreenToLabel(std::min(r.Left, r.Right), zoom);
    const int32_t top = ScreenToLabel(std::min(r.Top, r.Bottom), zoom);
    return {left, top, ScreenToLabel(std::max(r.Left, r.Right), zoom) - left,
            ScreenToLabel(std::max(r.Top, r.Bottom), zoom) - top};
}

}  // namespace

void TMainForm::CreateTextBox()
{
    TextBox = new TTextBox(PaintBox1);
    TextBox->setObjectName(QStringLiteral("TextBox"));
    connect(TextBox, &TTextBox::OnKeyDown, this, &TMainForm::TextBoxKeyDown);
}

void TMainForm::CreationToolUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p)
{
    // The context menu is off for these tools: the right button puts the point on the grid.
    if (button == Qt::RightButton)
        p = SnapToGrid(p);
    switch (View.CurrentTool) {
    case tkImage: CreateImage(p); break;
    case tkText:
        NewTextMode = true;
        TextBox->OpenAt(p);
        break;
    default: RubberBandUp(button == Qt::RightButton && !shift.testFlag(Qt::ShiftModifier), p); break;
    }
}

void TMainForm::ReturnToSelect(int index)
{
    if (!Settings.ReturnToSelect)
        return;
    SetTool(tkSelect);
    document_.select(index);
    // The canvas shown the new item before the select tool came: its marks now.
    ToggleSelectionMarks();
}

std::optional<LoadedPicture> TMainForm::ChoosePicture(std::optional<PictureCorner> corner)
{
    const QString path = Dialogs.openFileName(this, PictureOpenFilter(), PictureFileName);
    if (path.isEmpty())
        return std::nullopt;
    PictureFileName = path;
    try {
        return LoadPictureFile(path, corner);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return std::nullopt;
    }
}

void TMainForm::CreateImage(QPoint p)
{
    std::optional<LoadedPicture> chosen = ChoosePicture();
    if (!chosen)
        return;
    const ToolSettings s = CurrentSettings();
    ReturnToSelect(document_.change(InsertPicture, std::move(*chosen), PasteSettings{s.ShapeStyle, s.Scan, View.PixelsPerInch},
                                    toLabel(p, View.ZoomPercent)));
}

void TMainForm::TextBoxKeyDown(int Key)
{
    if (Key == Qt::Key_Escape) {
        TextBox->hide();
        FontNameBox->setFocus();
        return;
    }
    const QString text = TextBox->currentText();
    if (text.isEmpty())
        return;
    if (!checkStorable(Dialogs, this, text)) {
        TextBox->setFocus();  // the box stays open with its text
        return;
    }
    if (NewTextMode) {
        try {
            const QPoint centre(Label().LabelWidthPx / 2, Label().LabelHeightPx / 2);
            const QPoint at = toLabel(TextBox->pos(), View.ZoomPercent);
            ReturnToSelect(document_.change(InsertNewItem, NewTextItem(CurrentSettings(), text, at, centre)));
        } catch (const PendraError& e) {
            ShowError(e.userMessage());  // the box stays open with its text
            return;
        }
    } else {
        ChangeSelectedText(text);
    }
    TextBox->hide();
    TextBox->Remember(text);
    LayerList->setFocus();
}

void TMainForm::DrawRubberBand()
{
    DrawTrackOutline(PaintBox1->Surface, RubberBandFigure(View.CurrentTool), View.TrackRect);
    PaintBox1->update(TrackOutlineBounds(View.TrackRect));
}

void TMainForm::RubberBandMove(QPoint p, Qt::KeyboardModifiers shift)
{
    TrackRectangle& r = View.TrackRect;
    const QPoint end = RubberBandPoint(p, QPoint(r.Left, r.Top), View.CurrentTool, shift.testFlag(Qt::ShiftModifier),
                                       shift.testFlag(Qt::ControlModifier), View);
    DrawRubberBand();
    r.Right = end.x();
    r.Bottom = end.y();
    DrawRubberBand();
}

void TMainForm::RubberBandUp(bool snappedEnd, QPoint p)
{
    TrackRectangle& r = View.TrackRect;
    if (!Tracking) {
        Tracking = true;
        r = {p.x(), p.y(), p.x(), p.y()};
        // The start point drawn too, so that every later step erases exactly what it drew.
        DrawRubberBand();
        return;
    }
    Tracking = false;
    if (snappedEnd) {
        r.Right = p.x();
        r.Bottom = p.y();
    }
    const int32_t zoom = View.ZoomPercent;
    const bool sameX = r.Left == r.Right, sameY = r.Top == r.Bottom;
    switch (View.CurrentTool) {
    case tkLine:
        if (sameX && sameY)
            break;
        ReturnToSelect(document_.change(InsertNewItem, NewLineItem(CurrentSettings(), toLabel({r.Left, r.Top}, zoom),
                                                                    toLabel({r.Right, r.Bottom}, zoom))));
        return;
    case tkRect:
    case tkEllipse:
    case tkRoundRect:
        if (sameX && sameY)
            break;
        ReturnToSelect(document_.change(InsertNewItem, NewShapeItem(CurrentSettings(), labelBox(r, zoom))));
        return;
    case tkMultiText:
        if (sameX || sameY)
            break;
        CreateMultiText(labelBox(r, zoom));
        return;
    default: break;
    }
    PaintCanvas();  // takes the rubber band away
}

void TMainForm::CreateMultiText(const QRect& box)
{
    const ToolSettings s = CurrentSettings();
    TTextDlg dlg(Dialogs, this);
    try {
        dlg.ArrangeForMultiLineText(s.FontName, s.FontPoints(), s.TextType != 0);
    } catch (const PendraError& e) {
        PaintCanvas();
        ShowError(e.userMessage());
        return;
    }
    if (Dialogs.exec(dlg) == QDialog::Accepted && !dlg.Memo1->text().isEmpty()) {
        ReturnToSelect(
            document_.change(InsertNewItem, NewTextListItem(s, dlg.Memo1->lines(), box, View.PixelsPerInch)));
        return;
    }
    PaintCanvas();  // takes the rubber band away
}

}  // namespace pendra
