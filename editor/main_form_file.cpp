// File commands: New, Open, Save, Save As, exit, the save question and the titles.
#include "document/label_file.h"
#include "editor/canvas_view.h"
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

bool TMainForm::ConfirmSave(bool* givenUp)
{
    return AskToSave(QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？"), givenUp);
}

bool TMainForm::ConfirmSaveBeforeLoad()
{
    return AskToSave(QStringLiteral("現在編集中のファイルに変更がありました。\r\n保存してから新しいファイルを読込みますか？"));
}

bool TMainForm::AskToSave(const QString& question, bool* givenUp)
{
    switch (Dialogs.question(this, question)) {
    case Answer::Yes:
        // Goes on whether or not the file was saved.
        mFileSaveClick();
        return true;
    case Answer::No:
        if (givenUp)
            *givenUp = true;
        return true;
    case Answer::Cancel: break;
    }
    return false;
}

bool TMainForm::OpenLabelFile(const QString& path)
{
    return TakeReadLabel([&] { return document_.open(path, View().PixelsPerInch); });
}

bool TMainForm::TakeReadLabel(const std::function<OpenResult()>& read)
{
    bool opened = false;
    try {
        if (read() == OpenResult::Refused) {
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
    if (!LabelFits(Label().LabelWidthPx, Label().LabelHeightPx, Label().InnerDiameterPx)) {
        // What was read cannot be shown: the window keeps an empty start-up label.
        ShowError(LabelTooLargeMessage());
        TakeStartLabel();
        opened = false;
    }
    // The document matches neither the previous file nor this one: untitled, nothing is
    // saved over either without the save dialog.
    if (!opened)
        document_.setPath(QString());
    return opened;
}

void TMainForm::SaveLabelFile(const QString& path)
{
    try {
        document_.save(path);
    } catch (const PendraError& e) {
        // Save stays enabled: only a written file matches the document.
        ShowError(e.userMessage());
    }
}

void TMainForm::UpdateSaveCommand() { Act("mFileSave")->setEnabled(document_.needsSave()); }

void TMainForm::TakeOpenedFile(const QString& path)
{
    // Save writes a first-generation file's content in the current format beside it.
    document_.setPath(path, isFirstGeneration(path));
    // The label picture was recorded by the reading: the new view only replays it.
    ResetView();
    canvas_->paint();
}

void TMainForm::mFileNewClick()
{
    if (document_.isModified() && !ConfirmSave())
        return;
    TNewDlg dlg(Dialogs, this);
    dlg.SetupForNew(Label().Kind, Label().LabelWidthMm, Label().LabelHeightMm, Label().InnerDiameterMm);
    if (Dialogs.exec(dlg) != QDialog::Accepted)
        return;
    std::optional<LabelSetup> setup = ChosenLabelSize(dlg);
    if (!setup)
        return;
    setup->Fill = dlg.Fill();
    setup->Color1 = dlg.Color1();
    setup->Color2 = dlg.Color2();
    OpenFileName.clear();
    ResetView();
    document_.newLabel(*setup, View().PixelsPerInch);
}

void TMainForm::mFileOpenClick()
{
    if (document_.isModified() && !ConfirmSave())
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
    if (document_.fileName().isEmpty())
        mFileSaveAsClick();
    else
        SaveLabelFile(document_.fileName());
}

void TMainForm::mFileSaveAsClick()
{
    const QString path = Dialogs.saveFileName(this, kSaveFilter, QStringLiteral("vrx"), document_.fileName());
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
