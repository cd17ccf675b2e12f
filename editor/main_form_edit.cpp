// Edit commands of the editor window: Undo, and Cut, Copy, Paste, Duplicate and Delete of
// the selected item, shared by the Edit menu, the canvas's context menu and the tool bar.
#include "document/edit_ops.h"
#include "editor/main_form.h"
#include "platform/error.h"

#include <QAction>
#include <QCheckBox>

namespace pendra {

void TMainForm::mEditUndoClick()
{
    if (Document.Undo.Count() == 0)
        return;
    try {
        Document.Undo.UndoLast();
    } catch (const PendraError& e) {
        // A picture that could not be turned back; the entry is gone all the same.
        ShowError(e.userMessage());
    }
    ShowLayers();
    RefreshCanvas();
    SyncControls();
}

void TMainForm::mEditCutClick()
{
    try {
        if (!CutSelected(Document, View.CurrentTool == tkSelect))
            return;
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    Act("mEditPaste")->setEnabled(true);
    SyncControls();
    RefreshCanvas();
}

void TMainForm::mEditCopyClick()
{
    try {
        if (CopySelected(Document, View.CurrentTool == tkSelect))
            Act("mEditPaste")->setEnabled(true);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

void TMainForm::mEditPasteClick()
{
    try {
        Paste(Document, {ShapeStyle(), ScanCheck->isChecked(), View.PixelsPerInch});
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
    SyncControls();
    RefreshCanvas();
}

void TMainForm::mEditCopyItemClick()
{
    if (!DuplicateSelected(Document, View.CurrentTool == tkSelect))
        return;
    SyncControls();
    RefreshCanvas();
}

void TMainForm::mEditDeleteClick()
{
    if (!DeleteSelected(Document, View.CurrentTool == tkSelect))
        return;
    SyncControls();
    RefreshCanvas();
}

}  // namespace pendra
