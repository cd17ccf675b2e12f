// The editor window's layout: menus, tool bars, tool palette, canvas area, status bar.
// Controls whose commands come with their own features show their start values here.
#include "controls/color_palette.h"
#include "controls/scaler.h"
#include "controls/up_down.h"
#include "controls/zp_scroll_box.h"
#include "editor/number_field.h"
#include "editor/color_swatch.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"
#include "controls/tool_icons.h"
#include "platform/fonts.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace pendra {

namespace {

constexpr std::array<int, 5> kZoomSteps = {50, 75, 100, 150, 200};

QAction* menuEntry(QMenu* menu, const QString& caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(caption);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

QToolButton* toolButton(QWidget* parent, const QString& caption, const QString& hint, bool checkable = false)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    SetHint(b, hint);
    return b;
}

// The tool bar button of a command: it shows the command's action, which takes the
// button's icon and hint (the menu entry keeps its caption and shows no icon).
QToolButton* barButton(QToolBar* bar, QAction* action, ToolIcon icon, const QString& hint)
{
    action->setIcon(ToolBarIcon(icon));
    action->setIconVisibleInMenu(false);
    SetHint(action, hint);
    bar->addAction(action);
    return static_cast<QToolButton*>(bar->widgetForAction(action));
}

// A button of the tool palette showing a command's action under its own short caption.
QToolButton* paletteButton(QWidget* parent, QAction* action, const QString& caption, const QString& hint)
{
    action->setIconText(caption);
    SetHint(action, hint);
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    return b;
}

// A right-aligned number field with its up-down, which wraps at its ends.
std::pair<NumberField*, TUpDown*> numberBox(QWidget* parent, int min, int max, const QString& hint)
{
    auto* field = new NumberField(parent);
    field->setFixedWidth(40);
    SetHint(field, hint);
    auto* upDown = new TUpDown(parent);
    upDown->setFixedSize(16, 22);
    upDown->setRange(min, max);
    upDown->setWrap(true);
    upDown->setAssociate(field);
    return {field, upDown};
}

// A sample of a pen style for the pen style label.
QPixmap penStyleSample(Qt::PenStyle style)
{
    QPixmap pix(100, 12);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setPen(QPen(Qt::black, 1, style));
    p.drawLine(4, 6, 96, 6);
    return pix;
}

}  // namespace

void TMainForm::CreateLayout()
{
    CreateMenus();
    CreateToolBars();
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    CreateCanvasArea();
    CreateTextBox();
    CreateToolPalette();
    row->addWidget(Panel1, 1);
    row->addWidget(ToolPalette);
    setCentralWidget(central);
    CreateStatusBar();
    CreatePopupMenu1();
    NameControls();
    CreateLayerCommands();
    CreatePropertyCommands();
    // The least window shows every menu of the menu bar, the bars and a piece of canvas.
    setMinimumSize(std::max(minimumSizeHint().width(), menuBar()->sizeHint().width()), minimumSizeHint().height());
}

// The canvas's context menu: the edit commands, then those on the selected image or text,
// then layer and stacking order.
void TMainForm::CreatePopupMenu1()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(mEditUndo);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({mEditCut, mEditCopy, mEditPaste, mEditCopyItem, mEditDelete});
    PopupMenu1->addSeparator();
    pImageChange = PopupMenu1->addAction(QStringLiteral("画像の変更(&I)..."));
    pTextChange = PopupMenu1->addAction(QStringLiteral("ﾃｷｽﾄの変更(&X)..."));
    QMenu* turn = PopupMenu1->addMenu(QStringLiteral("回転・反転(&R)"));
    pTurn = turn->menuAction();
    pTurnRight = turn->addAction(QStringLiteral("右90°回転(&R)"));
    pTurnLeft = turn->addAction(QStringLiteral("左90°回転(&L)"));
    pTurnHorz = turn->addAction(QStringLiteral("上下180°回転(&T)"));
    pTurnVert = turn->addAction(QStringLiteral("左右反転(&V)"));
    PopupMenu1->addSeparator();
    pLayerMove = PopupMenu1->addAction(QStringLiteral("ﾚｲﾔ移動(&L)..."));
    QMenu* order = PopupMenu1->addMenu(QStringLiteral("順序(&O)"));
    pOder = order->menuAction();
    pOderFirst = order->addAction(QStringLiteral("最前面に表示(&F)"));
    pOderBuffer = order->addAction(QStringLiteral("一つ前に表示(&B)"));
    pOderAfter = order->addAction(QStringLiteral("一つ後ろに表示(&A)"));
    pOderLast = order->addAction(QStringLiteral("最背面に表示(&L)"));
    for (QAction* a : {pImageChange, pTextChange, pTurn, pLayerMove, pOder})
        a->setEnabled(false);
}

void TMainForm::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mFileNew = menuEntry(file, QStringLiteral("新規作成(&N)..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    mFileOpen = menuEntry(file, QStringLiteral("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mFileSave = menuEntry(file, QStringLiteral("上書保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mFileSaveAs = menuEntry(file, QStringLiteral("名前を付けて保存(&A)..."));
    file->addSeparator();
    mFileSizeChange = menuEntry(file, QStringLiteral("編集サイズの変更(&C)..."));
    file->addSeparator();
    mFilePrint = menuEntry(file, QStringLiteral("印刷(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    mFileEasyPrint = menuEntry(file, QStringLiteral("簡易印刷(&E)..."));
    SetHint(mFileEasyPrint, QStringLiteral("CDラベルの簡易印刷を行います"));
    mFileAddressPrint = menuEntry(file, QStringLiteral("宛名印刷(&D)..."));
    file->addSeparator();
    mFileExit = menuEntry(file, QStringLiteral("終了(&X)"));
    connect(mFileNew, &QAction::triggered, this, &TMainForm::mFileNewClick);
    connect(mFileOpen, &QAction::triggered, this, &TMainForm::mFileOpenClick);
    connect(mFileSave, &QAction::triggered, this, &TMainForm::mFileSaveClick);
    connect(mFileSaveAs, &QAction::triggered, this, &TMainForm::mFileSaveAsClick);
    connect(mFileSizeChange, &QAction::triggered, this, &TMainForm::mFileSizeChangeClick);
    connect(mFilePrint, &QAction::triggered, this, &TMainForm::mFilePrintClick);
    connect(mFileEasyPrint, &QAction::triggered, this, &TMainForm::mFileEasyPrintClick);
    connect(mFileAddressPrint, &QAction::triggered, this, &TMainForm::mFileAddressPrintClick);
    connect(mFileExit, &QAction::triggered, this, &TMainForm::mFileExitClick);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    mEditUndo = menuEntry(edit, QStringLiteral("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addSeparator();
    mEditCut = menuEntry(edit, QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mEditCopy = menuEntry(edit, QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mEditPaste = menuEntry(edit, QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mEditCopyItem = menuEntry(edit, QStringLiteral("複製(&W)"), QKeySequence(Qt::CTRL | Qt::Key_W));
    mEditDelete = menuEntry(edit, QStringLiteral("削除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Delete alone as well, as users expect; a text field that has the focus keeps it.
    mEditDelete->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::Key_Delete)});
    for (QAction* a : {mEditUndo, mEditCut, mEditCopy, mEditPaste, mEditCopyItem, mEditDelete})
        a->setEnabled(false);
    connect(mEditUndo, &QAction::triggered, this, &TMainForm::mEditUndoClick);
    connect(mEditCut, &QAction::triggered, this, &TMainForm::mEditCutClick);
    connect(mEditCopy, &QAction::triggered, this, &TMainForm::mEditCopyClick);
    connect(mEditPaste, &QAction::triggered, this, &TMainForm::mEditPasteClick);
    connect(mEditCopyItem, &QAction::triggered, this, &TMainForm::mEditCopyItemClick);
    connect(mEditDelete, &QAction::triggered, this, &TMainForm::mEditDeleteClick);

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    mShowToolBar = menuEntry(view, QStringLiteral("ﾂｰﾙﾊﾞｰ(&T)"));
    mShowStatusBar = menuEntry(view, QStringLiteral("ｽﾃｰﾀｽﾊﾞｰ(&B)"));
    mShowToolPalette = menuEntry(view, QStringLiteral("ﾂｰﾙﾊﾟﾚｯﾄ(&P)"));
    mShowGrid = menuEntry(view, QStringLiteral("ｸﾞﾘｯﾄﾞ(&G)"));
    mShowRuler = menuEntry(view, QStringLiteral("ﾙｰﾗｰ(&R)"));
    for (QAction* a : {mShowToolBar, mShowStatusBar, mShowToolPalette, mShowGrid, mShowRuler}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    connect(mShowToolBar, &QAction::triggered, this, &TMainForm::mShowToolBarClick);
    connect(mShowStatusBar, &QAction::triggered, this, &TMainForm::mShowStatusBarClick);
    connect(mShowToolPalette, &QAction::triggered, this, &TMainForm::mShowToolPaletteClick);
    connect(mShowGrid, &QAction::triggered, this, &TMainForm::mShowGridClick);
    connect(mShowRuler, &QAction::triggered, this, &TMainForm::mShowRulerClick);
    view->addSeparator();

    // The zoom entries of the menu and of the status bar's context menu.
    QMenu* zoom = view->addMenu(QStringLiteral("拡大率(&Z)"));
    PopupMenu2 = new QMenu(this);
    auto* menuGroup = new QActionGroup(this);
    auto* popupGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
        const int percent = kZoomSteps[i];
        // The menu's 100 % entry reads "100%(3)" with no accelerator mark; the others are keyed.
        const QString menuCaption = percent == 100 ? QStringLiteral("100%(3)") : QStringLiteral("%1%(&%2)").arg(percent).arg(i + 1);
        mScale[i] = menuGroup->addAction(menuCaption);
        pScale[i] = popupGroup->addAction(QStringLiteral("%1%(&%2)").arg(percent).arg(i + 1));
        for (QAction* a : {mScale[i], pScale[i]}) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, percent] { SetZoom(percent); });
        }
        zoom->addAction(mScale[i]);
        PopupMenu2->addAction(pScale[i]);
    }

    QMenu* tool = menuBar()->addMenu(QStringLiteral("ﾂｰﾙ(&T)"));
    auto* tools = new QActionGroup(this);
    mToolSelect = tools->addAction(QStringLiteral("選択ﾂｰﾙ(&S)"));
    mToolImage = tools->addAction(QStringLiteral("画像ﾂｰﾙ(&I)"));
    mToolText = tools->addAction(QStringLiteral("ﾃｷｽﾄﾂｰﾙ(&T)"));
    mToolLine = tools->addAction(QStringLiteral("直線ﾂｰﾙ(&L)"));
    mToolShape = tools->addAction(QStringLiteral("図形ﾂｰﾙ(&P)"));
    mToolMulti = tools->addAction(QStringLiteral("複数行ﾃｷｽﾄﾂｰﾙ(&M)"));
    for (QAction* a : tools->actions()) {
        a->setCheckable(true);
        tool->addAction(a);
    }
    mToolSelect->setChecked(true);
    const std::pair<QAction*, ToolKind> toolCommands[] = {{mToolSelect, tkSelect}, {mToolImage, tkImage},
                                                          {mToolText, tkText},     {mToolLine, tkLine},
                                                          {mToolMulti, tkMultiText}};
    for (const auto& [action, kind] : toolCommands)
        connect(action, &QAction::triggered, this, [this, kind = kind] { SetTool(kind); });
    // The shape tool draws the shape of the pressed style button.
    connect(mToolShape, &QAction::triggered, this,
            [this] { SetTool(static_cast<ToolKind>(tkRect + int{ShapeStyle()})); });
    tool->addSeparator();
    auto* styles = new QActionGroup(this);
    mToolStyleRect = styles->addAction(QStringLiteral("四角形(&A)"));
    mToolStyleEllipse = styles->addAction(QStringLiteral("円形(&E)"));
    mToolStyleRound = styles->addAction(QStringLiteral("角丸四角形(&R)"));
    for (QAction* a : styles->actions()) {
        a->setCheckable(true);
        tool->addAction(a);
    }
    mToolStyleRect->setChecked(true);
    tool->addSeparator();
    auto* types = new QActionGroup(this);
    const QStringList typeCaptions = {QStringLiteral("輪郭線のみ(&O)"),       QStringLiteral("塗りつぶし(&F)"),
                                      QStringLiteral("ｸﾞﾗﾃﾞｰｼｮﾝ水平(&H)"),   QStringLiteral("ｸﾞﾗﾃﾞｰｼｮﾝ垂直(&V)"),
                                      QStringLiteral("ｸﾞﾗﾃﾞｰｼｮﾝ四角形(&R)"), QStringLiteral("ｸﾞﾗﾃﾞｰｼｮﾝ円形(&E)")};
    for (std::size_t i = 0; i < mToolType.size(); ++i) {
        mToolType[i] = types->addAction(typeCaptions[static_cast<int>(i)]);
        mToolType[i]->setCheckable(true);
        tool->addAction(mToolType[i]);
    }
    mToolType[0]->setChecked(true);
    mToolScan = menuEntry(tool, QStringLiteral("透過処理(&C)"));
    mToolScan->setCheckable(true);
    tool->addSeparator();
    mToolBackGround = menuEntry(tool, QStringLiteral("背景の選択(&B)..."));
    mToolOption = menuEntry(tool, QStringLiteral("設定(&O)..."));
    connect(mToolBackGround, &QAction::triggered, this, &TMainForm::mToolBackGroundClick);
    connect(mToolOption, &QAction::triggered, this, &TMainForm::mToolOptionClick);

    QMenu* layer = menuBar()->addMenu(QStringLiteral("ﾚｲﾔ(&L)"));
    mLayerAdd = menuEntry(layer, QStringLiteral("ﾚｲﾔ追加(&A)..."));
    mLayerDelete = menuEntry(layer, QStringLiteral("ﾚｲﾔ削除(&D)"));
    mLayerNameChange = menuEntry(layer, QStringLiteral("名称変更(&C)..."));
    layer->addSeparator();
    mLayerAllView = menuEntry(layer, QStringLiteral("ﾚｲﾔ一覧(&V)..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    Contents1 = menuEntry(help, QStringLiteral("目次(&C)"), QKeySequence::HelpContents);
    SearchforHelpOn1 = menuEntry(help, QStringLiteral("ﾄﾋﾟｯｸの検索(&S)..."));
    HowtoUseHelp1 = menuEntry(help, QStringLiteral("ﾍﾙﾌﾟの使い方(&H)"));
    help->addSeparator();
    About1 = menuEntry(help, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    connect(Contents1, &QAction::triggered, this, &TMainForm::Contents1Click);
    connect(SearchforHelpOn1, &QAction::triggered, this, &TMainForm::SearchforHelpOn1Click);
    connect(HowtoUseHelp1, &QAction::triggered, this, &TMainForm::HowtoUseHelp1Click);
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
}

// Menu entries and buttons carry their system names as object names.
void TMainForm::NameControls()
{
    const std::pair<QObject*, const char*> named[] = {
        {mFileNew, "mFileNew"},
        {mFileOpen, "mFileOpen"},
        {mFileSave, "mFileSave"},
        {mFileSaveAs, "mFileSaveAs"},
        {mFileSizeChange, "mFileSizeChange"},
        {mFilePrint, "mFilePrint"},
        {mFileEasyPrint, "mFileEasyPrint"},
        {mFileAddressPrint, "mFileAddressPrint"},
        {mFileExit, "mFileExit"},
        {mEditUndo, "mEditUndo"},
        {mEditCut, "mEditCut"},
        {mEditCopy, "mEditCopy"},
        {mEditPaste, "mEditPaste"},
        {mEditCopyItem, "mEditCopyItem"},
        {mEditDelete, "mEditDelete"},
        {mShowToolBar, "mShowToolBar"},
        {mShowStatusBar, "mShowStatusBar"},
        {mShowToolPalette, "mShowToolPalette"},
        {mShowGrid, "mShowGrid"},
        {mShowRuler, "mShowRuler"},
        {mToolScan, "mToolScan"},
        {mToolBackGround, "mToolBackGround"},
        {mToolOption, "mToolOption"},
        {mLayerAdd, "mLayerAdd"},
        {mLayerDelete, "mLayerDelete"},
        {mLayerNameChange, "mLayerNameChange"},
        {mLayerAllView, "mLayerAllView"},
        {Contents1, "Contents1"},
        {SearchforHelpOn1, "SearchforHelpOn1"},
        {HowtoUseHelp1, "HowtoUseHelp1"},
        {About1, "About1"},
        {mToolSelect, "mToolSelect"},
        {mToolImage, "mToolImage"},
        {mToolText, "mToolText"},
        {mToolLine, "mToolLine"},
        {mToolShape, "mToolShape"},
        {mToolMulti, "mToolMulti"},
        {mToolStyleRect, "mToolStyleRect"},
        {mToolStyleEllipse, "mToolStyleEllipse"},
        {mToolStyleRound, "mToolStyleRound"},
        {mToolType[0], "mToolTypeOutLine"},
        {mToolType[1], "mToolTypeFlood"},
        {mToolType[2], "mToolTypeHorz"},
        {mToolType[3], "mToolTypeVert"},
        {mToolType[4], "mToolTypeRect"},
        {mToolType[5], "mToolTypeEllipse"},
        {bFileNew, "bFileNew"},
        {bFileOpen, "bFileOpen"},
        {bFileSave, "bFileSave"},
        {bEditCut, "bEditCut"},
        {bEditCopy, "bEditCopy"},
        {bEditPaste, "bEditPaste"},
        {bEditCopyItem, "bEditCopyItem"},
        {bEditDelete, "bEditDelete"},
        {bEditUndo, "bEditUndo"},
        {bShowGrid, "bShowGrid"},
        {bShowRuler, "bShowRuler"},
        {bToolBackGround, "bToolBackGround"},
        {bToolOption, "bToolOption"},
        {bHelp, "bHelp"},
        {bToolSelect, "bToolSelect"},
        {bToolImage, "bToolImage"},
        {bToolText, "bToolText"},
        {bToolLine, "bToolLine"},
        {bToolShape, "bToolShape"},
        {bToolMulti, "bToolMulti"},
        {bStyleRect, "bStyleRect"},
        {bStyleEllipse, "bStyleEllipse"},
        {bStyleRound, "bStyleRound"},
        {bType[0], "bTypeOutLine"},
        {bType[1], "bTypeFlood"},
        {bType[2], "bTypeHorz"},
        {bType[3], "bTypeVert"},
        {bType[4], "bTypeRect"},
        {bType[5], "bTypeEllipse"},
        {ScanCheck, "ScanCheck"},
        {bLayerAdd, "bLayerAdd"},
        {bLayerDelete, "bLayerDelete"},
        {bLayerNameChange, "bLayerNameChange"},
        {bLayerAllView, "bLayerAllView"},
        {pImageChange, "pImageChange"},
        {pTextChange, "pTextChange"},
        {pTurn, "pTurn"},
        {pTurnRight, "pTurnRight"},
        {pTurnLeft, "pTurnLeft"},
        {pTurnHorz, "pTurnHorz"},
        {pTurnVert, "pTurnVert"},
    };
    for (const auto& [object, name] : named)
        object->setObjectName(QLatin1String(name));
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
        mScale[i]->setObjectName(QStringLiteral("mScale%1").arg(kZoomSteps[i]));
        pScale[i]->setObjectName(QStringLiteral("pScale%1").arg(kZoomSteps[i]));
    }
}

void TMainForm::CreateToolBars()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    bFileNew = barButton(ToolBar1, mFileNew, ToolIcon::FileNew, QStringLiteral("新規作成|新しいﾗﾍﾞﾙを作成します"));
    bFileOpen = barButton(ToolBar1, mFileOpen, ToolIcon::FileOpen, QStringLiteral("開く|ﾌｧｲﾙを開きます"));
    bFileSave = barButton(ToolBar1, mFileSave, ToolIcon::FileSave, QStringLiteral("上書保存|ﾌｧｲﾙを上書き保存します"));
    ToolBar1->addSeparator();
    bEditCut = barButton(ToolBar1, mEditCut, ToolIcon::EditCut, QStringLiteral("切り取り|"));
    bEditCopy = barButton(ToolBar1, mEditCopy, ToolIcon::EditCopy, QStringLiteral("ｺﾋﾟｰ|"));
    bEditPaste = barButton(ToolBar1, mEditPaste, ToolIcon::EditPaste, QStringLiteral("貼り付け|"));
    bEditCopyItem = barButton(ToolBar1, mEditCopyItem, ToolIcon::EditCopyItem, QStringLiteral("複製|"));
    bEditDelete = barButton(ToolBar1, mEditDelete, ToolIcon::EditDelete, QStringLiteral("削除|"));
    bEditUndo = barButton(ToolBar1, mEditUndo, ToolIcon::EditUndo, QStringLiteral("元に戻す"));
    ToolBar1->addSeparator();
    bShowGrid = barButton(ToolBar1, mShowGrid, ToolIcon::Grid, QStringLiteral("ｸﾞﾘｯﾄﾞ|ｸﾞﾘｯﾄﾞの表示/非表示を切り替えます"));
    bShowRuler = barButton(ToolBar1, mShowRuler, ToolIcon::Ruler, QStringLiteral("ｽｹｰﾙ|ｽｹｰﾙの表示/非表示を切り替えます"));
    ToolBar1->addSeparator();
    bToolBackGround = barButton(ToolBar1, mToolBackGround, ToolIcon::Background, QStringLiteral("背景|背景を変更します"));
    bToolOption = barButton(ToolBar1, mToolOption, ToolIcon::Options, QStringLiteral("設定|設定の変更を行います"));
    ToolBar1->addSeparator();
    bHelp = barButton(ToolBar1, Contents1, ToolIcon::Help, QStringLiteral("ﾍﾙﾌﾟ|ﾍﾙﾌﾟを表示します"));

    // The text bar.
    addToolBarBreak();
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    FontNameBox = new QComboBox(ToolBar2);
    FontNameBox->setEditable(true);
    FontNameBox->setMinimumWidth(170);
    FontNameBox->addItems(fontFamilyNames());
    SetHint(FontNameBox, QStringLiteral("ﾌｫﾝﾄの変更|ﾌｫﾝﾄを変更します"));
    ToolBar2->addWidget(FontNameBox);
    FontSizeBox = new QComboBox(ToolBar2);
    FontSizeBox->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FontSizeBox->addItem(QString::number(size));
    SetHint(FontSizeBox, QStringLiteral("ﾌｫﾝﾄｻｲｽﾞ|ﾌｫﾝﾄｻｲｽﾞを変更します"));
    FontSizeBox->setMinimumWidth(50);
    ToolBar2->addWidget(FontSizeBox);
    ToolBar2->addSeparator();
    auto styleButton = [this](const QString& caption, const QString& hint, auto apply) {
        QToolButton* b = toolButton(ToolBar2, caption, hint, true);
        QFont f = b->font();
        apply(f);
        b->setFont(f);
        ToolBar2->addWidget(b);
        return b;
    };
    bBold = styleButton(QStringLiteral("B"), QStringLiteral("太字|"), [](QFont& f) { f.setBold(true); });
    bItalic = styleButton(QStringLiteral("I"), QStringLiteral("斜体|"), [](QFont& f) { f.setItalic(true); });
    bUnderLine = styleButton(QStringLiteral("U"), QStringLiteral("下線|"), [](QFont& f) { f.setUnderline(true); });
    bStrikeOut = styleButton(QStringLiteral("S"), QStringLiteral("取消線|"), [](QFont& f) { f.setStrikeOut(true); });
    bGradText = styleButton(QStringLiteral("G"), QStringLiteral("ｸﾞﾗﾃﾞｰｼｮﾝ|"), [](QFont&) {});
    bScanText = styleButton(QStringLiteral("O"), QStringLiteral("中抜き|"), [](QFont&) {});
    ToolBar2->addSeparator();
    TextTypeBox = new QComboBox(ToolBar2);
    TextTypeBox->addItems({QStringLiteral("横書き"), QStringLiteral("縦書き"), QStringLiteral("弧状配置(上)"),
                           QStringLiteral("弧状配置(下)")});
    SetHint(TextTypeBox, QStringLiteral("文字配置|文字配置を変更します"));
    ToolBar2->addWidget(TextTypeBox);
    ToolBar2->addSeparator();
    // Each with its caption; the tool bar shows and hides a widget through its action.
    auto pitchBox = [this](const QString& caption, NumberField*& field, TUpDown*& upDown) {
        QAction* label = ToolBar2->addWidget(new QLabel(caption, ToolBar2));
        std::tie(field, upDown) = numberBox(ToolBar2, 0, 100, QStringLiteral("文字間|文字間の距離(ﾋﾟｸｾﾙ)を決めます"));
        return std::vector<QAction*>{label, ToolBar2->addWidget(field), ToolBar2->addWidget(upDown)};
    };
    pitchBox(QStringLiteral(" 文字間："), Memo2, PichBox);
    linePitchActions_ = pitchBox(QStringLiteral(" 行間："), Memo3, LinePichBox);
}

void TMainForm::CreateToolPalette()
{
    // The column scrolls in a window shorter than itself, which may then still be restored
    // at its saved size.
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ToolPalette"));
    area->setFixedWidth(185);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    ToolPalette = area;
    auto* content = new QWidget(area);
    // A pressed button (the tool, the shape style, the fill type in force) stands out in
    // the selection colour; the style's own pressed look differs from the raised one by a
    // shade only.
    content->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid palette(mid); border-radius: 2px; background: palette(button); }"
        "QToolButton:hover { background: palette(light); }"
        "QToolButton:checked { border-color: palette(shadow); background: palette(highlight);"
        " color: palette(highlighted-text); font-weight: bold; }"));
    auto* column = new QVBoxLayout(content);
    // Room for the 180 pixels of the colour palette.
    column->setContentsMargins(2, 4, 3, 4);
    column->setSpacing(4);

    // A row of buttons showing the actions of an exclusive group of the Tool menu.
    auto buttonRow = [content, column](const std::vector<QAction*>& actions, const QStringList& captions,
                                    const QStringList& hints) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        std::vector<QToolButton*> buttons;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            QToolButton* b = paletteButton(content, actions[i], captions[int(i)], hints[int(i)]);
            b->setFixedSize(26, 24);
            row->addWidget(b);
            buttons.push_back(b);
        }
        row->addStretch();
        column->addLayout(row);
        return buttons;
    };
    auto toolRow = buttonRow({mToolSelect, mToolImage, mToolText, mToolLine, mToolShape, mToolMulti},
                             {QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("L"),
                              QStringLiteral("P"), QStringLiteral("M")},
                             {QStringLiteral("選択ﾂｰﾙ|"), QStringLiteral("画像ﾂｰﾙ|"), QStringLiteral("ﾃｷｽﾄﾂｰﾙ|"),
                              QStringLiteral("直線ﾂｰﾙ|"), QStringLiteral("図形ﾂｰﾙ|"), QStringLiteral("複数行ﾃｷｽﾄﾂｰﾙ|")});
    bToolSelect = toolRow[0], bToolImage = toolRow[1], bToolText = toolRow[2];
    bToolLine = toolRow[3], bToolShape = toolRow[4], bToolMulti = toolRow[5];
    auto styleRow = buttonRow({mToolStyleRect, mToolStyleEllipse, mToolStyleRound},
                              {QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("R")},
                              {QStringLiteral("四角形|"), QStringLiteral("円形|"), QStringLiteral("角丸四角形|")});
    bStyleRect = styleRow[0], bStyleEllipse = styleRow[1], bStyleRound = styleRow[2];
    auto typeRow = buttonRow({mToolType.begin(), mToolType.end()},
                             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("6")},
                             {QStringLiteral("輪郭線のみ|"), QStringLiteral("1色塗りつぶし|"),
                              QStringLiteral("2色ｸﾞﾗﾃﾞｰｼｮﾝ水平|"), QStringLiteral("2色ｸﾞﾗﾃﾞｰｼｮﾝ垂直|"),
                              QStringLiteral("2色ｸﾞﾗﾃﾞｰｼｮﾝ四角形|"), QStringLiteral("2色ｸﾞﾗﾃﾞｰｼｮﾝ円形|")});
    std::copy(typeRow.begin(), typeRow.end(), bType.begin());

    // The two current colours and the palette.
    auto* colours = new QHBoxLayout;
    LeftColor = new ColorSwatch(content, clBlack);
    RightColor = new ColorSwatch(content, clWhite);
    for (ColorSwatch* s : {LeftColor, RightColor}) {
        s->setFixedSize(40, 22);
        colours->addWidget(s);
    }
    colours->addStretch();
    column->addLayout(colours);
    ColorPalette1 = new TColorPalette(content);
    // A palette file may give it another size (read at start-up), within the column.
    ColorPalette1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ColorPalette1->setMaximumSize(180, 180);
    ColorPalette1->resize(180, 80);
    column->addWidget(ColorPalette1, 0, Qt::AlignLeft);

    // Pen width and style, transparency.
    auto* pen = new QHBoxLayout;
    pen->addWidget(new QLabel(QStringLiteral("線幅："), content));
    std::tie(Memo1, PenWidthBox) = numberBox(content, 1, 100, QStringLiteral("線の太さ|線の太さの設定を行います"));
    pen->setSpacing(0);
    pen->addWidget(Memo1);
    pen->addWidget(PenWidthBox);
    pen->addStretch();
    column->addLayout(pen);
    PenStyleBox = new QLabel(QStringLiteral("実線：━━━━━"), content);
    PenStyleBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetHint(PenStyleBox, QStringLiteral("線種変更|右クリックで線種を変更できます"));
    PopupMenu3 = new QMenu(this);
    const std::array<std::pair<const char*, Qt::PenStyle>, 5> penStyles = {{
        {"実線：━━━━━", Qt::SolidLine},
        {"破線：----------", Qt::DashLine},
        {"点線：……………", Qt::DotLine},
        {"一点鎖線：━・━", Qt::DashDotLine},
        {"二点鎖線━・・━", Qt::DashDotDotLine},
    }};
    for (const auto& [caption, style] : penStyles)
        PopupMenu3->addAction(QIcon(penStyleSample(style)), QString::fromUtf8(caption));
    PenStyleBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PenStyleBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu3->popup(PenStyleBox->mapToGlobal(p)); });
    column->addWidget(PenStyleBox);
    ScanCheck = new QCheckBox(QStringLiteral("透過処理"), content);
    SetHint(ScanCheck, QStringLiteral("|画像の場合は透過色、図形の場合は半透明の設定を行います"));
    // A check box cannot show an action: it runs mToolScan and shows its state.
    connect(ScanCheck, &QCheckBox::clicked, mToolScan, &QAction::trigger);
    connect(mToolScan, &QAction::changed, ScanCheck, [this] {
        ScanCheck->setChecked(mToolScan->isChecked());
        ScanCheck->setEnabled(mToolScan->isEnabled());
    });
    column->addWidget(ScanCheck);

    // Layers.
    auto* layers = new QGroupBox(QStringLiteral("ﾚｲﾔ"), content);
    auto* layerColumn = new QVBoxLayout(layers);
    layerColumn->setContentsMargins(4, 4, 4, 4);
    LayerList = new QListWidget(layers);
    layerColumn->addWidget(LayerList, 1);
    auto* layerButtons = new QGridLayout;
    bLayerAdd = paletteButton(layers, mLayerAdd, QStringLiteral("追加"), QStringLiteral("ﾚｲﾔ追加|ﾚｲﾔを追加します"));
    bLayerDelete = paletteButton(layers, mLayerDelete, QStringLiteral("削除"), QStringLiteral("ﾚｲﾔ削除|ﾚｲﾔを削除します"));
    bLayerNameChange = paletteButton(layers, mLayerNameChange, QStringLiteral("名称変更"),
                                     QStringLiteral("名称変更|ﾚｲﾔ名を変更します"));
    bLayerAllView = paletteButton(layers, mLayerAllView, QStringLiteral("ﾚｲﾔ一覧"), QStringLiteral("ﾚｲﾔ一覧|"));
    int i = 0;
    for (QToolButton* b : {bLayerAdd, bLayerDelete, bLayerNameChange, bLayerAllView}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layerButtons->addWidget(b, i / 2, i % 2);
        ++i;
    }
    layerColumn->addLayout(layerButtons);
    column->addWidget(layers, 1);
    area->setWidget(content);
}

void TMainForm::CreateCanvasArea()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    HorzScaler = new TScaler(Panel1);
    HorzScaler->setFixedHeight(20);
    HorzScaler->setOffSet(20);
    HorzScaler->setNumberColor(systemColor(18));
    VertScaler = new TScaler(Panel1);
    VertScaler->setFixedWidth(20);
    VertScaler->setVertical(true);
    VertScaler->setNumberColor(systemColor(18));
    CanvasPanel = new TzpScrollBox(Panel1);
    CanvasPanel->setObjectName(QStringLiteral("CanvasPanel"));
    CanvasPanel->setFrameShape(QFrame::NoFrame);
    CanvasPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaintBox1 = new TPaintBox;
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->OnPaint = [this] { PaintCanvas(); };
    PaintBox1->OnShow = [this] { ShowCanvasArea(); };
    connect(PaintBox1, &TPaintBox::OnMouseDown, this, &TMainForm::PaintBox1MouseDown);
    connect(PaintBox1, &TPaintBox::OnMouseMove, this, &TMainForm::PaintBox1MouseMove);
    connect(PaintBox1, &TPaintBox::OnMouseUp, this, &TMainForm::PaintBox1MouseUp);
    CanvasPanel->setWidget(PaintBox1);
    CanvasPanel->viewport()->installEventFilter(this);
    // The pointer over a ruler takes the markers off (see the mouse handlers).
    for (QWidget* ruler : {static_cast<QWidget*>(HorzScaler), static_cast<QWidget*>(VertScaler)}) {
        ruler->setMouseTracking(true);
        ruler->installEventFilter(this);
    }
    connect(CanvasPanel, &TzpScrollBox::OnHScroll, this, &TMainForm::CanvasPanelHScroll);
    connect(CanvasPanel, &TzpScrollBox::OnVScroll, this, &TMainForm::CanvasPanelVScroll);
    grid->addWidget(HorzScaler, 0, 0, 1, 2);
    grid->addWidget(VertScaler, 1, 0);
    grid->addWidget(CanvasPanel, 1, 1);
}

void TMainForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const std::array<std::pair<int, Qt::Alignment>, 3> panels = {
        {{100, Qt::AlignCenter}, {35, Qt::AlignCenter}, {50, Qt::AlignLeft | Qt::AlignVCenter}}};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setAlignment(panels[i].second);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPanels[i]->setMinimumWidth(panels[i].first);
        StatusPanels[i]->setMouseTracking(true);
        StatusPanels[i]->installEventFilter(this);
        if (i < 2)
            StatusPanels[i]->setFixedWidth(panels[i].first);
        bar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }
    StatusPanels[1]->setText(QStringLiteral("100%"));
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& p) { PopupMenu2->popup(bar->mapToGlobal(p)); });
}

void TMainForm::ApplyToolPaletteAlign(uint8_t align)
{
    auto* row = static_cast<QHBoxLayout*>(centralWidget()->layout());
    row->removeWidget(ToolPalette);
    row->insertWidget(align == 3 ? 0 : 1, ToolPalette);
}

uint8_t TMainForm::ToolPaletteAlign() const
{
    return centralWidget()->layout()->indexOf(ToolPalette) == 0 ? 3 : 4;
}

void TMainForm::ApplyWorkspaceColor(Color c)
{
    // The paint box takes the colour from the canvas state when it next paints.
    View.WorkspaceColor = c;
    QPalette p = CanvasPanel->palette();
    p.setColor(QPalette::Window, toQColor(c));
    CanvasPanel->setPalette(p);
    CanvasPanel->viewport()->setPalette(p);
    CanvasPanel->viewport()->setAutoFillBackground(true);
}

}  // namespace pendra
