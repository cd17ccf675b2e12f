// Layers in the editor window: the layer list (choosing the current layer, showing and
// hiding), the Layer commands, moving the selected item to a layer and in the stacking
// order, and the layer overview.
#include "controls/user_dialogs.h"
#include "document/edit_ops.h"
#include "document/layer_ops.h"
#include "editor/layer_dialog.h"
#include "editor/layer_overview.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/text_dialog.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "platform/wait_cursor.h"

#include <QLineEdit>

namespace pendra {

// A negative row means that no layer is picked, so the current one stays.
void TMainForm::LayerListClick(int row)
{
    if (row < 0)
        return;
    // The call toggles, so it runs only while the marks are shown; otherwise it would draw them.
    // It comes before the change of layer, while they still belong to what is on the canvas.
    if (View().MarksShown)
        canvas_->toggleMarks();
    document_.chooseLayer(row);
    SyncControls();
}

void TMainForm::A1Click()
{
    document_.setAllLayersVisible(true);
}

void TMainForm::C1Click()
{
    document_.setAllLayersVisible(false);
}

void TMainForm::mLayerAddClick()
{
    TTextDlg dlg(Dialogs, this);
    // Names are kept as Shift-JIS in the label and as Unicode in the dialog, so they are converted
    // on the way in and out.
    dlg.Edit1->setText(sjisToUnicode(NewLayerName(Label())));
    if (Dialogs.exec(dlg) == QDialog::Accepted)
        document_.change(AddLayer, unicodeToSjis(dlg.Edit1->text()));
}

void TMainForm::mLayerDeleteClick()
{
    // An empty text means that the layer may go. The refusal comes before the question, so nobody
    // confirms a deletion that cannot happen.
    if (const QString refusal = LayerDeleteRefusal(Label()); !refusal.isEmpty()) {
        Dialogs.notice(this, refusal);
        return;
    }
    if (!Dialogs.confirm(this, LayerDeleteQuestion()))
        return;
    {
        // The block ends the wait cursor's life before the controls are brought up to date.
        const WaitCursor cursor;
        document_.change(DeleteCurrentLayer);
    }
    SyncControls();
}

void TMainForm::mLayerNameChangeClick()
{
    TTextDlg dlg(Dialogs, this);
    // The current layer must be an index into the list: at() throws for one outside it.
    dlg.Edit1->setText(sjisToUnicode(Label().Layers.at(static_cast<std::size_t>(document_.currentLayer())).Name));
    // A hidden layer becomes visible: its items show at once.
    if (Dialogs.exec(dlg) == QDialog::Accepted)
        document_.change(RenameCurrentLayer, unicodeToSjis(dlg.Edit1->text()));
}

void TMainForm::mLayerAllViewClick()
{
    if (Label().ItemCount() == 0) {
        Dialogs.notice(this, QStringLiteral("表示する図形がありません。"));
        return;
    }
    TLayerForm form(this);
    // Only the drawing is guarded: if it fails, the message appears and the overview never opens.
    try {
        form.ShowLayers(document_.labelToDraw(), View().WorkspaceColor, View().PixelsPerInch);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    Dialogs.exec(form);
}

void TMainForm::pLayerMoveClick()
{
    // Without the select tool and a selection there is nothing to move, so the dialog is not
    // opened.
    if (!SelectToolActive() || !HasSelection(Label()))
        return;
    TLayerDlg dlg(Dialogs, this);
    dlg.Setup(document_.currentLayer(), static_cast<int>(Label().Layers.size()));
    if (Dialogs.exec(dlg) == QDialog::Accepted)
        ChangeSelected(MoveSelectedToLayer, dlg.Layer());
}

// The four stacking commands share one operation and differ only in the step they pass.
void TMainForm::pOderFirstClick() { ChangeSelected(MoveSelectedInStack, StackMove::ToFront); }
void TMainForm::pOderBufferClick() { ChangeSelected(MoveSelectedInStack, StackMove::OneForward); }
void TMainForm::pOderAfterClick() { ChangeSelected(MoveSelectedInStack, StackMove::OneBackward); }
void TMainForm::pOderLastClick() { ChangeSelected(MoveSelectedInStack, StackMove::ToBack); }

}  // namespace pendra
