#include "editor/text_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pendra {

TTextDlg::TTextDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ﾚｲﾔ設定ﾀﾞｲｱﾛｸﾞ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(QStringLiteral("ﾚｲﾔ名称(&N)："), this);
    Edit1 = new QLineEdit(this);
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, true);
    Label1->setBuddy(Edit1);
    Label1->setGeometry(8, 12, 84, 20);
    Edit1->setGeometry(94, 12, 218, 22);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKBtn->setGeometry(160, 44, 72, 24);
    CancelBtn->setGeometry(240, 44, 72, 24);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(320, 76);
}

void TTextDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The name is offered chosen as a whole, so that typing replaces it.
    if (Edit1->isVisible()) {
        Edit1->setFocus();
        Edit1->selectAll();
    }
}

}  // namespace pendra
