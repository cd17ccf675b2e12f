// The editor window's commands, each declared once in its action table, and the menus, tool
// bar and context menus built from them.
#include "controls/action_table.h"
#include "controls/tool_icons.h"
#include "editor/main_form.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

namespace pendra {

namespace {

using Check = WindowCommand::Check;

// The exclusive groups of the table.
enum Group { kNoGroup, kTools, kShapeStyles, kFillTypes, kZoomMenu, kZoomPopup };

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

// A sample of a pen style for the pen style menu.
QIcon penStyleSample(Qt::PenStyle style)
{
    QPixmap pix(100, 12);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setPen(QPen(Qt::black, 1, style));
    p.drawLine(4, 6, 96, 6);
    return QIcon(pix);
}

}  // namespace

std::vector<WindowCommand> TMainForm::CommandTable()
{
    const auto on = [this](void (TMainForm::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    const auto tool = [this](ToolKind kind) { return [this, kind] { SetTool(kind); }; };
    const auto zoom = [this](int percent) { return [this, percent] { SetZoom(percent); }; };
    const auto style = [this](TDrawStyle s) { return [this, s] { mToolStyleClick(s); }; };
    const auto fill = [this](int index) { return [this, index] { mToolTypeClick(index); }; };
    const auto turn = [this](uint8_t code) { return [this, code] { pTurnClick(code); }; };
    const auto penStyle = [this](int index) { return [this, index] { PenStyleClick(index); }; };
    return {
        // File.
        {.name = "mFileNew", .caption = "新規作成(&N)...", .shortcuts = {ctrl(Qt::Key_N)},
         .icon = ToolBarIcon(ToolIcon::FileNew), .hint = "新規作成|新しいﾗﾍﾞﾙを作成します", .button = "bFileNew",
         .run = on(&TMainForm::mFileNewClick)},
        {.name = "mFileOpen", .caption = "開く(&O)...", .shortcuts = {ctrl(Qt::Key_O)},
         .icon = ToolBarIcon(ToolIcon::FileOpen), .hint = "開く|ﾌｧｲﾙを開きます", .button = "bFileOpen",
         .run = on(&TMainForm::mFileOpenClick)},
        {.name = "mFileSave", .caption = "上書保存(&S)", .shortcuts = {ctrl(Qt::Key_S)},
         .icon = ToolBarIcon(ToolIcon::FileSave), .hint = "上書保存|ﾌｧｲﾙを上書き保存します", .button = "bFileSave",
         .run = on(&TMainForm::mFileSaveClick)},
        {.name = "mFileSaveAs", .caption = "名前を付けて保存(&A)...", .run = on(&TMainForm::mFileSaveAsClick)},
        {.name = "mFileSizeChange", .caption = "編集サイズの変更(&C)...", .run = on(&TMainForm::mFileSizeChangeClick)},
        {.name = "mFilePrint", .caption = "印刷(&P)...", .shortcuts = {ctrl(Qt::Key_P)},
         .run = on(&TMainForm::mFilePrintClick)},
        {.name = "mFileEasyPrint", .caption = "簡易印刷(&E)...", .hint = "CDラベルの簡易印刷を行います",
         .run = on(&TMainForm::mFileEasyPrintClick)},
        {.name = "mFileAddressPrint", .caption = "宛名印刷(&D)...", .run = on(&TMainForm::mFileAddressPrintClick)},
        {.name = "mFileExit", .caption = "終了(&X)", .run = on(&TMainForm::mFileExitClick)},
        // Edit; the caption of Undo follows the history.
        {.name = "mEditUndo", .caption = "元に戻す(&U)", .shortcuts = {ctrl(Qt::Key_Z)},
         .icon = ToolBarIcon(ToolIcon::EditUndo), .hint = "元に戻す", .button = "bEditUndo", .enabled = false,
         .run = on(&TMainForm::mEditUndoClick)},
        {.name = "mEditCut", .caption = "切り取り(&T)", .shortcuts = {ctrl(Qt::Key_X)},
         .icon = ToolBarIcon(ToolIcon::EditCut), .hint = "切り取り|", .button = "bEditCut", .enabled = false,
         .run = on(&TMainForm::mEditCutClick)},
        {.name = "mEditCopy", .caption = "ｺﾋﾟｰ(&C)", .shortcuts = {ctrl(Qt::Key_C)},
         .icon = ToolBarIcon(ToolIcon::EditCopy), .hint = "ｺﾋﾟｰ|", .button = "bEditCopy", .enabled = false,
         .run = on(&TMainForm::mEditCopyClick)},
        {.name = "mEditPaste", .caption = "貼り付け(&P)", .shortcuts = {ctrl(Qt::Key_V)},
         .icon = ToolBarIcon(ToolIcon::EditPaste), .hint = "貼り付け|", .button = "bEditPaste", .enabled = false,
         .run = on(&TMainForm::mEditPasteClick)},
        {.name = "mEditCopyItem", .caption = "複製(&W)", .shortcuts = {ctrl(Qt::Key_W)},
         .icon = ToolBarIcon(ToolIcon::EditCopyItem), .hint = "複製|", .button = "bEditCopyItem", .enabled = false,
         .run = on(&TMainForm::mEditCopyItemClick)},
        // Delete alone as well, as users expect; a text field that has the focus keeps it.
        {.name = "mEditDelete", .caption = "削除(&D)", .shortcuts = {ctrl(Qt::Key_Delete), QKeySequence(Qt::Key_Delete)},
         .icon = ToolBarIcon(ToolIcon::EditDelete), .hint = "削除|", .button = "bEditDelete", .enabled = false,
         .run = on(&TMainForm::mEditDeleteClick)},
        // View().
        {.name = "mShowToolBar", .caption = "ﾂｰﾙﾊﾞｰ(&T)", .check = Check::On, .run = on(&TMainForm::mShowToolBarClick)},
        {.name = "mShowStatusBar", .caption = "ｽﾃｰﾀｽﾊﾞｰ(&B)", .check = Check::On,
         .run = on(&TMainForm::mShowStatusBarClick)},
        {.name = "mShowToolPalette", .caption = "ﾂｰﾙﾊﾟﾚｯﾄ(&P)", .check = Check::On,
         .run = on(&TMainForm::mShowToolPaletteClick)},
        // The canvas shows the grid while it is ticked.
        {.name = "mShowGrid", .caption = "ｸﾞﾘｯﾄﾞ(&G)", .icon = ToolBarIcon(ToolIcon::Grid),
         .hint = "ｸﾞﾘｯﾄﾞ|ｸﾞﾘｯﾄﾞの表示/非表示を切り替えます", .button = "bShowGrid", .check = Check::On},
        {.name = "mShowRuler", .caption = "ﾙｰﾗｰ(&R)", .icon = ToolBarIcon(ToolIcon::Ruler),
         .hint = "ｽｹｰﾙ|ｽｹｰﾙの表示/非表示を切り替えます", .button = "bShowRuler", .check = Check::On,
         .run = on(&TMainForm::mShowRulerClick)},
        // The zoom menu's 100 % entry reads "100%(3)" with no accelerator mark; the status
        // bar's zoom menu keys every entry.
        {.name = "mScale50", .caption = "50%(&1)", .check = Check::Off, .group = kZoomMenu, .run = zoom(50)},
        {.name = "mScale75", .caption = "75%(&2)", .check = Check::Off, .group = kZoomMenu, .run = zoom(75)},
        {.name = "mScale100", .caption = "100%(3)", .check = Check::Off, .group = kZoomMenu, .run = zoom(100)},
        {.name = "mScale150", .caption = "150%(&4)", .check = Check::Off, .group = kZoomMenu, .run = zoom(150)},
        {.name = "mScale200", .caption = "200%(&5)", .check = Check::Off, .group = kZoomMenu, .run = zoom(200)},
        {.name = "pScale50", .caption = "50%(&1)", .check = Check::Off, .group = kZoomPopup, .run = zoom(50)},
        {.name = "pScale75", .caption = "75%(&2)", .check = Check::Off, .group = kZoomPopup, .run = zoom(75)},
        {.name = "pScale100", .caption = "100%(&3)", .check = Check::Off, .group = kZoomPopup, .run = zoom(100)},
        {.name = "pScale150", .caption = "150%(&4)", .check = Check::Off, .group = kZoomPopup, .run = zoom(150)},
        {.name = "pScale200", .caption = "200%(&5)", .check = Check::Off, .group = kZoomPopup, .run = zoom(200)},
        // Tools, with the buttons of the tool palette.
        {.name = "mToolSelect", .caption = "選択ﾂｰﾙ(&S)", .hint = "選択ﾂｰﾙ|", .button = "bToolSelect",
         .buttonCaption = "S", .check = Check::On, .group = kTools, .run = tool(tkSelect)},
        {.name = "mToolImage", .caption = "画像ﾂｰﾙ(&I)", .hint = "画像ﾂｰﾙ|", .button = "bToolImage",
         .buttonCaption = "I", .check = Check::Off, .group = kTools, .run = tool(tkImage)},
        {.name = "mToolText", .caption = "ﾃｷｽﾄﾂｰﾙ(&T)", .hint = "ﾃｷｽﾄﾂｰﾙ|", .button = "bToolText",
         .buttonCaption = "T", .check = Check::Off, .group = kTools, .run = tool(tkText)},
        {.name = "mToolLine", .caption = "直線ﾂｰﾙ(&L)", .hint = "直線ﾂｰﾙ|", .button = "bToolLine",
         .buttonCaption = "L", .check = Check::Off, .group = kTools, .run = tool(tkLine)},
        // The shape tool draws the shape of the pressed style button.
        {.name = "mToolShape", .caption = "図形ﾂｰﾙ(&P)", .hint = "図形ﾂｰﾙ|", .button = "bToolShape",
         .buttonCaption = "P", .check = Check::Off, .group = kTools,
         .run = [this] { SetTool(static_cast<ToolKind>(tkRect + int{ShapeStyle()})); }},
        {.name = "mToolMulti", .caption = "複数行ﾃｷｽﾄﾂｰﾙ(&M)", .hint = "複数行ﾃｷｽﾄﾂｰﾙ|", .button = "bToolMulti",
         .buttonCaption = "M", .check = Check::Off, .group = kTools, .run = tool(tkMultiText)},
        {.name = "mToolStyleRect", .caption = "四角形(&A)", .hint = "四角形|", .button = "bStyleRect",
         .buttonCaption = "A", .check = Check::On, .group = kShapeStyles, .run = style(dsRect)},
        {.name = "mToolStyleEllipse", .caption = "円形(&E)", .hint = "円形|", .button = "bStyleEllipse",
         .buttonCaption = "E", .check = Check::Off, .group = kShapeStyles, .run = style(dsEllipse)},
        {.name = "mToolStyleRound", .caption = "角丸四角形(&R)", .hint = "角丸四角形|", .button = "bStyleRound",
         .buttonCaption = "R", .check = Check::Off, .group = kShapeStyles, .run = style(dsRound)},
        {.name = "mToolTypeOutLine", .caption = "輪郭線のみ(&O)", .hint = "輪郭線のみ|", .button = "bTypeOutLine",
         .buttonCaption = "1", .check = Check::On, .group = kFillTypes, .run = fill(0)},
        {.name = "mToolTypeFlood", .caption = "塗りつぶし(&F)", .hint = "1色塗りつぶし|", .button = "bTypeFlood",
         .buttonCaption = "2", .check = Check::Off, .group = kFillTypes, .run = fill(1)},
        {.name = "mToolTypeHorz", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ水平(&H)", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ水平|", .button = "bTypeHorz",
         .buttonCaption = "3", .check = Check::Off, .group = kFillTypes, .run = fill(2)},
        {.name = "mToolTypeVert", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ垂直(&V)", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ垂直|", .button = "bTypeVert",
         .buttonCaption = "4", .check = Check::Off, .group = kFillTypes, .run = fill(3)},
        {.name = "mToolTypeRect", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ四角形(&R)", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ四角形|",
         .button = "bTypeRect", .buttonCaption = "5", .check = Check::Off, .group = kFillTypes, .run = fill(4)},
        {.name = "mToolTypeEllipse", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ円形(&E)", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ円形|",
         .button = "bTypeEllipse", .buttonCaption = "6", .check = Check::Off, .group = kFillTypes, .run = fill(5)},
        // The transparency check box of the tool palette runs it too.
        {.name = "mToolScan", .caption = "透過処理(&C)", .check = Check::Off, .run = on(&TMainForm::mToolScanClick)},
        {.name = "mToolBackGround", .caption = "背景の選択(&B)...", .icon = ToolBarIcon(ToolIcon::Background),
         .hint = "背景|背景を変更します", .button = "bToolBackGround", .run = on(&TMainForm::mToolBackGroundClick)},
        {.name = "mToolOption", .caption = "設定(&O)...", .icon = ToolBarIcon(ToolIcon::Options),
         .hint = "設定|設定の変更を行います", .button = "bToolOption", .run = on(&TMainForm::mToolOptionClick)},
        // Layers, with the buttons under the layer list and its context menu.
        {.name = "mLayerAdd", .caption = "ﾚｲﾔ追加(&A)...", .hint = "ﾚｲﾔ追加|ﾚｲﾔを追加します", .button = "bLayerAdd",
         .buttonCaption = "追加", .run = on(&TMainForm::mLayerAddClick)},
        {.name = "mLayerDelete", .caption = "ﾚｲﾔ削除(&D)", .hint = "ﾚｲﾔ削除|ﾚｲﾔを削除します",
         .button = "bLayerDelete", .buttonCaption = "削除", .run = on(&TMainForm::mLayerDeleteClick)},
        {.name = "mLayerNameChange", .caption = "名称変更(&C)...", .hint = "名称変更|ﾚｲﾔ名を変更します",
         .button = "bLayerNameChange", .buttonCaption = "名称変更", .run = on(&TMainForm::mLayerNameChangeClick)},
        {.name = "mLayerAllView", .caption = "ﾚｲﾔ一覧(&V)...", .hint = "ﾚｲﾔ一覧|", .button = "bLayerAllView",
         .buttonCaption = "ﾚｲﾔ一覧", .run = on(&TMainForm::mLayerAllViewClick)},
        {.name = "A1", .caption = "すべて表示(&A)", .run = on(&TMainForm::A1Click)},
        {.name = "C1", .caption = "すべて非表示(&C)", .run = on(&TMainForm::C1Click)},
        // Help.
        {.name = "Contents1", .caption = "目次(&C)", .shortcuts = {QKeySequence(QKeySequence::HelpContents)},
         .icon = ToolBarIcon(ToolIcon::Help), .hint = "ﾍﾙﾌﾟ|ﾍﾙﾌﾟを表示します", .button = "bHelp",
         .run = on(&TMainForm::Contents1Click)},
        {.name = "SearchforHelpOn1", .caption = "ﾄﾋﾟｯｸの検索(&S)...", .run = on(&TMainForm::SearchforHelpOn1Click)},
        {.name = "HowtoUseHelp1", .caption = "ﾍﾙﾌﾟの使い方(&H)", .run = on(&TMainForm::HowtoUseHelp1Click)},
        {.name = "About1", .caption = "ﾊﾞｰｼﾞｮﾝ情報(&A)...", .run = on(&TMainForm::About1Click)},
        // The canvas's context menu on the selected image or text, its layer and its place in
        // the stacking order; enabled by the selection. The turns' operation codes are the
        // picture transform's.
        {.name = "pImageChange", .caption = "画像の変更(&I)...", .enabled = false,
         .run = on(&TMainForm::pImageChangeClick)},
        {.name = "pTextChange", .caption = "ﾃｷｽﾄの変更(&X)...", .enabled = false,
         .run = on(&TMainForm::pTextChangeClick)},
        {.name = "pTurnRight", .caption = "右90°回転(&R)", .run = turn(0)},
        {.name = "pTurnLeft", .caption = "左90°回転(&L)", .run = turn(2)},
        {.name = "pTurnHorz", .caption = "上下180°回転(&T)", .run = turn(1)},
        {.name = "pTurnVert", .caption = "左右反転(&V)", .run = turn(3)},
        {.name = "pTurn", .caption = "回転・反転(&R)", .enabled = false,
         .submenu = {"pTurnRight", "pTurnLeft", "pTurnHorz", "pTurnVert"}},
        {.name = "pLayerMove", .caption = "ﾚｲﾔ移動(&L)...", .enabled = false, .run = on(&TMainForm::pLayerMoveClick)},
        {.name = "pOderFirst", .caption = "最前面に表示(&F)", .run = on(&TMainForm::pOderFirstClick)},
        {.name = "pOderBuffer", .caption = "一つ前に表示(&B)", .run = on(&TMainForm::pOderBufferClick)},
        {.name = "pOderAfter", .caption = "一つ後ろに表示(&A)", .run = on(&TMainForm::pOderAfterClick)},
        {.name = "pOderLast", .caption = "最背面に表示(&L)", .run = on(&TMainForm::pOderLastClick)},
        {.name = "pOder", .caption = "順序(&O)", .enabled = false,
         .submenu = {"pOderFirst", "pOderBuffer", "pOderAfter", "pOderLast"}},
        // The pen style menu of the tool palette's pen style label, by PenStyleIndex.
        {.name = "PenStyleSolid", .caption = "実線：━━━━━", .icon = penStyleSample(Qt::SolidLine),
         .iconInMenu = true, .run = penStyle(0)},
        {.name = "PenStyleDash", .caption = "破線：----------", .icon = penStyleSample(Qt::DashLine),
         .iconInMenu = true, .run = penStyle(1)},
        {.name = "PenStyleDot", .caption = "点線：……………", .icon = penStyleSample(Qt::DotLine),
         .iconInMenu = true, .run = penStyle(2)},
        {.name = "PenStyleDashDot", .caption = "一点鎖線：━・━", .icon = penStyleSample(Qt::DashDotLine),
         .iconInMenu = true, .run = penStyle(3)},
        {.name = "PenStyleDashDotDot", .caption = "二点鎖線━・・━", .icon = penStyleSample(Qt::DashDotDotLine),
         .iconInMenu = true, .run = penStyle(4)},
    };
}

void TMainForm::CreateMenus()
{
    const ActionTable& a = *actions_;
    const MenuEntry sep = kMenuSeparator;
    a.fillMenuBar(menuBar(), {
        {.caption = "ﾌｧｲﾙ(&F)", .entries = {{"mFileNew"}, {"mFileOpen"}, {"mFileSave"}, {"mFileSaveAs"}, sep,
                                             {"mFileSizeChange"}, sep, {"mFilePrint"}, {"mFileEasyPrint"},
                                             {"mFileAddressPrint"}, sep, {"mFileExit"}}},
        {.caption = "編集(&E)", .entries = {{"mEditUndo"}, sep, {"mEditCut"}, {"mEditCopy"}, {"mEditPaste"},
                                            {"mEditCopyItem"}, {"mEditDelete"}}},
        {.caption = "表示(&V)", .entries = {{"mShowToolBar"}, {"mShowStatusBar"}, {"mShowToolPalette"}, {"mShowGrid"},
                                            {"mShowRuler"}, sep,
                                            {.caption = "拡大率(&Z)", .entries = {{"mScale50"}, {"mScale75"},
                                                                                 {"mScale100"}, {"mScale150"},
                                                                                 {"mScale200"}}}}},
        {.caption = "ﾂｰﾙ(&T)", .entries = {{"mToolSelect"}, {"mToolImage"}, {"mToolText"}, {"mToolLine"},
                                           {"mToolShape"}, {"mToolMulti"}, sep, {"mToolStyleRect"},
                                           {"mToolStyleEllipse"}, {"mToolStyleRound"}, sep, {"mToolTypeOutLine"},
                                           {"mToolTypeFlood"}, {"mToolTypeHorz"}, {"mToolTypeVert"},
                                           {"mToolTypeRect"}, {"mToolTypeEllipse"}, {"mToolScan"}, sep,
                                           {"mToolBackGround"}, {"mToolOption"}}},
        {.caption = "ﾚｲﾔ(&L)", .entries = {{"mLayerAdd"}, {"mLayerDelete"}, {"mLayerNameChange"}, sep,
                                           {"mLayerAllView"}}},
        {.caption = "ﾍﾙﾌﾟ(&H)", .entries = {{"Contents1"}, {"SearchforHelpOn1"}, {"HowtoUseHelp1"}, sep, {"About1"}}},
    });

    // The canvas's context menu with the select tool: the edit commands, then those on the
    // selected image or text, then layer and stacking order.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    a.fillMenu(PopupMenu1, {{"mEditUndo"}, sep, {"mEditCut"}, {"mEditCopy"}, {"mEditPaste"}, {"mEditCopyItem"},
                            {"mEditDelete"}, sep, {"pImageChange"}, {"pTextChange"}, {"pTurn"}, sep, {"pLayerMove"},
                            {"pOder"}});
    // The status bar's zoom menu.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    a.fillMenu(PopupMenu2, {{"pScale50"}, {"pScale75"}, {"pScale100"}, {"pScale150"}, {"pScale200"}});
    // The pen styles, opened on the pen style label.
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    a.fillMenu(PopupMenu3, {{"PenStyleSolid"}, {"PenStyleDash"}, {"PenStyleDot"}, {"PenStyleDashDot"},
                            {"PenStyleDashDotDot"}});
    // The layer list's.
    LayerListMenu = new QMenu(this);
    LayerListMenu->setObjectName(QStringLiteral("LayerListMenu"));
    a.fillMenu(LayerListMenu, {{"A1"}, {"C1"}});
}

void TMainForm::CreateToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    actions_->fillToolBar(ToolBar1, {"mFileNew", "mFileOpen", "mFileSave", nullptr, "mEditCut", "mEditCopy",
                                     "mEditPaste", "mEditCopyItem", "mEditDelete", "mEditUndo", nullptr, "mShowGrid",
                                     "mShowRuler", nullptr, "mToolBackGround", "mToolOption", nullptr, "Contents1"});
}

QAction* TMainForm::Act(const QString& name) const { return (*actions_)[name]; }

}  // namespace pendra
