// The print layout window's layout: the panel on the right with the zoom and paper boxes,
// the position displays, the placement buttons and the placement list, and the sheet area
// with its rulers.
#include "controls/action_table.h"
#include "controls/scaler.h"
#include "controls/zp_scroll_box.h"
#include "print_window/mm_field.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"
#include "raster/raster.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pendra {

namespace {

// The column's margins of 6 on either side leave 174 pixels of this for the controls.
constexpr int kPanelWidth = 186;
// The rulers' breadth; the horizontal one starts the vertical one's width left of the sheet.
constexpr int kRulerBreadth = 20;

}  // namespace

// Builds the right-hand column from top to bottom, in the order the controls are added. The panel
// owns the widgets as their Qt parent; the members only point at them for the form's other
// methods. ChooseZoom writes to ZoomBox, so the panel has to exist before the first ResetView or
// zoom command.
QWidget* TPrintForm::CreatePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(3);

    // Puts the caption into the column at once, so it is called just before its control is added.
    // The buddy is what lets a mnemonic such as Alt+Z move the focus to the control.
    auto caption = [&](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, panel);
        label->setBuddy(buddy);
        column->addWidget(label);
    };
    ZoomBox = new QComboBox(panel);
    ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    // One item for each zoom step, in the order of kZoomSteps: an item's index picks the
    // percentage here, and ChooseZoom goes the other way with the same index.
    for (int percent : kZoomSteps)
        ZoomBox->addItem(QStringLiteral("%1%").arg(percent));
    // The signal activated comes only from a choice by the user, so the setCurrentIndex in
    // ChooseZoom does not lead back here.
    connect(ZoomBox, &QComboBox::activated, this, [this](int index) { ChooseZoom(kZoomSteps[index]); });
    caption(QStringLiteral("表示倍率(&Z)："), ZoomBox);
    column->addWidget(ZoomBox);
    PaperSizeBox = new QComboBox(panel);
    PaperSizeBox->setObjectName(QStringLiteral("PaperSizeBox"));
    // The item's index is cast to TPaperKind below, so the items have to stay in the order of that
    // enumeration.
    PaperSizeBox->addItems({QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("B4"), QStringLiteral("B5"),
                            QStringLiteral("はがき"), QStringLiteral("ﾕｰｻﾞｰ設定")});
    // The user size has no fixed measures and is asked for in a dialog. Choosing the item already
    // shown also emits activated, so the same user size can be opened again for a change.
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
    LeftPos->setObjectName(QStringLiteral("LeftPos"));
    TopPos = new MmField(-32767, 32767, panel);
    TopPos->setObjectName(QStringLiteral("TopPos"));
    WidthBox = new QLineEdit(panel);
    WidthBox->setObjectName(QStringLiteral("WidthBox"));
    HeightBox = new QLineEdit(panel);
    HeightBox->setObjectName(QStringLiteral("HeightBox"));
    // These two only display the label's size; without a focus policy, the Tab key and clicks pass
    // them by.
    for (QLineEdit* box : {WidthBox, HeightBox}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFocusPolicy(Qt::NoFocus);
    }
    // The pair type is spelled out so that the MmField pointers convert to QLineEdit pointers and
    // one loop serves both sorts of box.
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
        // The field is captured by value, as the loop variable is gone when the signal comes; it
        // tells PositionRefused which of the two entries was turned down.
        connect(field, &MmField::Refused, this, [this, field] { PositionRefused(field); });
    }

    // The flat buttons "追加", "削除" and "複製" show their commands' actions.
    auto* buttons = new QHBoxLayout;
    for (const auto& [name, action] : {std::pair{"AddButton", "mEditAdd"}, {"DeleteButton", "mEditDelete"},
                                       {"CopyButton", "mEditCopy"}}) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QLatin1String(name));
        // The button takes its text and its enabled state from the action and triggers it on a
        // click, so neither is set here.
        button->setDefaultAction(Action(action));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    column->addSpacing(6);
    column->addLayout(buttons);

    // The placement list shows the document's rows; its current row is the selection.
    ListBox1 = new QListView(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setModel(document_.rows());
    // This has to follow setModel, which gives the view a new selection model of its own. Qt
    // accepts only a selection model that works on the view's current model.
    ListBox1->setSelectionModel(document_.rowSelection());
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in its viewport's coordinates, hence the mapping through the
    // viewport. PopupMenu1 is read when the menu is asked for, not when the panel is built.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(p)); });
    caption(QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ一覧"), ListBox1);
    // The list is the only entry of the column with a stretch factor, so it takes the height left
    // over.
    column->addWidget(ListBox1, 1);
    return panel;
}

// Lays out a two by two grid: the horizontal ruler across the top, the vertical ruler and the
// scroll box below it. The printable frame is worked out here from the printer's resolution and
// offsets, so printer_, offsetX_ and offsetY_ have to be set before the call.
QWidget* TPrintForm::CreateSheetArea()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    HorzScaler = new TScaler(area);
    HorzScaler->setObjectName(QStringLiteral("HorzScaler"));
    HorzScaler->setFixedHeight(kRulerBreadth);
    // A sheet position of 50 pixels lies at 70 on this ruler; SetRulerMarkers adds the same
    // offset.
    HorzScaler->setOffSet(kRulerBreadth);
    VertScaler = new TScaler(area);
    VertScaler->setObjectName(QStringLiteral("VertScaler"));
    VertScaler->setFixedWidth(kRulerBreadth);
    VertScaler->setVertical(true);
    for (TScaler* s : {HorzScaler, VertScaler}) {
        // The same resolution converts millimetres for the sheet's frame and in RulerZeroPos; with
        // another one the rulers would not match the sheet.
        s->setPPI(PixelsPerInch);
        s->setNumberColor(systemColor(18));
    }
    zpScrollBox1 = new TzpScrollBox(area);
    zpScrollBox1->setObjectName(QStringLiteral("zpScrollBox1"));
    zpScrollBox1->setFrameShape(QFrame::NoFrame);
    // A sheet smaller than the box stays in the top left corner, which is why zpScrollBox1Resize
    // can put the rulers' zero at 0 for it.
    zpScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette face = zpScrollBox1->palette();
    face.setColor(QPalette::Window, toQColor(clBtnFace));
    // The viewport is what shows beside and below a small sheet, so the colour goes there.
    zpScrollBox1->viewport()->setPalette(face);
    zpScrollBox1->viewport()->setAutoFillBackground(true);
    // Made without a parent, since setWidget below hands it to the scroll box.
    Image1 = new TSheetBox(document_);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The offsets are whole millimetres turned into pixels at the screen's resolution, without the
    // zoom.
    Image1->SetPrintableFrame(MmToPixel(PixelsPerInch, static_cast<float>(OffsetMmX())),
                              MmToPixel(PixelsPerInch, static_cast<float>(OffsetMmY())));
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    zpScrollBox1->setWidget(Image1);
    zpScrollBox1->installEventFilter(this);
    // The viewport can change size while the box does not, as when a scroll bar appears, so both
    // are watched.
    zpScrollBox1->viewport()->installEventFilter(this);
    connect(Image1, &GraphicControl::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(button, x, y); });
    connect(Image1, &GraphicControl::OnMouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    connect(Image1, &GraphicControl::OnMouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { Image1MouseUp(button, x, y); });
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Image1->mapToGlobal(p)); });
    // The signal valueChanged covers the wheel, dragging and setValue alike, but not a setValue to
    // the value already held. The orientation is captured by value because the loop variable does
    // not last.
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = o == Qt::Horizontal ? zpScrollBox1->horizontalScrollBar() : zpScrollBox1->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this, o](int position) { zpScrollBox1Scroll(o, position); });
    }
    grid->addWidget(HorzScaler, 0, 0, 1, 2);
    grid->addWidget(VertScaler, 1, 0);
    grid->addWidget(zpScrollBox1, 1, 1);
    return area;
}

}  // namespace pendra
