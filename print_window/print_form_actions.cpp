// The print layout window's commands, declared once in its action table, and the menus,
// the pop-up menu and the tool bar built from them.
#include "controls/action_table.h"
#include "print_window/print_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace pendra {

// The kind is used directly as the index, so the names must keep the order of TPaperKind, and a
// new kind needs a name here and a caption in ActionEntries. The caller has to pass one of the six
// kinds; pkPostcard gives mPaperSizeLatter.
const char* TPrintForm::PaperEntry(TPaperKind kind)
{
    static constexpr const char* names[] = {"mPaperSizeA3", "mPaperSizeA4", "mPaperSizeB4",
                                            "mPaperSizeB5", "mPaperSizeLatter", "mPaperSizeUser"};
    return names[kind];
}

// step is an index into kZoomSteps, not a percentage: step 1 is 75 there and mZoom75 here. The two
// arrays have to keep the same length and order, and the names must match those listed in
// CreateMenus.
const char* TPrintForm::ZoomEntry(std::size_t step)
{
    static constexpr const char* names[] = {"mZoom50", "mZoom75", "mZoom100", "mZoom150", "mZoom200"};
    return names[step];
}

// CreateMenus, CreateToolBar and Action find a command by its name, so a changed name has to be
// changed at those callers too. The handlers capture this and run later, which works because the
// window owns the table.
std::vector<ActionEntry> TPrintForm::ActionEntries()
{
    // Entries with the same one of these values are alternatives to one another. ShowPaper checks
    // the entry in force and unchecks none, so it counts on the group to clear the previous mark.
    enum Group { Paper = 1, Way, Zoom };
    // Wraps one key combination in the list the shortcuts field takes; mEditRedo, with both Ctrl+Y
    // and Ctrl+Shift+Z, writes out its own list.
    const auto key = [](QKeyCombination k) { return QList<QKeySequence>{k}; };
    // An entry names just the fields it needs. mFilePrintOutlines has no handler: its state is the
    // action's own check mark, which ShowProduct clears when the layout has no product.
    std::vector<ActionEntry> entries = {
        {.name = "mFileNew", .caption = QStringLiteral("新規作成(&N)"), .shortcuts = key(Qt::CTRL | Qt::Key_N),
         .icon = ToolIcon::FileNew, .iconText = QStringLiteral("新規"), .hint = QStringLiteral("新規作成"),
         .statusTip = QStringLiteral("新規に印刷ﾃﾞｰﾀを作成します"), .handler = [this] { mFileNewClick(); }},
        {.name = "mFileOpen", .caption = QStringLiteral("開く(&O)"), .shortcuts = key(Qt::CTRL | Qt::Key_O),
         .icon = ToolIcon::FileOpen, .iconText = QStringLiteral("開く"), .hint = QStringLiteral("開く"),
         .statusTip = QStringLiteral("既存の印刷ﾃﾞｰﾀを開きます。"), .handler = [this] { mFileOpenClick(); }},
        {.name = "mOptionFileOpen", .caption = QStringLiteral("設定ﾌｧｲﾙを開く(&T)..."),
         .statusTip = QStringLiteral("Pendra ver1.xの設定ﾌｧｲﾙから印刷ﾃﾞｰﾀを作成します"),
         .handler = [this] { mOptionFileOpenClick(); }},
        {.name = "mFileProducts", .caption = QStringLiteral("製品から配置(&L)..."), .icon = ToolIcon::LabelSheet,
         .iconText = QStringLiteral("製品"), .hint = QStringLiteral("製品から配置"),
         .statusTip = QStringLiteral("ラベル台紙の製品を選んで、その位置すべてにラベルを並べます"),
         .handler = [this] { mFileProductsClick(); }},
        {.name = "mFileSave", .caption = QStringLiteral("上書保存(&S)"), .shortcuts = key(Qt::CTRL | Qt::Key_S),
         .icon = ToolIcon::FileSave, .iconText = QStringLiteral("保存"), .hint = QStringLiteral("上書保存"),
         .handler = [this] { mFileSaveClick(); }},
        {.name = "mFileSaveAs", .caption = QStringLiteral("名前を付けて保存(&A)..."), .handler = [this] { mFileSaveAsClick(); }},
        {.name = "mFilePrinterSetup", .caption = QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."),
         .handler = [this] { mFilePrinterSetupClick(); }},
        {.name = "mFilePrintOutlines", .caption = QStringLiteral("型抜き線も印刷(&G)"),
         .statusTip = QStringLiteral("製品のラベルの型抜き線とＣＤの穴を細い線で印刷します（普通紙での位置合わせ用）"),
         .group = -1},
        {.name = "mFilePrint", .caption = QStringLiteral("印刷(&P)..."), .shortcuts = key(Qt::CTRL | Qt::Key_P),
         .icon = ToolIcon::Print, .iconText = QStringLiteral("印刷"), .hint = QStringLiteral("印刷"),
         .handler = [this] { mFilePrintClick(); }},
        {.name = "mFileClose", .caption = QStringLiteral("閉じる(&C)"), .icon = ToolIcon::Close,
         .iconText = QStringLiteral("閉じる"), .hint = QStringLiteral("閉じる"), .handler = [this] { close(); }},
        {.name = "mPaperWayVert", .caption = QStringLiteral("縦(&V)"), .group = Way, .handler = [this] { SetPaperWay(pwVert); }},
        {.name = "mPaperWayHorz", .caption = QStringLiteral("横(&H)"), .group = Way, .handler = [this] { SetPaperWay(pwHorz); }},
        {.name = "mEditUndo", .caption = QStringLiteral("元に戻す(&U)"), .shortcuts = key(Qt::CTRL | Qt::Key_Z),
         .icon = ToolIcon::EditUndo, .iconText = QStringLiteral("元に戻す"), .handler = [this] { mEditUndoClick(); }},
        {.name = "mEditRedo", .caption = QStringLiteral("やり直し(&R)"),
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         .icon = ToolIcon::EditRedo, .iconText = QStringLiteral("やり直し"), .handler = [this] { mEditRedoClick(); }},
        {.name = "mEditAdd", .caption = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの追加(&A)..."), .icon = ToolIcon::LabelAdd,
         .iconText = QStringLiteral("追加"), .hint = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの追加"), .handler = [this] { mEditAddClick(); }},
        {.name = "mEditDelete", .caption = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの削除(&D)"), .icon = ToolIcon::EditDelete,
         .iconText = QStringLiteral("削除"), .hint = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの削除"),
         .handler = [this] { mEditDeleteClick(); }},
        {.name = "mEditCopy", .caption = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの複製(&C)"), .icon = ToolIcon::EditCopyItem,
         .iconText = QStringLiteral("複製"), .hint = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの複製"), .handler = [this] { mEditCopyClick(); }},
        {.name = "mEditLoad", .caption = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの読込(&L)..."), .icon = ToolIcon::LabelLoad,
         .iconText = QStringLiteral("読込"), .hint = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの読込"), .handler = [this] { mEditLoadClick(); }},
        {.name = "mEditDataClear", .caption = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ(&A)"),
         .handler = [this] { mEditDataClearClick(); }},
        // The tool bar's Clear deletes every placement.
        {.name = "mEditClear", .caption = QStringLiteral("すべてのﾗﾍﾞﾙﾃﾞｰﾀの削除(&A)"), .icon = ToolIcon::ClearAll,
         .iconText = QStringLiteral("ｸﾘｱ"), .hint = QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ"), .handler = [this] { mEditClearClick(); }},
        {.name = "Contents1", .caption = QStringLiteral("目次(&C)"), .shortcuts = QKeySequence::keyBindings(QKeySequence::HelpContents),
         .icon = ToolIcon::Help, .iconText = QStringLiteral("ﾍﾙﾌﾟ"), .hint = QStringLiteral("ﾍﾙﾌﾟ表示"),
         .handler = [this] {
             // Tested when the command is used, not when the table is built, so the owner may set
             // the function after construction. Unset, the command does nothing; calling an empty
             // std::function would throw std::bad_function_call.
             if (HelpContents)
                 HelpContents();
         }},
        {.name = "SearchforHelpOn1", .caption = QStringLiteral("ﾄﾋﾟｯｸの検索(&S)..."), .handler = [this] {
             if (HelpSearch)
                 HelpSearch();
         }},
    };
    // Indexed by kind like the names in PaperEntry, so the two arrays change together. The
    // character after & is the menu accelerator, 1 for A4.
    static constexpr const char* paperCaptions[] = {"A3(&0)", "A4(&1)", "B4(&2)", "B5(&3)", "はがき(&L)", "ﾕｰｻﾞｰ設定(&U)..."};
    for (const TPaperKind kind : {pkA3, pkA4, pkB4, pkB5, pkPostcard, pkUser})
        entries.push_back({.name = PaperEntry(kind), .caption = QString::fromUtf8(paperCaptions[kind]), .group = Paper,
                           .handler = [this, kind] {
                               // SetPaperKind takes the standard kinds, so the user kind goes its
                               // own way.
                               if (kind == pkUser)
                                   mPaperSizeUserClick();
                               else
                                   SetPaperKind(kind);
                           }});
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
        const int percent = kZoomSteps[i];
        // For i = 1 the first arg call turns the pattern into 75%(&%2) and the second into
        // 75%(&1), so the index of a step is also its accelerator. percent is captured by value,
        // as the handler outlives the loop.
        entries.push_back({.name = ZoomEntry(i), .caption = QStringLiteral("%1%(&%2)").arg(percent).arg(i),
                           .group = Zoom, .handler = [this, percent] { ChooseZoom(percent); }});
    }
    return entries;
}

// Needs actions_ to be built already. The menus, the pop-up menu and the tool bar take their
// entries from one table, so the Show methods can enable or check a command once for all its
// places.
void TPrintForm::CreateMenus()
{
    const ActionTable& a = *actions_;
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    // Items land in a menu in the order of the calls, so the File menu is filled in two parts
    // around its two submenus.
    a.fill(file, {"mFileNew", "mFileOpen", "mOptionFileOpen", "mFileProducts", "-"});
    a.fill(file->addMenu(QStringLiteral("用紙ｻｲｽﾞ(&Z)")),
           {"mPaperSizeA3", "mPaperSizeA4", "mPaperSizeB4", "mPaperSizeB5", "mPaperSizeLatter", "-", "mPaperSizeUser"});
    a.fill(file->addMenu(QStringLiteral("用紙の向き(&W)")), {"mPaperWayVert", "mPaperWayHorz"});
    a.fill(file, {"-", "mFileSave", "mFileSaveAs", "-", "mFilePrinterSetup", "mFilePrintOutlines", "mFilePrint", "-",
                  "mFileClose"});
    a.fill(menuBar()->addMenu(QStringLiteral("編集(&E)")),
           {"mEditUndo", "mEditRedo", "-", "mEditAdd", "mEditDelete", "mEditCopy", "-", "mEditLoad", "mEditDataClear",
            "-", "mEditClear"});
    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    // Serves the View menu and the pop-up menu alike. The list refers to an array that lives as
    // long as this variable, so it can be passed twice.
    const std::initializer_list<const char*> zooms = {"mZoom50", "mZoom75", "mZoom100", "mZoom150", "mZoom200"};
    a.fill(view->addMenu(QStringLiteral("表示倍率(&Z)")), zooms);
    a.fill(menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)")), {"Contents1", "SearchforHelpOn1"});

    // The pop-up menu of the list and the sheet repeats the placement commands and the zoom.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    a.fill(PopupMenu1, {"mEditAdd", "mEditDelete", "mEditCopy", "-", "mEditLoad", "mEditDataClear", "-"});
    QMenu* pZoom = PopupMenu1->addMenu(QStringLiteral("表示倍率(&Z)"));
    pZoom->setObjectName(QStringLiteral("pZoom"));
    a.fill(pZoom, zooms);
}

void TPrintForm::CreateToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    // The text under an icon is the action's icon text rather than its caption, which is why the
    // entries shown here carry a short iconText as well.
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    actions_->fill(ToolBar1, {"mFileNew", "mFileOpen", "mFileSave", "mFilePrint", "-", "mEditUndo", "mEditRedo", "-",
                              "mEditAdd", "mEditDelete", "mEditCopy", "-", "mEditLoad", "mEditClear", "-", "mFileProducts",
                              "-", "Contents1", "-", "mFileClose"});
}

}  // namespace pendra
