// Edit commands of the editor window.
#include "editor/main_form.h"

namespace pendra {

void TMainForm::mEditUndoClick()
{
    if (Undo.Count() == 0)
        return;
    Undo.UndoLast();
    RefreshCanvas();
}

}  // namespace pendra
