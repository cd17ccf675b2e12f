// The label setup commands: size change and background change (New is a file command).
#include "editor/main_form.h"
#include "editor/new_dialog.h"
#include "document/label_limits.h"
#include "controls/user_dialogs.h"
#include "raster/raster.h"

#include <tuple>

namespace pendra {

bool TMainForm::TakeLabelSize(const TNewDlg& dlg)
{
    const bool cd = dlg.Kind() == lkCD;
    const int width = dlg.FirstValue();
    const int height = cd ? dlg.FirstValue() : dlg.SecondValue();
    const int inner = cd ? dlg.SecondValue() : Document.InnerDiameterMm;
    const int ppi = View.PixelsPerInch;
    if (!LabelFits(MmToPixel(ppi, width), MmToPixel(ppi, height), MmToPixel(ppi, inner))) {
        Dialogs.error(this, LabelTooLargeMessage());
        return false;
    }
    Document.Kind = dlg.Kind();
    Document.LabelWidthMm = width;
    Document.LabelHeightMm = height;
    Document.InnerDiameterMm = inner;
    Document.RecomputePixelSizes(ppi);
    return true;
}

QString LabelTooLargeMessage() { return QStringLiteral("ラベルが大きすぎて表示できません。"); }

void TMainForm::mFileSizeChangeClick()
{
    TNewDlg dlg(Dialogs, this);
    dlg.SetupForSize(Document.Kind, Document.LabelWidthMm, Document.LabelHeightMm, Document.InnerDiameterMm);
    const auto sizes = [this] {
        return std::tuple(Document.Kind, Document.LabelWidthMm, Document.LabelHeightMm, Document.InnerDiameterMm);
    };
    const auto before = sizes();
    if (Dialogs.exec(dlg) != QDialog::Accepted || !TakeLabelSize(dlg))
        return;
    // Items keep their label-unit positions. Nothing is recorded for undo, but the label
    // now differs from its file.
    if (sizes() != before)
        Document.Undo.UndoChanged(true);
    SizePaintBox();
    RefreshCanvas();
}

void TMainForm::mToolBackGroundClick()
{
    TNewDlg dlg(Dialogs, this);
    dlg.SetupForBackground(Document.BackFill, Document.BackColor1, Document.BackColor2);
    if (Dialogs.exec(dlg) != QDialog::Accepted)
        return;
    // One undo entry for each value that changes.
    auto change = [this](UndoKind kind, auto& field, auto value) {
        if (field == value)
            return;
        Document.Undo.PushPropertyUndo(kind, 0);
        field = value;
        Document.Undo.UndoChanged(true);
    };
    change(ukBackFill, Document.BackFill, dlg.Fill());
    change(ukBackColor1, Document.BackColor1, dlg.Color1());
    change(ukBackColor2, Document.BackColor2, dlg.Color2());
    RefreshCanvas();
}

}  // namespace pendra
