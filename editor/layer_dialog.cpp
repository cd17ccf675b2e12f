#include "editor/layer_dialog.h"

#include "controls/up_down.h"
#include "controls/user_dialogs.h"
#include "platform/error.h"
#include "platform/whole_number.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace pendra {

TLayerDlg::TLayerDlg(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("ﾚｲﾔ移動ﾀﾞｲｱﾛｸﾞ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(this);
    // Entering the field, also as the dialog opens, selects its number for retyping.
    Memo1 = new NumberField(this);
    UpDown1 = new TUpDown(this);
    UpDown1->setRange(0, 0);
    UpDown1->setWrap(false);
    UpDown1->setAssociate(Memo1);
    Label1->setGeometry(8, 12, 120, 20);
    Memo1->setGeometry(8, 38, 64, 22);
    UpDown1->setGeometry(72, 38, 16, 22);
    Memo1->installEventFilter(this);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKBtn->setGeometry(136, 8, 72, 24);
    CancelBtn->setGeometry(136, 38, 72, 24);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(216, 70);
}

void TLayerDlg::Setup(int currentLayer, int layerCount)
{
    Label1->setText(QStringLiteral("現在のﾚｲﾔ 【%1】").arg(currentLayer));
    // Layers count from 0, so 8 layers give a range of 0 to 7.
    UpDown1->setRange(0, layerCount - 1);
}

// Reads the up-down, not the text, so typing that has not been converted yet is not seen.
int TLayerDlg::Layer() const { return UpDown1->position(); }

bool TLayerDlg::Memo1Exit()
{
    try {
        // StrToInt throws before setPosition is reached, so a bad text leaves the previous
        // position standing.
        UpDown1->setPosition(StrToInt(Memo1->text()));
        return true;
    } catch (const PendraError& e) {
        dialogs_.error(this, e.userMessage());
        return false;
    }
}

bool TLayerDlg::eventFilter(QObject* watched, QEvent* e)
{
    // Another window taking the focus (the error box among them) leaves no field.
    if (watched == Memo1 && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Memo1Exit();
    }
    // The event is passed on in each case; the field still needs its own focus handling.
    return QDialog::eventFilter(watched, e);
}

// Cancelling skips the conversion, so a bad text cannot hold the dialog open.
void TLayerDlg::done(int result)
{
    // Confirming with Enter in the field leaves no field, so its number is taken here; a
    // text that is no number keeps the dialog open.
    if (result == Accepted && Memo1->hasFocus() && !Memo1Exit())
        return;
    QDialog::done(result);
}

}  // namespace pendra
