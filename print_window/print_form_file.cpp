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

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace pendra {

namespace {

const QString kLayoutFilter = QStringLiteral("Pendra印刷設定ﾌｧｲﾙ(*.VPF)|*.vpf");
const QString kChangedQuestion = QStringLiteral("編集中のファイルに変更がありました。\r\n保存しますか？");

}  // namespace

void TPrintForm::ConnectLayoutCommands()
{
    connect(mFileNew, &QAction::triggered, this, &TPrintForm::mFileNewClick);
    connect(mFileOpen, &QAction::triggered, this, &TPrintForm::mFileOpenClick);
    connect(mFileSave, &QAction::triggered, this, &TPrintForm::mFileSaveClick);
    connect(mFileSaveAs, &QAction::triggered, this, &TPrintForm::mFileSaveAsClick);
    connect(mOptionFileOpen, &QAction::triggered, this, &TPrintForm::mOptionFileOpenClick);
    connect(mFilePrint, &QAction::triggered, this, &TPrintForm::mFilePrintClick);
    connect(mFileProducts, &QAction::triggered, this, &TPrintForm::mFileProductsClick);
}

// A Yes whose save wrote nothing keeps the window open, so that the layout is not lost.
bool TPrintForm::FormCloseQuery() { return SaveIfModified(kChangedQuestion); }

bool TPrintForm::SaveIfModified(const QString& question)
{
    if (!Modified)
        return true;
    switch (dialogs_.question(this, question)) {
    case Answer::Yes:
        // Going on after a save that wrote nothing would lose the layout.
        mFileSaveClick();
        return !Modified;
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

void TPrintForm::ReleasePlacements()
{
    Placements.clear();
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    SelectedIndex = -1;
}

void TPrintForm::mFileNewClick()
{
    if (!SaveIfModified(kChangedQuestion))
        return;
    ReleasePlacements();
    ResetView();
}

void TPrintForm::mFileOpenClick()
{
    if (!SaveIfModified(kChangedQuestion))
        return;
    const QString path = dialogs_.openFileName(this, kLayoutFilter, FileName);
    if (!path.isEmpty())
        OpenLayout(path);
}

void TPrintForm::mFileSaveClick()
{
    if (FileName.isEmpty())
        mFileSaveAsClick();
    else
        SaveLayout(FileName);
}

void TPrintForm::mFileSaveAsClick()
{
    const QString path = dialogs_.saveFileName(this, kLayoutFilter, QStringLiteral("vpf"), FileName);
    if (path.isEmpty())
        return;
    FileName = path;
    if (SaveLayout(path))
        SetTitle();
}

bool TPrintForm::SaveLayout(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    try {
        SaveLayoutFile(fileName, PaperKind, PaperWay, Sheet, Placements);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return false;
    }
    Modified = false;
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
    TakePlacements(std::move(layout.Placements));
    ResetView(fileName);
    // The sheet as stored, not as the paper table gives it.
    ShowPaper(layout.PaperKind, layout.PaperWay, layout.Sheet);
    return true;
}

void TPrintForm::TakePlacements(std::vector<std::unique_ptr<TPendraBox>> boxes)
{
    ReleasePlacements();
    const QSignalBlocker quiet(ListBox1);
    for (auto& box : boxes) {
        Placements.push_back(std::move(box));
        auto* row = new QListWidgetItem(QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ%1").arg(Placements.size()));
        row->setSizeHint(QSize(0, 16));
        ListBox1->addItem(row);
    }
}

void TPrintForm::ShowPaper(TPaperKind kind, TPaperWay way, SheetSize sheet)
{
    PaperKind = kind;
    PaperWay = way;
    Sheet = sheet;
    mPaperSizes[PaperKind]->setChecked(true);
    PaperSizeBox->setCurrentIndex(PaperKind);
    (PaperWay == pwVert ? mPaperWayVert : mPaperWayHorz)->setChecked(true);
    SizeSheet();
    RebuildSheet();
}

void TPrintForm::DropLayoutFile(const QString& fileName)
{
    if (Modified) {
        switch (dialogs_.question(this, QStringLiteral("ファイルが更新されています\r\n保存しますか？"))) {
        case Answer::Cancel: return;
        case Answer::No: break;
        case Answer::Yes: {
            const QString name =
                FileName.isEmpty() ? dialogs_.saveFileName(this, kLayoutFilter, QStringLiteral("vpf"), FileName) : FileName;
            if (name.isEmpty())
                return;
            FileName = name;
            if (!SaveLayout(name))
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
