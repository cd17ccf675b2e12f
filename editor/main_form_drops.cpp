// Files dropped on the window, and the Paste command kept in step with the clipboard
// whenever the application is activated or deactivated.
#include "controls/user_dialogs.h"
#include "document/clipboard.h"
#include "document/edit_ops.h"
#include "editor/main_form.h"
#include "platform/error.h"
#include "platform/picture_signature.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace pendra {

void TMainForm::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e)
{
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    e->acceptProposedAction();
    // The file manager waits for the drop to end: questions and errors come after it.
    QMetaObject::invokeMethod(this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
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
        if (Document.Modified && !ConfirmSave())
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
        InsertPicture(Document, LoadPictureFile(path), {ShapeStyle(), ScanCheck->isChecked(), View.PixelsPerInch});
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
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
