// The print layout window's layout: menus, the pop-up menu, the tool bar, the panel on
// the right and the sheet area with its rulers.
#include "controls/scaler.h"
#include "controls/tool_icons.h"
#include "controls/zp_scroll_box.h"
#include "print_window/mm_field.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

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

// Entries of one choice: checkable, one checked at a time.
QActionGroup* radioGroup(QObject* parent, const std::vector<QAction*>& actions)
{
    auto* group = new QActionGroup(parent);
    for (QAction* a : actions) {
        a->setCheckable(true);
        group->addAction(a);
    }
    return group;
}

}  // namespace

void TPrintForm::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mFileNew = menuEntry(file, QStringLiteral("新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mFileNew->setStatusTip(QStringLiteral("新規に印刷ﾃﾞｰﾀを作成します"));
    mFileOpen = menuEntry(file, QStringLiteral("開く(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mFileOpen->setStatusTip(QStringLiteral("既存の印刷ﾃﾞｰﾀを開きます。"));
    mOptionFileOpen = menuEntry(file, QStringLiteral("設定ﾌｧｲﾙを開く(&T)..."));
    mOptionFileOpen->setStatusTip(QStringLiteral("Pendra ver1.xの設定ﾌｧｲﾙから印刷ﾃﾞｰﾀを作成します"));
    mFileProducts = menuEntry(file, QStringLiteral("製品から配置(&T)..."));
    mFileProducts->setStatusTip(QStringLiteral("ラベル台紙の製品を選んで、その位置すべてにラベルを並べます"));
    file->addSeparator();
    QMenu* paperSize = file->addMenu(QStringLiteral("用紙ｻｲｽﾞ(&Z)"));
    const std::array<QString, 6> paperCaptions = {QStringLiteral("A3(&0)"), QStringLiteral("A4(&1)"),
                                                  QStringLiteral("B4(&2)"), QStringLiteral("B5(&3)"),
                                                  QStringLiteral("はがき(&L)"), QStringLiteral("ﾕｰｻﾞｰ設定(&U)...")};
    for (std::size_t i = 0; i < mPaperSizes.size(); ++i) {
        if (i == pkUser)
            paperSize->addSeparator();
        mPaperSizes[i] = menuEntry(paperSize, paperCaptions[i]);
        connect(mPaperSizes[i], &QAction::triggered, this, [this, i] {
            if (i == pkUser)
                mPaperSizeUserClick();
            else
                SetPaperKind(static_cast<TPaperKind>(i));
        });
    }
    radioGroup(this, {mPaperSizes.begin(), mPaperSizes.end()});
    QMenu* paperWay = file->addMenu(QStringLiteral("用紙の向き(&W)"));
    mPaperWayVert = menuEntry(paperWay, QStringLiteral("縦(&V)"));
    mPaperWayHorz = menuEntry(paperWay, QStringLiteral("横(&H)"));
    radioGroup(this, {mPaperWayVert, mPaperWayHorz});
    connect(mPaperWayVert, &QAction::triggered, this, [this] { SetPaperWay(pwVert); });
    connect(mPaperWayHorz, &QAction::triggered, this, [this] { SetPaperWay(pwHorz); });
    file->addSeparator();
    mFileSave = menuEntry(file, QStringLiteral("上書保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mFileSaveAs = menuEntry(file, QStringLiteral("名前を付けて保存(&A)..."));
    file->addSeparator();
    mFilePrinterSetup = menuEntry(file, QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."));
    mFilePrintOutlines = menuEntry(file, QStringLiteral("型抜き線も印刷(&G)"));
    mFilePrintOutlines->setStatusTip(
        QStringLiteral("製品のラベルの型抜き線とＣＤの穴を細い線で印刷します（普通紙での位置合わせ用）"));
    mFilePrintOutlines->setCheckable(true);
    mFilePrintOutlines->setEnabled(false);
    mFilePrint = menuEntry(file, QStringLiteral("印刷(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    mFileClose = menuEntry(file, QStringLiteral("閉じる(&C)"));
    connect(mFilePrinterSetup, &QAction::triggered, this, &TPrintForm::mFilePrinterSetupClick);
    connect(mFileClose, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    mEditAdd = menuEntry(edit, QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの追加(&A)..."));
    mEditDelete = menuEntry(edit, QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの削除(&D)"));
    mEditCopy = menuEntry(edit, QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの複製(&C)"));
    edit->addSeparator();
    mEditLoad = menuEntry(edit, QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの読込(&L)..."));
    mEditDataClear = menuEntry(edit, QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ(&A)"));
    edit->addSeparator();
    mEditClear = menuEntry(edit, QStringLiteral("すべてのﾗﾍﾞﾙﾃﾞｰﾀの削除(&A)"));
    connect(mEditAdd, &QAction::triggered, this, &TPrintForm::mEditAddClick);
    connect(mEditDelete, &QAction::triggered, this, &TPrintForm::mEditDeleteClick);
    connect(mEditCopy, &QAction::triggered, this, &TPrintForm::mEditCopyClick);
    connect(mEditLoad, &QAction::triggered, this, &TPrintForm::mEditLoadClick);
    connect(mEditDataClear, &QAction::triggered, this, &TPrintForm::mEditDataClearClick);
    connect(mEditClear, &QAction::triggered, this, &TPrintForm::mEditClearClick);

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    QMenu* zoom = view->addMenu(QStringLiteral("表示倍率(&Z)"));
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
        const int percent = kZoomSteps[i];
        mZooms[i] = menuEntry(zoom, QStringLiteral("%1%(&%2)").arg(percent).arg(i));
        connect(mZooms[i], &QAction::triggered, this, [this, percent] { ChooseZoom(percent); });
    }
    radioGroup(this, {mZooms.begin(), mZooms.end()});

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    Contents1 = menuEntry(help, QStringLiteral("目次(&C)"), QKeySequence::HelpContents);
    SearchforHelpOn1 = menuEntry(help, QStringLiteral("ﾄﾋﾟｯｸの検索(&S)..."));
    connect(Contents1, &QAction::triggered, this, [this] {
        if (HelpContents)
            HelpContents();
    });
    connect(SearchforHelpOn1, &QAction::triggered, this, [this] {
        if (HelpSearch)
            HelpSearch();
    });

    // The pop-up menu of the list and the sheet repeats the placement commands and the zoom.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({mEditAdd, mEditDelete, mEditCopy});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({mEditLoad, mEditDataClear});
    PopupMenu1->addSeparator();
    QMenu* pZoom = PopupMenu1->addMenu(QStringLiteral("表示倍率(&Z)"));
    pZoom->setObjectName(QStringLiteral("pZoom"));
    for (QAction* a : mZooms)
        pZoom->addAction(a);
}

void TPrintForm::CreateToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        QAction* action = nullptr;
        ToolIcon icon = ToolIcon::Help;
        const char* caption = "";
        const char* hint = "";
    };
    // An entry without an action is a separator.
    const Button buttons[] = {
        {mFileNew, ToolIcon::FileNew, "新規", "新規作成"},
        {mFileOpen, ToolIcon::FileOpen, "開く", "開く"},
        {mFileSave, ToolIcon::FileSave, "保存", "上書保存"},
        {mFilePrint, ToolIcon::Print, "印刷", "印刷"},
        {},
        {mEditAdd, ToolIcon::LabelAdd, "追加", "ﾗﾍﾞﾙﾃﾞｰﾀの追加"},
        {mEditDelete, ToolIcon::EditDelete, "削除", "ﾗﾍﾞﾙﾃﾞｰﾀの削除"},
        {mEditCopy, ToolIcon::EditCopyItem, "複製", "ﾗﾍﾞﾙﾃﾞｰﾀの複製"},
        {},
        {mEditLoad, ToolIcon::LabelLoad, "読込", "ﾗﾍﾞﾙﾃﾞｰﾀの読込"},
        // The tool bar's Clear deletes every placement.
        {mEditClear, ToolIcon::ClearAll, "ｸﾘｱ", "ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ"},
        {},
        {mFileProducts, ToolIcon::LabelSheet, "製品", "製品から配置"},
        {},
        {Contents1, ToolIcon::Help, "ﾍﾙﾌﾟ", "ﾍﾙﾌﾟ表示"},
        {},
        {mFileClose, ToolIcon::Close, "閉じる", "閉じる"},
    };
    for (const Button& b : buttons) {
        if (!b.action) {
            ToolBar1->addSeparator();
            continue;
        }
        b.action->setIcon(ToolBarIcon(b.icon));
        b.action->setIconVisibleInMenu(false);
        b.action->setIconText(QString::fromUtf8(b.caption));
        b.action->setToolTip(QString::fromUtf8(b.hint));
        if (b.action->statusTip().isEmpty())
            b.action->setStatusTip(b.action->toolTip());
        ToolBar1->addAction(b.action);
    }
}

QWidget* TPrintForm::CreatePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(186);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(3);

    auto caption = [&](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, panel);
        label->setBuddy(buddy);
        column->addWidget(label);
    };
    ZoomBox = new QComboBox(panel);
    for (int percent : kZoomSteps)
        ZoomBox->addItem(QStringLiteral("%1%").arg(percent));
    connect(ZoomBox, &QComboBox::activated, this, [this](int index) { ChooseZoom(kZoomSteps[index]); });
    caption(QStringLiteral("表示倍率(&Z)："), ZoomBox);
    column->addWidget(ZoomBox);
    PaperSizeBox = new QComboBox(panel);
    PaperSizeBox->addItems({QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("B4"), QStringLiteral("B5"),
                            QStringLiteral("はがき"), QStringLiteral("ﾕｰｻﾞｰ設定")});
    connect(PaperSizeBox, &QComboBox::activated, this, [this](int index) {
        if (index == pkUser)
            mPaperSizeUserClick();
        else
            SetPaperKind(static_cast<TPaperKind>(index));
    });
    caption(QStringLiteral("用紙ｻｲｽﾞ(&P)："), PaperSizeBox);
    column->addWidget(PaperSizeBox);

    // A position beyond the add dialog's range is refused.
    LeftPos = new MmField(-32767, 32767, panel);
    TopPos = new MmField(-32767, 32767, panel);
    WidthBox = new QLineEdit(panel);
    HeightBox = new QLineEdit(panel);
    for (QLineEdit* box : {WidthBox, HeightBox}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFocusPolicy(Qt::NoFocus);
    }
    const std::pair<QString, QLineEdit*> fields[] = {{QStringLiteral("左端からの距離"), LeftPos},
                                                     {QStringLiteral("上端からの距離"), TopPos},
                                                     {QStringLiteral("ラベルの幅："), WidthBox},
                                                     {QStringLiteral("ラベルの高："), HeightBox}};
    for (const auto& [text, box] : fields) {
        caption(text, box);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(new QLabel(QStringLiteral("mm"), panel));
        column->addLayout(row);
    }
    for (MmField* field : {LeftPos, TopPos}) {
        connect(field, &MmField::Committed, this, &TPrintForm::ApplyPosition);
        connect(field, &MmField::Refused, this, [this, field] { PositionRefused(field); });
    }

    auto* buttons = new QHBoxLayout;
    for (auto [button, action] : {std::pair{&AddButton, mEditAdd}, {&DeleteButton, mEditDelete}, {&CopyButton, mEditCopy}}) {
        *button = new QToolButton(panel);
        (*button)->setDefaultAction(action);
        (*button)->setToolButtonStyle(Qt::ToolButtonTextOnly);
        (*button)->setAutoRaise(true);
        (*button)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(*button);
    }
    column->addSpacing(6);
    column->addLayout(buttons);

    ListBox1 = new QListWidget(panel);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TPrintForm::ListBox1Click);
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(p)); });
    caption(QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ一覧"), ListBox1);
    column->addWidget(ListBox1, 1);
    return panel;
}

QWidget* TPrintForm::CreateSheetArea()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    HorzScaler = new TScaler(area);
    HorzScaler->setFixedHeight(20);
    HorzScaler->setOffSet(20);
    VertScaler = new TScaler(area);
    VertScaler->setFixedWidth(20);
    VertScaler->setVertical(true);
    for (TScaler* s : {HorzScaler, VertScaler}) {
        s->setPPI(PixelsPerInch);
        s->setNumberColor(systemColor(18));
    }
    zpScrollBox1 = new TzpScrollBox(area);
    zpScrollBox1->setFrameShape(QFrame::NoFrame);
    zpScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette face = zpScrollBox1->palette();
    face.setColor(QPalette::Window, toQColor(clBtnFace));
    zpScrollBox1->viewport()->setPalette(face);
    zpScrollBox1->viewport()->setAutoFillBackground(true);
    Image1 = new TSheetBox;
    Image1->OnPaint = [this] { PaintSheet(); };
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    zpScrollBox1->setWidget(Image1);
    zpScrollBox1->installEventFilter(this);
    zpScrollBox1->viewport()->installEventFilter(this);
    connect(Image1, &GraphicControl::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(button, x, y); });
    connect(Image1, &GraphicControl::OnMouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    connect(Image1, &GraphicControl::OnMouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { Image1MouseUp(button, x, y); });
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Image1->mapToGlobal(p)); });
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = o == Qt::Horizontal ? zpScrollBox1->horizontalScrollBar() : zpScrollBox1->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this, o](int position) { zpScrollBox1Scroll(o, position); });
    }
    grid->addWidget(HorzScaler, 0, 0, 1, 2);
    grid->addWidget(VertScaler, 1, 0);
    grid->addWidget(zpScrollBox1, 1, 1);
    return area;
}

// Menu entries and controls carry their system names as object names.
void TPrintForm::NameControls()
{
    const std::pair<QObject*, const char*> named[] = {
        {mFileNew, "mFileNew"}, {mFileOpen, "mFileOpen"}, {mOptionFileOpen, "mOptionFileOpen"}, {mFileProducts, "mFileProducts"},
        {mFilePrintOutlines, "mFilePrintOutlines"},
        {mFileSave, "mFileSave"}, {mFileSaveAs, "mFileSaveAs"}, {mFilePrinterSetup, "mFilePrinterSetup"},
        {mFilePrint, "mFilePrint"}, {mFileClose, "mFileClose"}, {mPaperSizes[pkA3], "mPaperSizeA3"},
        {mPaperSizes[pkA4], "mPaperSizeA4"}, {mPaperSizes[pkB4], "mPaperSizeB4"}, {mPaperSizes[pkB5], "mPaperSizeB5"},
        {mPaperSizes[pkPostcard], "mPaperSizeLatter"}, {mPaperSizes[pkUser], "mPaperSizeUser"},
        {mPaperWayVert, "mPaperWayVert"}, {mPaperWayHorz, "mPaperWayHorz"}, {mEditAdd, "mEditAdd"},
        {mEditDelete, "mEditDelete"}, {mEditCopy, "mEditCopy"}, {mEditLoad, "mEditLoad"},
        {mEditDataClear, "mEditDataClear"}, {mEditClear, "mEditClear"}, {Contents1, "Contents1"},
        {SearchforHelpOn1, "SearchforHelpOn1"}, {PopupMenu1, "PopupMenu1"}, {ToolBar1, "ToolBar1"},
        {ZoomBox, "ZoomBox"}, {PaperSizeBox, "PaperSizeBox"}, {LeftPos, "LeftPos"}, {TopPos, "TopPos"},
        {WidthBox, "WidthBox"}, {HeightBox, "HeightBox"}, {ListBox1, "ListBox1"}, {HorzScaler, "HorzScaler"},
        {VertScaler, "VertScaler"}, {zpScrollBox1, "zpScrollBox1"}, {Image1, "Image1"},
    };
    for (const auto& [object, name] : named)
        object->setObjectName(QLatin1String(name));
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i)
        mZooms[i]->setObjectName(QStringLiteral("mZoom%1").arg(kZoomSteps[i]));
}

}  // namespace pendra
