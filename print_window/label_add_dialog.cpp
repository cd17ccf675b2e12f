/*
 * Builds four rows of millimetre spin boxes from a table, in which each entry refers to the member
 * it fills, so the loop sets LeftEdit and the others directly. The distances may be 0, but a size
 * is at least 1.
 */
#include "print_window/label_add_dialog.h"

#include <QSpinBox>

namespace pendra {

TLabelAddDlg::TLabelAddDlg(int leftMm, int topMm, QWidget* parent)
    : MmRowsDialog(QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ挿入ﾀﾞｲｱﾛｸﾞ"), parent)
{
    struct Row {
        const char* caption;
        QSpinBox*& box;
        int least;
        int value;
    };
    const Row rows[] = {{"左端からの距離(&L)：", LeftEdit, 0, leftMm},
                        {"上端からの距離(&T)：", TopEdit, 0, topMm},
                        {"幅(&W)：", WidthEdit, 1, 100},
                        {"高さ(&H)：", HeightEdit, 1, 100}};
    for (const Row& r : rows) {
        r.box = new QSpinBox(this);
        // The range comes before the value: a new QSpinBox runs from 0 to 99 and would cut the 100
        // down to 99.
        r.box->setRange(r.least, 32767);
        r.box->setValue(r.value);
        r.box->setAlignment(Qt::AlignRight);
        addRow(QString::fromUtf8(r.caption), r.box);
    }
}

}  // namespace pendra
