// The label setup commands: size change and background change (New is a file command).
#include "editor/main_form.h"
#include "editor/new_dialog.h"
#include "editor/paint_box.h"
#include "editor/user_dialogs.h"

namespace pendra {

void TMainForm::mFileSizeChangeClick()
{
    TNewDlg dlg(Dialogs, this);
    dlg.SetupForSize(Document.Kind, Document.LabelWidthMm, Document.LabelHeightMm, Document.InnerDiameterMm);
    if (Dialogs.exec(dlg) != QDialog::Accepted)
        return;
    // Items keep their label-unit positions; nothing is recorded for undo.
    PaintBox1->Surface.fill(toQColor(workspaceColor_));
    Document.Kind = dlg.Kind();
    Document.LabelWidthMm = dlg.FirstValue();
    if (dlg.Kind() == lkCD) {
        Document.LabelHeightMm = dlg.FirstValue();
        Document.InnerDiameterMm = dlg.SecondValue();
    } else {
        Document.LabelHeightMm = dlg.SecondValue();
    }
    Document.RecomputePixelSizes(View.PixelsPerInch);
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
        Undo.PushPropertyUndo(kind, 0);
        field = value;
        Undo.UndoChanged(true);
    };
    change(ukBackFill, Document.BackFill, dlg.Fill());
    change(ukBackColor1, Document.BackColor1, dlg.Color1());
    change(ukBackColor2, Document.BackColor2, dlg.Color2());
    RefreshCanvas();
}

}  // namespace pendra
