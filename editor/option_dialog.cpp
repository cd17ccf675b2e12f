/*
 * Shows the editor settings on three tabbed pages and gives them back edited. The constructor
 * builds the pages, Load fills the controls, and Take writes their state over a settings value
 * passed in. Grid and start-up sizes go through stored integers: leaving a field parses its text
 * into one of them, and Take reads the integer rather than the text. The undo depth is likewise
 * taken from its up-down, while the resolution is parsed from its field in Take. Colour swatches
 * share one click handler.
 */
#include "editor/option_dialog.h"

#include "controls/hint.h"
#include "controls/screen_centre.h"
#include "controls/up_down.h"
#include "controls/user_dialogs.h"
#include "document/palette_file.h"
#include "editor/color_swatch.h"
#include "editor/label_choices.h"
#include "editor/number_field.h"
#include "platform/error.h"
#include "platform/whole_number.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace pendra {

namespace {

// The palette shape entries: the sixth points right, the seventh left, against the order
// of the style numbers.
constexpr std::array<TPalStyle, 7> kStyleOfEntry = {psRect,      psEllipse,   psDiamond,  psTriangleT,
                                                    psTriangleB, psTriangleR, psTriangleL};

// The text as a whole number, or `fallback`.
int wholeNumberOr(const QString& text, int fallback)
{
    // Surrounding spaces are accepted, so " 12 " gives 12. Empty text, "12.5" and numbers too
    // large for an int give the fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QLabel* unitLabel(QWidget* parent) { return new QLabel(QStringLiteral("mm"), parent); }

}  // namespace

TOptionDlg::TOptionDlg(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("ｵﾌﾟｼｮﾝ設定ﾀﾞｲｱﾛｸﾞ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CentreOnScreenWhenShown(*this);

    PageControl1 = new QTabWidget(this);
    TabSheet1 = CreateBasicPage();
    TabSheet2 = CreateColourPage();
    TabSheet3 = CreateStartPage();
    // The pages are created without a parent; addTab hands them to PageControl1, which then owns
    // them.
    PageControl1->addTab(TabSheet1, QStringLiteral("基本動作"));
    PageControl1->addTab(TabSheet2, QStringLiteral("色とサイズ"));
    const int start = PageControl1->addTab(TabSheet3, QStringLiteral("起動時ｵﾌﾟｼｮﾝ"));
    const QString startHint = QStringLiteral("このページは次回起動時から有効です");
    PageControl1->setTabToolTip(start, startHint);
    SetHint(TabSheet3, startHint);

    // Neither button is the default: Enter in a field confirms nothing.
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press one.
    // That would confirm without the field being left, and so without its value being stored for
    // Take.
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addWidget(PageControl1);
    column->addLayout(buttons);
    // This comes last because the size hint depends on the filled layouts. The larger value wins
    // in each direction: a hint of 300 by 180 gives 300 by 200.
    setFixedSize(sizeHint().expandedTo(QSize(288, 200)));
}

ColorSwatch* TOptionDlg::ColourPanel(QWidget* parent, const QString& hint)
{
    // The click handler captures the panel, so a new swatch needs no handler of its own.
    auto* panel = new ColorSwatch(parent);
    panel->setFixedSize(40, 20);
    SetHint(panel, hint);
    connect(panel, &ColorSwatch::clicked, this, [this, panel] { PanelClick(panel); });
    return panel;
}

QWidget* TOptionDlg::CreateBasicPage()
{
    auto* page = new QWidget;
    const QString panelHint = QStringLiteral("クリックするとﾀﾞｲｱﾛｸﾞが表示されます");
    CheckBox1 = new QCheckBox(QStringLiteral("描画後、選択ツールに戻す"), page);
    SetHint(CheckBox1, QStringLiteral("選択ツールとハンドツール・ズームツール以外のツールを使用後、選択ツールに戻ります"));
    CheckBox2 = new QCheckBox(QStringLiteral("ｶﾗｰﾊﾟﾚｯﾄを終了時の状態で保存..."), page);
    Label14 = new QLabel(QStringLiteral("ｶﾗｰﾊﾟﾚｯﾄの形状"), page);
    ComboBox1 = new QComboBox(page);
    // The order of these entries must match kStyleOfEntry, since Load and Take translate between
    // the style and the list index through that table.
    ComboBox1->addItems({QStringLiteral("四角形"), QStringLiteral("楕円形"), QStringLiteral("菱形"),
                         QStringLiteral("上向き三角形"), QStringLiteral("下向三角形"), QStringLiteral("右向き三角形"),
                         QStringLiteral("左向き三角形")});
    Label1 = new QLabel(QStringLiteral("ｱﾝﾄﾞｩの深さ(0-100)："), page);
    SetHint(Label1, QStringLiteral("回数を指定してください。\"0\"でメモリに依存します。"));
    Memo1 = new NumberField(page);
    Memo1->setFixedWidth(48);
    UpDown1 = new TUpDown(page);
    UpDown1->setFixedSize(16, 22);
    // The range matches the one in the caption and caps the depth that Take reads back.
    UpDown1->setRange(0, 100);
    UpDown1->setAssociate(Memo1);
    connect(Memo1, &NumberField::left, this, &TOptionDlg::Memo1Exit);
    Label15 = new QLabel(QStringLiteral("背景色："), page);
    Panel8 = ColourPanel(page, panelHint);
    // Load and Take rely on id 0 being left and id 1 being right, so the order of the captions
    // matters.
    RadioGroup1 = RadioGroup(page, QStringLiteral("ﾂｰﾙﾊﾟﾚｯﾄの位置"), {QStringLiteral("左"), QStringLiteral("右")},
                             SideButtons, 2);
    Label21 = new QLabel(QStringLiteral("PixelsPerInch(&P)："), page);
    Memo4 = new NumberField(page);
    Memo4->setFixedWidth(48);
    Label21->setBuddy(Memo4);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(CheckBox1, 0, 0, 1, 4);
    grid->addWidget(CheckBox2, 1, 0, 1, 4);
    grid->addWidget(Label14, 2, 0);
    grid->addWidget(ComboBox1, 2, 1, 1, 3);
    auto* depth = new QHBoxLayout;
    // Without spacing the up-down touches its field; the stretch after it keeps the pair at the
    // left.
    depth->setSpacing(0);
    depth->addWidget(Memo1);
    depth->addWidget(UpDown1);
    depth->addStretch();
    grid->addWidget(Label1, 3, 0);
    grid->addLayout(depth, 3, 1, 1, 3);
    grid->addWidget(Label15, 4, 0);
    grid->addWidget(Panel8, 4, 1);
    grid->addWidget(Label21, 5, 0);
    grid->addWidget(Memo4, 5, 1);
    // Spans two rows and two columns, beside the canvas colour in row 4 and the resolution in row
    // 5.
    grid->addWidget(RadioGroup1, 4, 2, 2, 2);
    grid->setColumnStretch(3, 1);
    // Row 6 holds nothing and takes the spare height, which keeps the rows above it together.
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* TOptionDlg::CreateColourPage()
{
    auto* page = new QWidget;
    const QString panelHint = QStringLiteral("クリックするとﾀﾞｲｱﾛｸﾞが表示されます");

    GroupBox1 = new QGroupBox(QStringLiteral("グリッド"), page);
    Panel1 = ColourPanel(GroupBox1, panelHint);
    Memo5 = new NumberField(GroupBox1);
    Memo6 = new NumberField(GroupBox1);
    for (NumberField* f : {Memo5, Memo6})
        f->setFixedWidth(36);
    // Each field is tied to its own stored integer, which GridExit changes through a reference.
    connect(Memo5, &NumberField::left, this, [this] { GridExit(Memo5, gridWidth_); });
    connect(Memo6, &NumberField::left, this, [this] { GridExit(Memo6, gridHeight_); });
    CheckBox3 = new QCheckBox(QStringLiteral("表示"), GroupBox1);
    SetHint(CheckBox3, QStringLiteral("起動時に表示するかの設定"));
    auto* grid = new QHBoxLayout(GroupBox1);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("色"), GroupBox1));
    grid->addWidget(Panel1);
    grid->addSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("幅"), GroupBox1));
    grid->addWidget(Memo5);
    grid->addWidget(unitLabel(GroupBox1));
    grid->addWidget(new QLabel(QStringLiteral("高"), GroupBox1));
    grid->addWidget(Memo6);
    grid->addWidget(unitLabel(GroupBox1));
    grid->addStretch();
    grid->addWidget(CheckBox3);

    // A ruler's three colours in one row.
    auto rulerGroup = [&](const QString& title, ColorSwatch*& back, ColorSwatch*& line, ColorSwatch*& number) {
        auto* box = new QGroupBox(title, page);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(6, 2, 6, 4);
        row->setSpacing(3);
        // The pairs hold the addresses of the pointers passed in, so assigning through panel sets
        // the dialog's own members: Panel2 to Panel4 in the first call and Panel5 to Panel7 in the
        // second.
        for (auto [caption, panel] : {std::pair{QStringLiteral("背景色"), &back}, std::pair{QStringLiteral("線色"), &line},
                                      std::pair{QStringLiteral("文字色"), &number}}) {
            *panel = ColourPanel(box, panelHint);
            row->addWidget(new QLabel(caption, box));
            row->addWidget(*panel);
            row->addSpacing(4);
        }
        row->addStretch();
        return box;
    };
    GroupBox3 = rulerGroup(QStringLiteral("水平ルーラー"), Panel2, Panel3, Panel4);
    GroupBox4 = rulerGroup(QStringLiteral("垂直ルーラー"), Panel5, Panel6, Panel7);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    column->addWidget(GroupBox1);
    column->addWidget(GroupBox3);
    column->addWidget(GroupBox4);
    column->addStretch();
    return page;
}

QWidget* TOptionDlg::CreateStartPage()
{
    auto* page = new QWidget;
    RadioGroup3 = RadioGroup(page, QStringLiteral("作成するﾗﾍﾞﾙﾃﾞｰﾀの種類"), LabelKindCaptions(), KindButtons);
    connect(KindButtons, &QButtonGroup::idClicked, this, [this] { RadioGroup3Click(); });
    Label4 = new QLabel(page);
    Memo3 = new NumberField(page);
    Label16 = new QLabel(page);
    Memo2 = new NumberField(page);
    for (NumberField* f : {Memo3, Memo2})
        f->setFixedWidth(48);
    Label4->setBuddy(Memo3);
    Label16->setBuddy(Memo2);
    // The first size falls back to 120 for both a width and an outer diameter. The second size has
    // its own handler because its fallback depends on the kind.
    connect(Memo3, &NumberField::left, this, [this] { StartSizeExit(Memo3, startWidth_, 120); });
    connect(Memo2, &NumberField::left, this, &TOptionDlg::Memo2Exit);
    RadioGroup2 = RadioGroup(page, QStringLiteral("背景の選択"), BackgroundCaptions(), FillButtons);
    const QString swatchHint = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで色変更|");
    StaticText1 = ColourPanel(page, swatchHint);
    StaticText2 = ColourPanel(page, swatchHint);

    auto* sizes = new QGridLayout;
    sizes->setSpacing(2);
    sizes->addWidget(Label4, 0, 0);
    sizes->addWidget(Memo3, 0, 1);
    sizes->addWidget(unitLabel(page), 0, 2);
    sizes->addWidget(Label16, 1, 0);
    sizes->addWidget(Memo2, 1, 1);
    sizes->addWidget(unitLabel(page), 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup3);
    left->addLayout(sizes);
    left->addStretch();
    auto* colours = new QGridLayout;
    colours->setSpacing(2);
    colours->addWidget(new QLabel(QStringLiteral("色１"), page), 0, 0);
    colours->addWidget(StaticText1, 0, 1);
    colours->addItem(new QSpacerItem(8, 1), 0, 2);
    colours->addWidget(new QLabel(QStringLiteral("色２"), page), 0, 3);
    colours->addWidget(StaticText2, 0, 4);
    // Column 5 is empty and absorbs the spare width, so the two colours stay together at the left.
    colours->setColumnStretch(5, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(RadioGroup2);
    right->addLayout(colours);
    right->addStretch();
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->addLayout(left);
    row->addLayout(right);
    // Label4 and Label16 were created blank and get their captions here, so both must exist by
    // now.
    RadioGroup3Click();
    return page;
}

void TOptionDlg::Load(const EditorSettings& s)
{
    CheckBox1->setChecked(s.ReturnToSelect);
    CheckBox2->setChecked(s.SavePaletteOnExit);
    // The list index is the position in the table: psTriangleR gives 5 and psTriangleL gives 6. A
    // style that is not in the table shows the first entry, the rectangle.
    const auto* entry = std::find(kStyleOfEntry.begin(), kStyleOfEntry.end(), s.PaletteStyle);
    ComboBox1->setCurrentIndex(entry == kStyleOfEntry.end() ? 0 : static_cast<int>(entry - kStyleOfEntry.begin()));
    UpDown1->setPosition(s.UndoDepth);
    Panel8->setColor(s.WorkspaceColor);
    // Any alignment other than alLeft is shown as right.
    SideButtons->button(s.ToolPaletteAlign == alLeft ? 0 : 1)->setChecked(true);
    Memo4->setText(QString::number(s.PixelsPerInch));

    CheckBox3->setChecked(s.ShowGridAtStart);
    Panel1->setColor(s.GridColor);
    // The stored integers are filled along with the texts, so fields that are never entered give
    // their settings back unchanged.
    gridWidth_ = s.GridWidthMm;
    gridHeight_ = s.GridHeightMm;
    Memo5->setText(QString::number(gridWidth_));
    Memo6->setText(QString::number(gridHeight_));
    Panel2->setColor(s.HorzRulerColor);
    Panel3->setColor(s.HorzRulerLineColor);
    Panel4->setColor(s.HorzRulerNumberColor);
    Panel5->setColor(s.VertRulerColor);
    Panel6->setColor(s.VertRulerLineColor);
    Panel7->setColor(s.VertRulerNumberColor);

    const auto kind = static_cast<LabelKind>(s.StartLabelKind);
    // The button is checked first because RadioGroup3Click reads the checked id, and checking from
    // code does not emit idClicked.
    KindButtons->button(KindIndex(kind))->setChecked(true);
    RadioGroup3Click();
    startWidth_ = s.StartWidthMm;
    // One field serves two settings. With an inner diameter of 39 and a height of 80, a CD shows
    // 39 and another kind shows 80.
    startSecond_ = kind == lkCD ? s.StartInnerMm : s.StartHeightMm;
    Memo3->setText(QString::number(startWidth_));
    Memo2->setText(QString::number(startSecond_));
    FillButtons->button(FillIndex(static_cast<BackgroundFill>(s.StartBackgroundFill)))->setChecked(true);
    StaticText1->setColor(s.StartColor1);
    StaticText2->setColor(s.StartColor2);
}

// The settings come in by value, so whatever the dialog does not edit passes through untouched and
// the caller's copy stays as it was until the result is used.
EditorSettings TOptionDlg::Take(EditorSettings s) const
{
    s.PixelsPerInch = wholeNumberOr(Memo4->text(), 96);
    s.ReturnToSelect = CheckBox1->isChecked();
    s.SavePaletteOnExit = CheckBox2->isChecked();
    // A combo box with no selection reports -1, which the clamp turns into 0; 6 is the last index
    // of the table.
    s.PaletteStyle = kStyleOfEntry[static_cast<std::size_t>(std::clamp(ComboBox1->currentIndex(), 0, 6))];
    s.UndoDepth = UpDown1->position();
    s.WorkspaceColor = Panel8->color();
    s.ToolPaletteAlign = SideButtons->checkedId() == 0 ? alLeft : alRight;
    s.ShowGridAtStart = CheckBox3->isChecked();
    s.GridColor = Panel1->color();
    // A typed 1 is stored by GridExit but fails this test, so the spacing that came in with s
    // survives. Width and height are judged separately.
    if (gridWidth_ > 1)
        s.GridWidthMm = gridWidth_;
    if (gridHeight_ > 1)
        s.GridHeightMm = gridHeight_;
    s.HorzRulerColor = Panel2->color();
    s.HorzRulerLineColor = Panel3->color();
    s.HorzRulerNumberColor = Panel4->color();
    s.VertRulerColor = Panel5->color();
    s.VertRulerLineColor = Panel6->color();
    s.VertRulerNumberColor = Panel7->color();
    // The kind decides where the second size goes. For a CD, startSecond_ is written to
    // StartInnerMm and StartHeightMm keeps its incoming value; for other kinds it is the reverse.
    // The parentheses make the conditional expression itself the target of the assignment.
    const LabelKind kind = KindOfIndex(KindButtons->checkedId());
    s.StartLabelKind = kind;
    (kind == lkCD ? s.StartInnerMm : s.StartHeightMm) = startSecond_;
    s.StartWidthMm = startWidth_;
    s.StartBackgroundFill = FillOfIndex(FillButtons->checkedId());
    s.StartColor1 = StaticText1->color();
    s.StartColor2 = StaticText2->color();
    return s;
}

void TOptionDlg::PanelClick(ColorSwatch* panel)
{
    // The dialog works on a copy of the colour, and the swatch changes only when the choice is
    // confirmed.
    Color c = panel->color();
    if (dialogs_.chooseColor(this, c))
        panel->setColor(c);
}

// Changes the captions alone. The numbers stay, so a second size entered as a height is taken as
// the inner diameter once CD is chosen. It needs KindButtons and both labels to exist.
void TOptionDlg::RadioGroup3Click()
{
    const bool cd = KindOfIndex(KindButtons->checkedId()) == lkCD;
    Label4->setText(cd ? QStringLiteral("外周円(&L)：") : QStringLiteral("幅(&W)："));
    Label16->setText(cd ? QStringLiteral("内周縁(&S)：") : QStringLiteral("高(&H)："));
}

// Empty or unreadable text sets the depth to 100, the top of the up-down's range.
void TOptionDlg::Memo1Exit() { UpDown1->setPosition(wholeNumberOr(Memo1->text(), 100)); }

// The conversion throws before the assignment, so a failed entry leaves the last valid number in
// place. With 5 stored, "abc" brings up the error message, the field keeps "abc", and Take still
// returns 5.
void TOptionDlg::GridExit(NumberField* field, int& valid)
{
    try {
        valid = StrToInt(field->text());
    } catch (const PendraError& e) {
        dialogs_.error(this, e.userMessage());
    }
}

// Unlike GridExit, this reports no error: it stores the fallback and writes the result back, so
// field and stored number agree. An entry of "007" becomes 7 in both, and an emptied width becomes
// 120.
void TOptionDlg::StartSizeExit(NumberField* field, int& valid, int fallback)
{
    valid = wholeNumberOr(field->text(), fallback);
    field->setText(QString::number(valid));
}

void TOptionDlg::Memo2Exit()
{
    // The kind is read when the field is left, so the fallback follows the current choice: 39 for
    // the hole of a CD, 120 for a height.
    StartSizeExit(Memo2, startSecond_, KindOfIndex(KindButtons->checkedId()) == lkCD ? 39 : 120);
}

}  // namespace pendra
