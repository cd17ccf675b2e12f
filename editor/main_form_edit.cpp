// Edit commands of the editor window: Undo and Redo, and Cut, Copy, Paste, Duplicate and
// Delete of the selected item, shared by the Edit menu, the canvas's context menu and the
// tool bar.
#include "document/edit_ops.h"
#include "editor/main_form.h"
#include "platform/error.h"

#include <QAction>

namespace pendra {

void TMainForm::mEditUndoClick()
{
    if (!document_.canUndo())
        return;
    try {
        document_.undo();
    } catch (const PendraError& e) {
        // A picture that could not be turned back; the entry is gone all the same.
        ShowError(e.userMessage());
    }
    SyncControls();
}

void TMainForm::mEditRedoClick()
{
    if (!document_.canRedo())
        return;
    try {
        document_.redo();
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
    SyncControls();
}

void TMainForm::mEditCutClick()
{
    try {
        if (!ChangeSelected(CutSelected))
            return;
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    Act("mEditPaste")->setEnabled(true);
    SyncControls();
}

void TMainForm::mEditCopyClick()
{
    try {
        if (SelectToolActive() && CopySelected(Label()))
            Act("mEditPaste")->setEnabled(true);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

void TMainForm::mEditPasteClick()
{
    try {
        document_.change(Paste, PasteSettings{ShapeStyle(), Act("mToolScan")->isChecked(), View().PixelsPerInch});
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
    SyncControls();
}

void TMainForm::mEditCopyItemClick()
{
    if (ChangeSelected(DuplicateSelected))
        SyncControls();
}

void TMainForm::mEditDeleteClick()
{
    if (ChangeSelected(DeleteSelected))
        SyncControls();
}

}  // namespace pendra
