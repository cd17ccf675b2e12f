// File commands: New, Open, Save, Save As, exit, the save question and the titles.
#include "document/label_file.h"
#include "editor/main_form.h"
#include "editor/new_dialog.h"
#include "document/label_limits.h"
#include "controls/user_dialogs.h"
#include "platform/error.h"

#include <QProcess>
#include <QFileInfo>

namespace pendra {

namespace {

const QString kOpenFilter = QStringLiteral("PendraFiles|*.vrx;*.vrf|PendraⅡFile|*.vrx|Pendra ver1.x File|*.vrf");
const QString kSaveFilter = QStringLiteral("PendraⅡFiles|*.vrx");

bool isFirstGeneration(const QString& path) { return path.endsWith(QLatin1String(".vrf")); }

}  // namespace

void TMainForm::SetTitle(const QString& path)
{
    setWindowTitle(path.isEmpty() ? QStringLiteral("PendraⅡ- 【名称未設定】")
                                  : QStringLiteral("PendraⅡ- 【%1】").arg(path));
}

bool TMainForm::ConfirmSave()
{
    return AskToSave(QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？"));
}

bool TMainForm::ConfirmSaveBeforeLoad()
{
    return AskToSave(QStringLiteral("現在編集中のファイルに変更がありました。\r\n保存してから新しいファイルを読込みますか？"));
}

bool TMainForm::AskToSave(const QString& question)
{
    switch (Dialogs.question(this, question)) {
    case Answer::Yes:
        // Goes on whether or not the file was saved.
        mFileSaveClick();
        return true;
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

bool TMainForm::OpenLabelFile(const QString& path)
{
    bool opened = false;
    try {
        if (pendra::OpenLabelFile(Document, path, View.PixelsPerInch) == OpenResult::Refused) {
            Dialogs.notice(this, notLabelFileMessage());
            return false;
        }
        opened = true;
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        // Unless what was read stays (modified, for the user to salvage), nothing was read:
        // the document, its title and its file name are as they were.
        if (e.kind() != ErrorKind::DamagedLabel)
            return false;
    }
    if (!LabelFits(Document.LabelWidthPx, Document.LabelHeightPx, Document.InnerDiameterPx)) {
        // What was read cannot be shown: the window keeps an empty start-up label.
        ShowError(LabelTooLargeMessage());
        Document.ClearDocument();
        TakeStartLabel();
        opened = false;
    }
    if (!opened) {
        // The document matches neither the previous file nor this one: untitled, nothing
        // is saved over either without the save dialog.
        SetTitle(QString());
        SetFileName(QString());
    }
    SizePaintBox();
    ShowLayers();
    RefreshCanvas();
    startCanvasPending_ = false;
    return opened;
}

void TMainForm::SaveLabelFile(const QString& path)
{
    try {
        pendra::SaveLabelFile(Document, path);
    } catch (const PendraError& e) {
        // Save stays enabled: only a written file matches the document.
        ShowError(e.userMessage());
        return;
    }
    SetTitle(path);
    SetFileName(path);
}

void TMainForm::SetFileName(const QString& path, bool imported)
{
    FileName = path;
    imported_ = imported;
    UpdateSaveCommand();
}

void TMainForm::UpdateSaveCommand()
{
    Act("mFileSave")->setEnabled(Document.Modified() || FileName.isEmpty() || imported_);
}

void TMainForm::TakeOpenedFile(const QString& path)
{
    SetTitle(path);
    // Save writes a first-generation file's content in the current format beside it.
    if (isFirstGeneration(path))
        SetFileName(path.chopped(4) + QStringLiteral(".vrx"), true);
    else
        SetFileName(path);
    // The label picture was recorded by the reading: the new view only replays it.
    ResetView();
    PaintCanvas();
}

void TMainForm::mFileNewClick()
{
    if (Document.Modified() && !ConfirmSave())
        return;
    TNewDlg dlg(Dialogs, this);
    dlg.SetupForNew(Document.Kind, Document.LabelWidthMm, Document.LabelHeightMm, Document.InnerDiameterMm);
    if (Dialogs.exec(dlg) != QDialog::Accepted || !TakeLabelSize(dlg))
        return;
    Document.BackFill = dlg.Fill();
    Document.BackColor1 = dlg.Color1();
    Document.BackColor2 = dlg.Color2();
    Document.ClearDocument();
    SetTitle(QString());
    SetFileName(QString());
    OpenFileName.clear();
    ResetView();
    Document.ResetLayers();
    ShowLayers();
    RefreshCanvas();
}

void TMainForm::mFileOpenClick()
{
    if (Document.Modified() && !ConfirmSave())
        return;
    const QString path = Dialogs.openFileName(this, kOpenFilter, OpenFileName);
    if (path.isEmpty())
        return;
    OpenFileName = path;
    if (OpenLabelFile(path))
        TakeOpenedFile(path);
}

void TMainForm::mFileSaveClick()
{
    if (FileName.isEmpty())
        mFileSaveAsClick();
    else
        SaveLabelFile(FileName);
}

void TMainForm::mFileSaveAsClick()
{
    const QString path = Dialogs.saveFileName(this, kSaveFilter, QStringLiteral("vrx"), FileName);
    if (!path.isEmpty())
        SaveLabelFile(path);
}

void TMainForm::mFileExitClick() { close(); }

void TMainForm::mFileAddressPrintClick()
{
    // Nothing is reported when the companion cannot be started.
    QProcess::startDetached(Files.Companion, {}, QFileInfo(Files.Companion).absolutePath());
}

}  // namespace pendra
