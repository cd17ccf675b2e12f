/*
 * Runs the easy print dialog, whose fields, arrows and combo all work on one shared list, Presets,
 * at the place given by presetIndex_. Choosing or naming a preset sets the index and then fills
 * the fields through ShowPreset. Changes come back through MemoExit when a field is left and
 * through UpDownClick when an arrow is stepped, and both write with StoreLine. While the index is
 * -1 nothing is written. Confirming goes through done(), which first takes in the field still
 * being edited.
 */
#include "print_window/easy_print_dialog.h"

#include "controls/screen_centre.h"
#include "controls/up_down.h"
#include "controls/user_dialogs.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "platform/whole_number.h"
#include "print_window/printer_setup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

namespace pendra {

namespace {

constexpr int kMostDistance = 32767;

}  // namespace

TEasyPrintDlg::TEasyPrintDlg(UserDialogs& dialogs, Printer& printer, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), printer_(printer)
{
    setWindowTitle(QStringLiteral("簡易印刷設定ﾀﾞｲｱﾛｸﾞ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CentreOnScreenWhenShown(*this);

    Label1 = new QLabel(QStringLiteral("用紙の設定(&O)："), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // A typed text chooses the preset it names exactly, not one it begins.
    ComboBox1->setCompleter(nullptr);
    for (int n = 1; n <= kPresetCount; ++n)
        ComboBox1->addItem(QStringLiteral("User%1").arg(n));
    ComboBox1->setCurrentIndex(0);
    Label1->setBuddy(ComboBox1);
    Label1->setGeometry(8, 9, 92, 18);
    ComboBox1->setGeometry(100, 6, 132, 22);
    // Qt emits activated and textEdited for the user's actions only, so the setCurrentIndex and
    // setEditText calls in the handlers do not set them off again.
    connect(ComboBox1, &QComboBox::activated, this, &TEasyPrintDlg::ComboBox1Click);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TEasyPrintDlg::ComboBox1Edited);

    RadioGroup1 = new QGroupBox(QStringLiteral("印刷ｵﾌﾟｼｮﾝ"), this);
    RadioGroup1->setGeometry(8, 32, 224, 40);
    PrintOptions = new QButtonGroup(RadioGroup1);
    const QString options[] = {QStringLiteral("上のみ"), QStringLiteral("下のみ"), QStringLiteral("上下共")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(options[i], RadioGroup1);
        button->setGeometry(8 + 72 * i, 17, 70, 18);
        // The id is what PrintOption() casts to EasyPrintOption, so the order of the captions must
        // follow the values of that enum.
        PrintOptions->addButton(button, i);
    }
    PrintOptions->button(static_cast<int>(EasyPrintOption::Both))->setChecked(true);

    GroupBox1 = new QGroupBox(QStringLiteral("印刷位置調整"), this);
    GroupBox1->setGeometry(8, 74, 224, 124);
    GroupBox2 = new QGroupBox(QStringLiteral("上の印刷位置"), GroupBox1);
    GroupBox3 = new QGroupBox(QStringLiteral("下の印刷位置"), GroupBox1);
    std::array<QLineEdit*, 4> fields{};
    std::array<TUpDown*, 4> arrows{};
    for (int group = 0; group < 2; ++group) {
        QGroupBox* box = group == 0 ? GroupBox2 : GroupBox3;
        box->setGeometry(6, 16 + 53 * group, 212, 52);
        const QString captions[] = {QStringLiteral("左端からの距離(mm)："), QStringLiteral("上端からの距離(mm)：")};
        for (int row = 0; row < 2; ++row) {
            // Numbers the fields 0 to 3, upper group first and left before top: group 1, row 0
            // gives 2, which becomes Memo3 and UpDown3.
            const int k = group * 2 + row;
            const int y = 15 + 18 * row;
            auto* caption = new QLabel(captions[row], box);
            caption->setGeometry(8, y, 122, 17);
            auto* field = new QLineEdit(box);
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            field->setAttribute(Qt::WA_InputMethodEnabled, false);
            field->setGeometry(132, y, 56, 17);
            field->installEventFilter(this);
            auto* arrow = new TUpDown(box);
            arrow->setRange(0, kMostDistance);
            arrow->setGeometry(188, y, 16, 17);
            arrow->setAssociate(field);
            // k is captured by value because the loop moves on; the handlers count from 1, as the
            // lines after a preset's name do.
            connect(arrow, &TUpDown::stepped, this, [this, k] { UpDownClick(k + 1); });
            caption->setBuddy(field);
            fields[k] = field;
            arrows[k] = arrow;
        }
    }
    Memo1 = fields[0], Memo2 = fields[1], Memo3 = fields[2], Memo4 = fields[3];
    UpDown1 = arrows[0], UpDown2 = arrows[1], UpDown3 = arrows[2], UpDown4 = arrows[3];
    // The fields' own values, until a preset is shown.
    const int formDefaults[] = {8, 23, 80, 151};
    for (int k = 0; k < 4; ++k)
        arrows[k]->setPosition(formDefaults[k]);

    Button1 = new QPushButton(QStringLiteral("ﾌﾟﾘﾝﾀの設定"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Button1->setGeometry(8, 204, 84, 24);
    OKBtn->setGeometry(100, 204, 64, 24);
    CancelBtn->setGeometry(168, 204, 64, 24);
    OKBtn->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TEasyPrintDlg::Button1Click);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(240, 235);
}

// checkedId() would be -1 with nothing checked, but the constructor checks one button and an
// exclusive group does not let the user clear it.
EasyPrintOption TEasyPrintDlg::PrintOption() const { return static_cast<EasyPrintOption>(PrintOptions->checkedId()); }

// The index is set before ShowPreset, which reads it, and the name after setCurrentIndex, which
// would otherwise put the list's "User1" over it.
void TEasyPrintDlg::ShowFirstPreset()
{
    presetIndex_ = 0;
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEditText(sjisToUnicode(Presets[0]));
    ShowPreset();
}

void TEasyPrintDlg::ComboBox1Click()
{
    presetIndex_ = ComboBox1->currentIndex();
    ComboBox1->setEditText(ComboBox1->currentText());
    ShowPreset();
}

void TEasyPrintDlg::ComboBox1Edited(const QString& text)
{
    // "User2" in full chooses the second preset, but "User" or "user2" names none. The index then
    // becomes -1, and edits to the distances are not stored until a preset is chosen again.
    const int named = ComboBox1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (named < 0) {
        presetIndex_ = -1;
        return;
    }
    ComboBox1->setCurrentIndex(named);
    ComboBox1Click();
}

// Showing can also change the list: StoreLine writes back a number it had to hold within range, so
// a stored 40000 becomes 32767.
void TEasyPrintDlg::ShowPreset()
{
    if (presetIndex_ < 0)
        return;
    QString refused;
    for (int k = 1; k <= 4; ++k) {
        // With five lines to a preset, the third one (index 2) has its third distance at 2 × 5 + 3
        // = 13.
        const QString line = sjisToUnicode(Presets[presetIndex_ * kLinesPerPreset + k]);
        if (WholeNumber(line)) {
            StoreLine(k, line);
            continue;
        }
        memos()[k - 1]->setText(line);
        if (refused.isEmpty())
            refused = line;
    }
    // Reported after the loop, so that all four fields are filled before the message box opens.
    // Only the first refused line is named, however many there are.
    if (!refused.isEmpty())
        dialogs_.error(this, notWholeNumberMessage(refused));
}

// Callers must have ruled out an index of -1, which would point before the preset lines.
void TEasyPrintDlg::StoreLine(int k, const QString& text)
{
    std::string& line = Presets[presetIndex_ * kLinesPerPreset + k];
    // Stored before it is judged, so the list holds even a text that is no number, such as "abc",
    // and done() can refuse it later.
    line = unicodeToSjis(text);
    if (const std::optional<int32_t> number = WholeNumber(text)) {
        TUpDown* arrow = upDowns()[k - 1];
        arrow->setPosition(*number);
        // The line is rewritten only when the up-down could not take the number: -5 is stored as
        // "0", while "+7" stays as typed.
        if (arrow->position() != *number)
            line = std::to_string(arrow->position());
    }
}

// A number out of range still returns true, since StoreLine has already brought it within range;
// only a text that is no number fails. With no preset chosen there is nothing to store, and
// leaving the field passes quietly.
bool TEasyPrintDlg::MemoExit(int k)
{
    if (presetIndex_ < 0)
        return true;
    // Copied before StoreLine, which may change what the field shows when it moves the up-down.
    const QString text = memos()[k - 1]->text();
    StoreLine(k, text);
    if (WholeNumber(text))
        return true;
    dialogs_.error(this, notWholeNumberMessage(text));
    return false;
}

void TEasyPrintDlg::UpDownClick(int k)
{
    if (presetIndex_ < 0)
        return;
    StoreLine(k, QString::number(upDowns()[k - 1]->position()));
}

void TEasyPrintDlg::Button1Click() { ChoosePrinter(dialogs_, printer_, this); }

bool TEasyPrintDlg::eventFilter(QObject* watched, QEvent* e)
{
    const auto fields = memos();
    const auto at = std::find(fields.begin(), fields.end(), watched);
    if (at != fields.end()) {
        if (e->type() == QEvent::FocusIn) {
            // After the mouse press that may have brought the focus has placed the cursor.
            QTimer::singleShot(0, *at, &QLineEdit::selectAll);
        } else if (e->type() == QEvent::FocusOut) {
            // Another window taking the focus (the error box among them) leaves no field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            // The result is not used, because the focus has already moved on; a refused text stays
            // in its field and in the list.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                MemoExit(static_cast<int>(at - fields.begin()) + 1);
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Cancelling skips all the checks. Each failed check returns before QDialog::done, which is what
// keeps the dialog open.
void TEasyPrintDlg::done(int result)
{
    if (result == Accepted) {
        // Confirming with Enter in a field leaves no field, so its text is taken here.
        const auto fields = memos();
        // Only the field with the focus can hold text not yet taken, since the others were stored
        // when they were left. MemoExit has shown its own message when it returns false.
        for (int k = 0; k < 4; ++k)
            if (fields[k]->hasFocus() && !MemoExit(k + 1))
                return;
        if (presetIndex_ < 0) {
            dialogs_.notice(this, noPresetChosenMessage());
            return;
        }
        try {
            // Called for its check alone: the positions are dropped, and a PendraError means the
            // chosen preset cannot be printed as it stands.
            PresetPositions(Presets, presetIndex_, PrintOption());
        } catch (const PendraError& e) {
            dialogs_.error(this, e.userMessage());
            return;
        }
    }
    QDialog::done(result);
}

}  // namespace pendra
