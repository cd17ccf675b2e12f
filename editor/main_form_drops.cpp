// Files dropped on the window, and the Paste command kept in step with the clipboard
// whenever the application is activated or deactivated.
#include "controls/file_drops.h"
#include "controls/user_dialogs.h"
#include "document/clipboard.h"
#include "document/edit_ops.h"
#include "editor/main_form.h"
#include "platform/error.h"
#include "platform/picture_signature.h"

#include <QAction>
#include <QFileInfo>

namespace pendra {

void TMainForm::dragEnterEvent(QDragEnterEvent* e) { AcceptFileDrag(e); }

void TMainForm::dropEvent(QDropEvent* e)
{
    TakeDroppedFilesLater(this, e, [this](const QStringList& paths) { DropFiles(paths); });
}

void TMainForm::DropFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString& path = paths.first();
    const QString suffix = QFileInfo(path).suffix();
    // Extensions in any case: camera and download folders are full of upper-case ones.
    if (suffix.compare(QLatin1String("vrx"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("vrf"), Qt::CaseInsensitive) == 0) {
        if (document_.isModified() && !ConfirmSaveBeforeLoad())
            return;
        if (OpenLabelFile(path))
            TakeOpenedFile(path);
        return;
    }
    if (PictureKindOfExtension(suffix) == PictureKind::Unknown) {
        Dialogs.notice(this, QStringLiteral("このファイル形式には対応していません。"));
        return;
    }
    try {
        document_.change(InsertPicture, LoadPictureFile(path),
                         PasteSettings{ShapeStyle(), Act("mToolScan")->isChecked(), View().PixelsPerInch}, QPoint());
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

void TMainForm::UpdatePasteCommand()
{
    try {
        Act("mEditPaste")->setEnabled(TZpClipbrd().HasPasteableData());
    } catch (const PendraError&) {
        Act("mEditPaste")->setEnabled(false);  // no clipboard to paste from
    }
}

}  // namespace pendra
