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

// The exclusive groups of the table.
enum Group { kNoGroup, kTools, kShapeStyles, kFillTypes, kZoomMenu, kZoomPopup };

// Qt::CTRL stands for the Command key on macOS, so one table serves each platform's habit. The
// helper takes a single key and adds only this modifier; Redo's second shortcut, which needs Shift
// as well, is therefore spelled out in the table.
QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

// A sample of a pen style for the pen style menu.
QIcon penStyleSample(Qt::PenStyle style)
{
    // A QPixmap needs a running QGuiApplication, and CommandTable draws these samples while it
    // builds its entries, so the table can only be made once the application object exists.
    QPixmap pix(100, 12);
    // A new pixmap has undefined contents, so it is filled before anything is drawn. The fixed
    // white keeps the black line readable whatever colour the menu itself has.
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setPen(QPen(Qt::black, 1, style));
    // y = 6 is the middle of the 12 pixel height, and x from 4 to 96 leaves a small margin at both
    // ends of the 100 pixel width. A change of the pixmap's size has to change these numbers too.
    p.drawLine(4, 6, 96, 6);
    return QIcon(pix);
}

}  // namespace

// Builds the entries by value. Their handlers capture this window, so they may run only while it
// lives. The menus, the tool bar, the submenu lists, Act and kFillTypeCommands refer to entries by
// name, as plain strings the compiler does not check; a renamed entry must be renamed in all of
// them. The text after the '|' in a hint is its long part, which may be empty. An entry of group
// -1 is a toggle of its own: five of them start ticked together, which an exclusive group would
// not allow.
std::vector<ActionEntry> TMainForm::CommandTable()
{
    // Wraps a handler without parameters. The inner lambda copies the member pointer, because
    // `handler` and these helper lambdas are gone once CommandTable returns, while the closures
    // stay in the table. A handler that needs an argument gets one of the helpers below instead.
    const auto on = [this](void (TMainForm::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    // The tool is fixed when the table is built: tool(tkLine) gives a closure that calls
    // SetTool(tkLine). The shape tool cannot use this, since its kind depends on the style button
    // pressed at the time of the click. Its own lambda adds ShapeStyle() to tkRect then, so the
    // shape kinds must follow tkRect in the order of TDrawStyle.
    const auto tool = [this](ToolKind kind) { return [this, kind] { SetTool(kind); }; };
    // Serves both zoom menus: mScale150 and pScale150 each run SetZoom(150). They are separate
    // entries in separate exclusive groups, so the same percentage can be ticked in both menus at
    // once. None of them starts ticked here.
    const auto zoom = [this](int percent) { return [this, percent] { SetZoom(percent); }; };
    // The style commands form a group apart from the tools, so choosing a style leaves the mark on
    // the current tool alone as far as the groups go. The rectangle starts checked, which gives
    // ShapeStyle a pressed button to read from the start.
    const auto style = [this](TDrawStyle s) { return [this, s] { mToolStyleClick(s); }; };
    // The fill entries follow the order of kFillTypeCommands, and their button texts count from 1:
    // index 2 is mToolTypeHorz, whose button reads "3" and whose handler calls
    // mToolTypeClick(dtHorz). A new fill type needs its place in that array as well as an entry
    // here.
    const auto fill = [this](TDrawType type) { return [this, type] { mToolTypeClick(type); }; };
    // The entry names do not tell the operation; the argument does. pTurnHorz passes Rotate180, a
    // half turn, and pTurnVert passes MirrorLeftRight, a mirror image.
    const auto turn = [this](BitmapTransform t) { return [this, t] { pTurnClick(t); }; };
    // Inside this lambda `style` is the parameter, not the helper of that name above. Each pen
    // entry states its style twice, as a TPenStyle for the command and as a Qt::PenStyle for the
    // sample, and the two must be kept in step by hand: psDash goes with Qt::DashLine.
    const auto penStyle = [this](TPenStyle style) { return [this, style] { PenStyleClick(style); }; };
    // Designated initializers must follow the order in which ActionEntry declares its members, so
    // a new entry keeps the order seen here, such as group, handler, enabled, button. The vector
    // copies the entries out of the initializer list, so whatever they hold must be copyable.
    // Commands that depend on the history, the clipboard or the selection start disabled; of the
    // turning and stacking commands only the parents pTurn and pOder do, which closes the way to
    // their submenus.
    return {
        // File.
        {.name = "mFileNew", .caption = "新規作成(&N)...", .shortcuts = {ctrl(Qt::Key_N)}, .icon = ToolIcon::FileNew,
         .hint = "新規作成|新しいﾗﾍﾞﾙを作成します", .handler = on(&TMainForm::mFileNewClick), .button = "bFileNew"},
        {.name = "mFileOpen", .caption = "開く(&O)...", .shortcuts = {ctrl(Qt::Key_O)}, .icon = ToolIcon::FileOpen,
         .hint = "開く|ﾌｧｲﾙを開きます", .handler = on(&TMainForm::mFileOpenClick), .button = "bFileOpen"},
        {.name = "mFileSave", .caption = "上書保存(&S)", .shortcuts = {ctrl(Qt::Key_S)}, .icon = ToolIcon::FileSave,
         .hint = "上書保存|ﾌｧｲﾙを上書き保存します", .handler = on(&TMainForm::mFileSaveClick), .button = "bFileSave"},
        {.name = "mFileSaveAs", .caption = "名前を付けて保存(&A)...", .handler = on(&TMainForm::mFileSaveAsClick)},
        {.name = "mFileSizeChange", .caption = "編集サイズの変更(&C)...", .handler = on(&TMainForm::mFileSizeChangeClick)},
        {.name = "mFilePrint", .caption = "印刷(&P)...", .shortcuts = {ctrl(Qt::Key_P)},
         .handler = on(&TMainForm::mFilePrintClick)},
        {.name = "mFileEasyPrint", .caption = "簡易印刷(&E)...", .hint = "CDラベルの簡易印刷を行います",
         .handler = on(&TMainForm::mFileEasyPrintClick)},
        {.name = "mFileAddressPrint", .caption = "宛名印刷(&D)...", .handler = on(&TMainForm::mFileAddressPrintClick)},
        {.name = "mFileExit", .caption = "終了(&X)", .handler = on(&TMainForm::mFileExitClick)},
        // Edit; the captions of Undo and Redo follow the history.
        {.name = "mEditUndo", .caption = "元に戻す(&U)", .shortcuts = {ctrl(Qt::Key_Z)}, .icon = ToolIcon::EditUndo,
         .hint = "元に戻す", .handler = on(&TMainForm::mEditUndoClick), .enabled = false, .button = "bEditUndo"},
        {.name = "mEditRedo", .caption = "やり直し(&R)",
         .shortcuts = {ctrl(Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, .icon = ToolIcon::EditRedo, .hint = "やり直し", .handler = on(&TMainForm::mEditRedoClick), .enabled = false,
         .button = "bEditRedo"},
        {.name = "mEditCut", .caption = "切り取り(&T)", .shortcuts = {ctrl(Qt::Key_X)}, .icon = ToolIcon::EditCut,
         .hint = "切り取り|", .handler = on(&TMainForm::mEditCutClick), .enabled = false, .button = "bEditCut"},
        {.name = "mEditCopy", .caption = "ｺﾋﾟｰ(&C)", .shortcuts = {ctrl(Qt::Key_C)}, .icon = ToolIcon::EditCopy,
         .hint = "ｺﾋﾟｰ|", .handler = on(&TMainForm::mEditCopyClick), .enabled = false, .button = "bEditCopy"},
        {.name = "mEditPaste", .caption = "貼り付け(&P)", .shortcuts = {ctrl(Qt::Key_V)}, .icon = ToolIcon::EditPaste,
         .hint = "貼り付け|", .handler = on(&TMainForm::mEditPasteClick), .enabled = false, .button = "bEditPaste"},
        {.name = "mEditCopyItem", .caption = "複製(&W)", .shortcuts = {ctrl(Qt::Key_W)}, .icon = ToolIcon::EditCopyItem,
         .hint = "複製|", .handler = on(&TMainForm::mEditCopyItemClick), .enabled = false, .button = "bEditCopyItem"},
        // Delete alone as well, as users expect; a text field that has the focus keeps it.
        {.name = "mEditDelete", .caption = "削除(&D)", .shortcuts = {ctrl(Qt::Key_Delete), QKeySequence(Qt::Key_Delete)},
         .icon = ToolIcon::EditDelete, .hint = "削除|", .handler = on(&TMainForm::mEditDeleteClick), .enabled = false,
         .button = "bEditDelete"},
        // View.
        {.name = "mShowToolBar", .caption = "ﾂｰﾙﾊﾞｰ(&T)", .group = -1, .handler = on(&TMainForm::mShowToolBarClick),
         .checked = true},
        {.name = "mShowStatusBar", .caption = "ｽﾃｰﾀｽﾊﾞｰ(&B)", .group = -1,
         .handler = on(&TMainForm::mShowStatusBarClick), .checked = true},
        {.name = "mShowToolPalette", .caption = "ﾂｰﾙﾊﾟﾚｯﾄ(&P)", .group = -1,
         .handler = on(&TMainForm::mShowToolPaletteClick), .checked = true},
        // The canvas shows the grid while it is ticked.
        {.name = "mShowGrid", .caption = "ｸﾞﾘｯﾄﾞ(&G)", .icon = ToolIcon::Grid, .hint = "ｸﾞﾘｯﾄﾞ|ｸﾞﾘｯﾄﾞの表示/非表示を切り替えます",
         .group = -1, .checked = true, .button = "bShowGrid"},
        {.name = "mShowRuler", .caption = "ﾙｰﾗｰ(&R)", .icon = ToolIcon::Ruler, .hint = "ｽｹｰﾙ|ｽｹｰﾙの表示/非表示を切り替えます",
         .group = -1, .handler = on(&TMainForm::mShowRulerClick), .checked = true, .button = "bShowRuler"},
        // The zoom menu's 100 % entry reads "100%(3)" with no accelerator mark; the status
        // bar's zoom menu keys every entry.
        {.name = "mScale50", .caption = "50%(&1)", .group = kZoomMenu, .handler = zoom(50)},
        {.name = "mScale75", .caption = "75%(&2)", .group = kZoomMenu, .handler = zoom(75)},
        {.name = "mScale100", .caption = "100%(3)", .group = kZoomMenu, .handler = zoom(100)},
        {.name = "mScale150", .caption = "150%(&4)", .group = kZoomMenu, .handler = zoom(150)},
        {.name = "mScale200", .caption = "200%(&5)", .group = kZoomMenu, .handler = zoom(200)},
        {.name = "pScale50", .caption = "50%(&1)", .group = kZoomPopup, .handler = zoom(50)},
        {.name = "pScale75", .caption = "75%(&2)", .group = kZoomPopup, .handler = zoom(75)},
        {.name = "pScale100", .caption = "100%(&3)", .group = kZoomPopup, .handler = zoom(100)},
        {.name = "pScale150", .caption = "150%(&4)", .group = kZoomPopup, .handler = zoom(150)},
        {.name = "pScale200", .caption = "200%(&5)", .group = kZoomPopup, .handler = zoom(200)},
        // Tools, with the buttons of the tool palette.
        {.name = "mToolSelect", .caption = "選択ﾂｰﾙ(&S)", .iconText = "S", .hint = "選択ﾂｰﾙ|", .group = kTools,
         .handler = tool(tkSelect), .checked = true, .button = "bToolSelect"},
        {.name = "mToolImage", .caption = "画像ﾂｰﾙ(&I)", .iconText = "I", .hint = "画像ﾂｰﾙ|", .group = kTools,
         .handler = tool(tkImage), .button = "bToolImage"},
        {.name = "mToolText", .caption = "ﾃｷｽﾄﾂｰﾙ(&T)", .iconText = "T", .hint = "ﾃｷｽﾄﾂｰﾙ|", .group = kTools,
         .handler = tool(tkText), .button = "bToolText"},
        {.name = "mToolLine", .caption = "直線ﾂｰﾙ(&L)", .iconText = "L", .hint = "直線ﾂｰﾙ|", .group = kTools,
         .handler = tool(tkLine), .button = "bToolLine"},
        // The shape tool draws the shape of the pressed style button.
        {.name = "mToolShape", .caption = "図形ﾂｰﾙ(&P)", .iconText = "P", .hint = "図形ﾂｰﾙ|", .group = kTools,
         .handler = [this] { SetTool(static_cast<ToolKind>(tkRect + int{ShapeStyle()})); }, .button = "bToolShape"},
        {.name = "mToolMulti", .caption = "複数行ﾃｷｽﾄﾂｰﾙ(&M)", .iconText = "M", .hint = "複数行ﾃｷｽﾄﾂｰﾙ|", .group = kTools,
         .handler = tool(tkMultiText), .button = "bToolMulti"},
        {.name = "mToolStyleRect", .caption = "四角形(&A)", .iconText = "A", .hint = "四角形|", .group = kShapeStyles,
         .handler = style(dsRect), .checked = true, .button = "bStyleRect"},
        {.name = "mToolStyleEllipse", .caption = "円形(&E)", .iconText = "E", .hint = "円形|", .group = kShapeStyles,
         .handler = style(dsEllipse), .button = "bStyleEllipse"},
        {.name = "mToolStyleRound", .caption = "角丸四角形(&R)", .iconText = "R", .hint = "角丸四角形|", .group = kShapeStyles,
         .handler = style(dsRound), .button = "bStyleRound"},
        {.name = "mToolTypeOutLine", .caption = "輪郭線のみ(&O)", .iconText = "1", .hint = "輪郭線のみ|", .group = kFillTypes,
         .handler = fill(dtLine), .checked = true, .button = "bTypeOutLine"},
        {.name = "mToolTypeFlood", .caption = "塗りつぶし(&F)", .iconText = "2", .hint = "1色塗りつぶし|", .group = kFillTypes,
         .handler = fill(dtFlood), .button = "bTypeFlood"},
        {.name = "mToolTypeHorz", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ水平(&H)", .iconText = "3", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ水平|",
         .group = kFillTypes, .handler = fill(dtHorz), .button = "bTypeHorz"},
        {.name = "mToolTypeVert", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ垂直(&V)", .iconText = "4", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ垂直|",
         .group = kFillTypes, .handler = fill(dtVert), .button = "bTypeVert"},
        {.name = "mToolTypeRect", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ四角形(&R)", .iconText = "5", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ四角形|",
         .group = kFillTypes, .handler = fill(dtRect), .button = "bTypeRect"},
        {.name = "mToolTypeEllipse", .caption = "ｸﾞﾗﾃﾞｰｼｮﾝ円形(&E)", .iconText = "6", .hint = "2色ｸﾞﾗﾃﾞｰｼｮﾝ円形|",
         .group = kFillTypes, .handler = fill(dtEllipse), .button = "bTypeEllipse"},
        // The transparency check box of the tool palette runs it too.
        {.name = "mToolScan", .caption = "透過処理(&C)", .group = -1, .handler = on(&TMainForm::mToolScanClick)},
        {.name = "mToolBackGround", .caption = "背景の選択(&B)...", .icon = ToolIcon::Background, .hint = "背景|背景を変更します",
         .handler = on(&TMainForm::mToolBackGroundClick), .button = "bToolBackGround"},
        {.name = "mToolOption", .caption = "設定(&O)...", .icon = ToolIcon::Options, .hint = "設定|設定の変更を行います",
         .handler = on(&TMainForm::mToolOptionClick), .button = "bToolOption"},
        // Layers, with the buttons under the layer list and its context menu.
        {.name = "mLayerAdd", .caption = "ﾚｲﾔ追加(&A)...", .iconText = "追加", .hint = "ﾚｲﾔ追加|ﾚｲﾔを追加します",
         .handler = on(&TMainForm::mLayerAddClick), .button = "bLayerAdd"},
        {.name = "mLayerDelete", .caption = "ﾚｲﾔ削除(&D)", .iconText = "削除", .hint = "ﾚｲﾔ削除|ﾚｲﾔを削除します",
         .handler = on(&TMainForm::mLayerDeleteClick), .button = "bLayerDelete"},
        {.name = "mLayerNameChange", .caption = "名称変更(&C)...", .iconText = "名称変更", .hint = "名称変更|ﾚｲﾔ名を変更します",
         .handler = on(&TMainForm::mLayerNameChangeClick), .button = "bLayerNameChange"},
        {.name = "mLayerAllView", .caption = "ﾚｲﾔ一覧(&V)...", .iconText = "ﾚｲﾔ一覧", .hint = "ﾚｲﾔ一覧|",
         .handler = on(&TMainForm::mLayerAllViewClick), .button = "bLayerAllView"},
        {.name = "A1", .caption = "すべて表示(&A)", .handler = on(&TMainForm::A1Click)},
        {.name = "C1", .caption = "すべて非表示(&C)", .handler = on(&TMainForm::C1Click)},
        // Help.
        {.name = "Contents1", .caption = "目次(&C)", .shortcuts = {QKeySequence(QKeySequence::HelpContents)},
         .icon = ToolIcon::Help, .hint = "ﾍﾙﾌﾟ|ﾍﾙﾌﾟを表示します", .handler = on(&TMainForm::Contents1Click),
         .button = "bHelp"},
        {.name = "SearchforHelpOn1", .caption = "ﾄﾋﾟｯｸの検索(&S)...", .handler = on(&TMainForm::SearchforHelpOn1Click)},
        {.name = "HowtoUseHelp1", .caption = "ﾍﾙﾌﾟの使い方(&H)", .handler = on(&TMainForm::HowtoUseHelp1Click)},
        {.name = "About1", .caption = "ﾊﾞｰｼﾞｮﾝ情報(&A)...", .handler = on(&TMainForm::About1Click)},
        // The canvas's context menu on the selected image or text, its layer and its place in
        // the stacking order; enabled by the selection. The turns' operation codes are the
        // picture transform's.
        {.name = "pImageChange", .caption = "画像の変更(&I)...", .handler = on(&TMainForm::pImageChangeClick),
         .enabled = false},
        {.name = "pTextChange", .caption = "ﾃｷｽﾄの変更(&X)...", .handler = on(&TMainForm::pTextChangeClick),
         .enabled = false},
        {.name = "pTurnRight", .caption = "右90°回転(&R)", .handler = turn(BitmapTransform::RotateClockwise)},
        {.name = "pTurnLeft", .caption = "左90°回転(&L)", .handler = turn(BitmapTransform::RotateCounterClockwise)},
        {.name = "pTurnHorz", .caption = "上下180°回転(&T)", .handler = turn(BitmapTransform::Rotate180)},
        {.name = "pTurnVert", .caption = "左右反転(&V)", .handler = turn(BitmapTransform::MirrorLeftRight)},
        {.name = "pTurn", .caption = "回転・反転(&R)", .enabled = false,
         .submenu = {"pTurnRight", "pTurnLeft", "pTurnHorz", "pTurnVert"}},
        {.name = "pLayerMove", .caption = "ﾚｲﾔ移動(&L)...", .handler = on(&TMainForm::pLayerMoveClick), .enabled = false},
        {.name = "pOderFirst", .caption = "最前面に表示(&F)", .handler = on(&TMainForm::pOderFirstClick)},
        {.name = "pOderBuffer", .caption = "一つ前に表示(&B)", .handler = on(&TMainForm::pOderBufferClick)},
        {.name = "pOderAfter", .caption = "一つ後ろに表示(&A)", .handler = on(&TMainForm::pOderAfterClick)},
        {.name = "pOderLast", .caption = "最背面に表示(&L)", .handler = on(&TMainForm::pOderLastClick)},
        {.name = "pOder", .caption = "順序(&O)", .enabled = false,
         .submenu = {"pOderFirst", "pOderBuffer", "pOderAfter", "pOderLast"}},
        // The pen style menu of the tool palette's pen style label, by PenStyleIndex.
        {.name = "PenStyleSolid", .caption = "実線：━━━━━", .handler = penStyle(psSolid),
         .menuIcon = penStyleSample(Qt::SolidLine)},
        {.name = "PenStyleDash", .caption = "破線：----------", .handler = penStyle(psDash),
         .menuIcon = penStyleSample(Qt::DashLine)},
        {.name = "PenStyleDot", .caption = "点線：……………", .handler = penStyle(psDot),
         .menuIcon = penStyleSample(Qt::DotLine)},
        {.name = "PenStyleDashDot", .caption = "一点鎖線：━・━", .handler = penStyle(psDashDot),
         .menuIcon = penStyleSample(Qt::DashDotLine)},
        {.name = "PenStyleDashDotDot", .caption = "二点鎖線━・・━", .handler = penStyle(psDashDotDot),
         .menuIcon = penStyleSample(Qt::DashDotDotLine)},
    };
}

// Run it once, after actions_ has been made: the table is dereferenced without a check, and a
// second run would append the menus to the bar again and replace the popup pointers. A "-" in a
// list separates groups of commands.
void TMainForm::CreateMenus()
{
    const ActionTable& a = *actions_;
    // The menus stand in the bar in the order of these addMenu calls, and the menu bar owns them.
    // The letters after '&' in the titles, F, E, V, T, L and H, are all different, so each Alt key
    // opens one menu directly; a new menu should take a free letter.
    a.fill(menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)")),
           {"mFileNew", "mFileOpen", "mFileSave", "mFileSaveAs", "-", "mFileSizeChange", "-", "mFilePrint",
            "mFileEasyPrint", "mFileAddressPrint", "-", "mFileExit"});
    a.fill(menuBar()->addMenu(QStringLiteral("編集(&E)")),
           {"mEditUndo", "mEditRedo", "-", "mEditCut", "mEditCopy", "mEditPaste", "mEditCopyItem", "mEditDelete"});
    // Kept in a variable because this menu is filled in two steps: first the toggles, then the
    // zoom submenu.
    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    // The closing "-" divides the toggles from the zoom submenu, which the next statement appends.
    // Swapping the two statements would put the submenu first and leave the separator at the end.
    a.fill(view, {"mShowToolBar", "mShowStatusBar", "mShowToolPalette", "mShowGrid", "mShowRuler", "-"});
    a.fill(view->addMenu(QStringLiteral("拡大率(&Z)")), {"mScale50", "mScale75", "mScale100", "mScale150", "mScale200"});
    // The first three blocks match the exclusive groups kTools, kShapeStyles and kFillTypes.
    // mToolScan shares the block of the fill types but is a toggle of its own, so ticking it does
    // not take the mark from a fill type.
    a.fill(menuBar()->addMenu(QStringLiteral("ﾂｰﾙ(&T)")),
           {"mToolSelect", "mToolImage", "mToolText", "mToolLine", "mToolShape", "mToolMulti", "-", "mToolStyleRect",
            "mToolStyleEllipse", "mToolStyleRound", "-", "mToolTypeOutLine", "mToolTypeFlood", "mToolTypeHorz",
            "mToolTypeVert", "mToolTypeRect", "mToolTypeEllipse", "mToolScan", "-", "mToolBackGround", "mToolOption"});
    a.fill(menuBar()->addMenu(QStringLiteral("ﾚｲﾔ(&L)")),
           {"mLayerAdd", "mLayerDelete", "mLayerNameChange", "-", "mLayerAllView"});
    // Contents1 carries the platform's standard help key, F1 on Windows, and is also the last
    // button of the tool bar.
    a.fill(menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)")),
           {"Contents1", "SearchforHelpOn1", "HowtoUseHelp1", "-", "About1"});

    // The canvas's context menu with the select tool: the edit commands, then those on the
    // selected image or text, then layer and stacking order.
    const auto popup = [this](const char* name) {
        // The window is the parent and deletes the menu with itself, so the members that point to
        // these menus must not be deleted. Unlike the menus above, these hang on no menu bar and
        // show only when something opens them.
        auto* menu = new QMenu(this);
        // The object name lets the menu be found with findChild. It is read as Latin-1, which
        // suits the plain ASCII names passed here.
        menu->setObjectName(QLatin1String(name));
        return menu;
    };
    PopupMenu1 = popup("PopupMenu1");
    // pTurn and pOder are listed by their own names only; the four commands under each come from
    // the submenu lists of their table entries, so a command is added to those submenus in the
    // table and not here.
    a.fill(PopupMenu1, {"mEditUndo", "mEditRedo", "-", "mEditCut", "mEditCopy", "mEditPaste", "mEditCopyItem",
                        "mEditDelete", "-", "pImageChange", "pTextChange", "pTurn", "-", "pLayerMove", "pOder"});
    // The status bar's zoom menu.
    PopupMenu2 = popup("PopupMenu2");
    // The pScale entries, not the mScale ones of the View menu: these belong to the kZoomPopup
    // group.
    a.fill(PopupMenu2, {"pScale50", "pScale75", "pScale100", "pScale150", "pScale200"});
    // The pen styles, opened on the pen style label.
    PopupMenu3 = popup("PopupMenu3");
    a.fill(PopupMenu3, {"PenStyleSolid", "PenStyleDash", "PenStyleDot", "PenStyleDashDot", "PenStyleDashDotDot"});
    // The layer list's.
    LayerListMenu = popup("LayerListMenu");
    // These two commands appear in no other menu and have no shortcut, button or icon in the
    // table, so this menu is their only place among those built here.
    a.fill(LayerListMenu, {"A1", "C1"});
}

// Like CreateMenus it needs actions_ in place and is meant to run once, since each call would add
// another bar.
void TMainForm::CreateToolBar()
{
    // The window creates the bar and owns it; ToolBar1 only points to it. The text given here is
    // the bar's title, which Qt shows in the main window's own context menu of tool bars.
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    // QMainWindow::saveState and restoreState tell tool bars apart by this name, and the title
    // does not set it.
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // The user cannot drag the bar to another edge or float it.
    ToolBar1->setMovable(false);
    // Sets the size explicitly, as the default depends on the platform's style and would change
    // the height of the bar with it.
    ToolBar1->setIconSize(QSize(16, 16));
    // Each command listed here has an icon in the table; those with only an iconText, such as the
    // tools and the layer commands, are left out. Undo and Redo come after Delete here, while the
    // Edit menu starts with them.
    actions_->fill(ToolBar1, {"mFileNew", "mFileOpen", "mFileSave", "-", "mEditCut", "mEditCopy", "mEditPaste",
                              "mEditCopyItem", "mEditDelete", "mEditUndo", "mEditRedo", "-", "mShowGrid", "mShowRuler",
                              "-", "mToolBackGround", "mToolOption", "-", "Contents1"});
}

// Usable only once actions_ is set. The name is the entry's own, such as "mEditUndo", not that of
// its button, "bEditUndo".
QAction* TMainForm::Act(const QString& name) const { return (*actions_)[name]; }

}  // namespace pendra
