/*
 * Creates the controls for a one-line name and for a multi-line text together, then lets one call
 * swap which of them show. No field records the arrangement in force: accept and showEvent both
 * ask whether Memo1 is hidden. Nothing here swaps back, so ArrangeForMultiLineText belongs between
 * construction and showing the dialog, when showEvent picks the field that gets the focus.
 */
#include "editor/text_dialog.h"

#include "controls/ext_memo.h"
#include "controls/storable_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pendra {

namespace {

void setImeColor(TImeColor* entry, Color text, Color background, TFontStyles style)
{
    entry->setText(text);
    entry->setBackground(background);
    entry->setStyle(style);
}

}  // namespace

TTextDlg::TTextDlg(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("ﾚｲﾔ設定ﾀﾞｲｱﾛｸﾞ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(QStringLiteral("ﾚｲﾔ名称(&N)："), this);
    Edit1 = new QLineEdit(this);
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, true);
    // The label's Alt+N shortcut works only through a buddy, here the name field.
    Label1->setBuddy(Edit1);
    Label1->setGeometry(8, 12, 84, 20);
    Edit1->setGeometry(94, 12, 218, 22);

    // The editor's settings of this dialog; the editing area and the line-breaking level
    // matter only once lines wrap.
    Memo1 = new TExtMemo(this);
    Memo1->setGeometry(8, 8, 304, 160);
    Memo1->editArea()->margin()->setLeft(1);
    Memo1->editArea()->margin()->setTop(1);
    Memo1->editArea()->setWidth(319);
    Memo1->editArea()->setOverFlow(12);
    setImeColor(Memo1->imeColors()->untransfered(), 0, clWhite, {fsUnderline});
    setImeColor(Memo1->imeColors()->watchingTransfered(), 0, clGray, {});
    setImeColor(Memo1->imeColors()->transfered(), 0, clWhite, {fsUnderline});
    setImeColor(Memo1->imeColors()->watchingUntransfered(), clWhite, 0, {});
    Memo1->wordWrapOption()->setPunctuationMode(wbfLevel2);
    // Children appear with their dialog unless hidden explicitly; the memo, created after the name
    // field and overlapping it, would cover it.
    Memo1->hide();

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKBtn->setGeometry(160, 44, 72, 24);
    CancelBtn->setGeometry(240, 44, 72, 24);
    // Enter in the name field presses this button and so ends in accept, with its check.
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(320, 76);
}

void TTextDlg::ArrangeForMultiLineText(const QString& fontName, int fontSize, bool vertical)
{
    setWindowTitle(QStringLiteral("複数行テキスト入力ダイアログ"));
    Label1->hide();
    Edit1->hide();
    // The memo ends at 8 + 160 = 168, so buttons at 175 clear it by 7 pixels and end at 199, just
    // inside the height of 200.
    OKBtn->move(OKBtn->x(), 175);
    CancelBtn->move(CancelBtn->x(), 175);
    setFixedSize(width(), 200);
    Memo1->setScrollBars(ssBoth);
    Memo1->setWordWrap(false);
    Memo1->setFontName(fontName);
    Memo1->setFontSize(fontSize);
    Memo1->setVertical(vertical);
    Memo1->show();
    setTabOrder(Memo1, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void TTextDlg::accept()
{
    // isVisibleTo asks whether the memo would show along with the dialog, so the answer does not
    // depend on the dialog being on screen.
    const bool multiLine = Memo1->isVisibleTo(this);
    if (checkStorable(dialogs_, this, multiLine ? Memo1->text() : Edit1->text()))
        return QDialog::accept();
    // The text is kept, and the focus goes back to its field because a click on OK may have left
    // it on the button.
    if (multiLine)
        Memo1->setFocus();
    else
        Edit1->setFocus();
}

void TTextDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Memo1->isVisibleTo(this)) {
        Memo1->setFocus();
        return;
    }
    // The name is offered chosen as a whole, so that typing replaces it.
    Edit1->setFocus();
    Edit1->selectAll();
}

}  // namespace pendra
