// The print layout window's layout files: new, open, save, save as, a dropped layout file,
// and the import of the print positions of a first-generation settings file.
#include "controls/user_dialogs.h"
#include "document/first_generation_settings.h"
#include "document/layout_records.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "printing/layout_file.h"
#include "print_window/print_form.h"

namespace pendra {

namespace {

const QString kLayoutFilter = QStringLiteral("Pendra印刷設定ﾌｧｲﾙ(*.VPF)|*.vpf");
const QString kChangedQuestion = QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？");

}  // namespace

// A Yes whose save wrote nothing keeps the window open, so that the layout is not lost.
bool TPrintForm::FormCloseQuery() { return SaveIfModified(kChangedQuestion); }

bool TPrintForm::SaveIfModified(const QString& question)
{
    if (!document_.isModified())
        return true;
    switch (dialogs_.question(this, question)) {
    case Answer::Yes:
        // Going on after a save that wrote nothing would lose the layout.
        mFileSaveClick();
        return !document_.isModified();
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

void TPrintForm::mFileNewClick()
{
    if (!SaveIfModified(kChangedQuestion))
        return;
    document_.reset();
    ResetView();
}

void TPrintForm::mFileOpenClick()
{
    if (!SaveIfModified(kChangedQuestion))
        return;
    const QString path = dialogs_.openFileName(this, kLayoutFilter, document_.fileName());
    if (!path.isEmpty())
        OpenLayout(path);
}

void TPrintForm::mFileSaveClick()
{
    if (document_.fileName().isEmpty())
        mFileSaveAsClick();
    else
        SaveLayout(document_.fileName());
}

void TPrintForm::mFileSaveAsClick()
{
    const QString path = dialogs_.saveFileName(this, kLayoutFilter, QStringLiteral("vpf"), document_.fileName());
    if (!path.isEmpty())
        SaveLayout(path);
}

bool TPrintForm::SaveLayout(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    try {
        writeFileAtomically(fileName, document_.bytes());
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return false;
    }
    document_.markSaved(fileName);
    return true;
}

bool TPrintForm::OpenLayout(const QString& fileName)
{
    if (!IsLayoutFileName(fileName)) {
        dialogs_.notice(this, notLayoutFileMessage());
        return false;
    }
    // Read apart, so that a file that fails leaves the window as it was.
    Layout layout;
    try {
        layout = OpenLayoutFile(fileName, PixelsPerInch);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return false;
    }
    // The sheet as stored, not as the paper table gives it.
    document_.reset(std::move(layout), fileName);
    ResetView();
    return true;
}

void TPrintForm::DropLayoutFile(const QString& fileName)
{
    if (document_.isModified()) {
        switch (dialogs_.question(this, QStringLiteral("ファイルが更新されています\r\n保存しますか？"))) {
        case Answer::Cancel: return;
        case Answer::No: break;
        case Answer::Yes: {
            QString name = document_.fileName();
            if (name.isEmpty())
                name = dialogs_.saveFileName(this, kLayoutFilter, QStringLiteral("vpf"), name);
            if (name.isEmpty() || !SaveLayout(name))
                return;
            break;
        }
        }
    }
    OpenLayout(fileName);
}

void TPrintForm::mOptionFileOpenClick()
{
    dialogs_.notice(this, QStringLiteral("\"Pendra ver1.x\" の設定ファイルから印刷位置設定を読込んでファイルに変換します。\r\n"
                                         "\"Pendra ver1.x\" の設定ファイルを選択して下さい。"));
    const QString path = dialogs_.openFileName(this, QStringLiteral("Pendra ver1.x設定ﾌｧｲﾙ(*.OPT)|*.opt"), QString());
    if (path.isEmpty())
        return;
    try {
        WriteImportedLayouts(ImportFirstGenerationSettings(readFile(path, kMostFirstGenerationSettingsBytes)),
                             besideExecutableFolder());
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

}  // namespace pendra
