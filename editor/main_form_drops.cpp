// Files dropped on the window, and the Paste command kept in step with the clipboard
// whenever the application is activated or deactivated.
#include "controls/file_drops.h"
#include "controls/user_dialogs.h"
#include "document/clipboard.h"
#include "document/edit_ops.h"
#include "editor/main_form.h"
#include "editor/picture_files.h"
#include "platform/error.h"

#include <QAction>
#include <QCheckBox>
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
    if (suffix == QLatin1String("vrx") || suffix == QLatin1String("vrf")) {
        if (Document.Modified() && !ConfirmSaveBeforeLoad())
            return;
        if (OpenLabelFile(path))
            TakeOpenedFile(path);
        return;
    }
    const std::optional<uint8_t> formatCode = PictureFormatCode(suffix);
    if (!formatCode) {
        Dialogs.notice(this, QStringLiteral("このファイル形式には対応していません。"));
        return;
    }
    Picture picture;
    try {
        picture.loadFromFile(path);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    InsertPicture(Document, std::move(picture), *formatCode, {ShapeStyle(), ScanCheck->isChecked()});
    RefreshCanvas();
}

void TMainForm::UpdatePasteCommand()
{
    try {
        mEditPaste->setEnabled(TZpClipbrd().HasPasteableData());
    } catch (const PendraError&) {
        mEditPaste->setEnabled(false);  // no clipboard to paste from
    }
}

}  // namespace pendra
