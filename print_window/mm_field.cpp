#include "print_window/mm_field.h"

#include <QFocusEvent>
#include <QTimer>

namespace pendra {

MmField::MmField(int least, int most, QWidget* parent) : QLineEdit(parent), least_(least), most_(most)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::returnPressed, this, &MmField::commit);
}

void MmField::setValue(int v)
{
    value_ = v;
    setText(QString::number(v));
}

void MmField::commit()
{
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    if (ok && v >= least_ && v <= most_)
        value_ = v;
    emit Committed();
}

void MmField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the mouse press that may have brought the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void MmField::focusOutEvent(QFocusEvent* e)
{
    // Another window or a pop-up taking the focus is not leaving the field.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        commit();
    QLineEdit::focusOutEvent(e);
}

}  // namespace pendra
