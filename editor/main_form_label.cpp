// The label setup commands: size change and background change (New is a file command).
#include "controls/user_dialogs.h"
#include "document/label_limits.h"
#include "document/label_ops.h"
#include "editor/main_form.h"
#include "editor/new_dialog.h"
#include "raster/raster.h"

namespace pendra {

// Applies the size or background accepted in a TNewDlg to the open label through document_.change.
// ChosenLabelSize, which New uses too, reads the dialog's two numbers by kind: for a CD, 120 and
// 20 give 120 by 120 with an inner diameter of 20; otherwise they are width and height, and the
// current inner diameter is kept. The size is checked in pixels at the view's resolution, and one
// that does not fit is reported and comes back as nullopt, so callers must stop there.
std::optional<LabelSetup> TMainForm::ChosenLabelSize(const TNewDlg& dlg)
{
    const bool cd = dlg.Kind() == lkCD;
    LabelSetup setup;
    setup.Kind = dlg.Kind();
    setup.WidthMm = dlg.FirstValue();
    setup.HeightMm = cd ? dlg.FirstValue() : dlg.SecondValue();
    setup.InnerMm = cd ? dlg.SecondValue() : Label().InnerDiameterMm;
    const int ppi = View().PixelsPerInch;
    if (!LabelFits(MmToPixel(ppi, setup.WidthMm), MmToPixel(ppi, setup.HeightMm), MmToPixel(ppi, setup.InnerMm))) {
        Dialogs.error(this, LabelTooLargeMessage());
        return std::nullopt;
    }
    return setup;
}

QString LabelTooLargeMessage() { return QStringLiteral("ラベルが大きすぎて表示できません。"); }

// A cancelled dialog or a refused size leaves the document unchanged.
void TMainForm::mFileSizeChangeClick()
{
    TNewDlg dlg(Dialogs, this);
    dlg.SetupForSize(Label().Kind, Label().LabelWidthMm, Label().LabelHeightMm, Label().InnerDiameterMm);
    if (Dialogs.exec(dlg) != QDialog::Accepted)
        return;
    // Items keep their label-unit positions.
    if (const std::optional<LabelSetup> size = ChosenLabelSize(dlg))
        document_.change(ChangeLabelSize, size->Kind, size->WidthMm, size->HeightMm, size->InnerMm,
                         View().PixelsPerInch);
}

void TMainForm::mToolBackGroundClick()
{
    TNewDlg dlg(Dialogs, this);
    dlg.SetupForBackground(Label().BackFill, Label().BackColor1, Label().BackColor2);
    if (Dialogs.exec(dlg) == QDialog::Accepted)
        document_.change(ChangeBackground, dlg.Fill(), dlg.Color1(), dlg.Color2());
}

}  // namespace pendra
