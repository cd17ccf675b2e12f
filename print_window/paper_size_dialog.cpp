#include "print_window/paper_size_dialog.h"

#include "controls/user_dialogs.h"
#include "print_window/mm_field.h"

#include <limits>

namespace pendra {

TPaperSizeDlg::TPaperSizeDlg(UserDialogs& dialogs, int widthMm, int heightMm, QWidget* parent)
    : MmRowsDialog(QStringLiteral("用紙設定ﾀﾞｲｱﾛｸﾞ"), parent), dialogs_(dialogs)
{
    // A sheet has at least a millimetre each way: anything less is not taken.
    Memo1 = new MmField(1, std::numeric_limits<int>::max(), this);
    Memo2 = new MmField(1, std::numeric_limits<int>::max(), this);
    Memo1->setValue(widthMm);
    Memo2->setValue(heightMm);
    for (MmField* field : {Memo1, Memo2})
        field->setFixedWidth(64);
    addRow(QStringLiteral("用紙幅(&W)："), Memo1);
    addRow(QStringLiteral("用紙高(&H)："), Memo2);
}

void TPaperSizeDlg::done(int result)
{
    // Confirming with Enter leaves no field, so the typed sizes are taken here as well.
    if (result == Accepted) {
        for (MmField* field : {Memo1, Memo2}) {
            if (!field->commit()) {
                dialogs_.notice(this, QStringLiteral("用紙の幅と高さは 1 mm 以上にしてください。"));
                field->setFocus();
                field->selectAll();
                return;
            }
        }
    }
    QDialog::done(result);
}

}  // namespace pendra
