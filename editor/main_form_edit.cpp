// Edit commands of the editor window.
#include "editor/main_form.h"
#include "platform/error.h"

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
    SyncLayerCommands();
    RefreshCanvas();
}

}  // namespace pendra
