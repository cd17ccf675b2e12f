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

bool MmField::commit()
{
    bool ok = false;
    // Read wide, so that a number beyond int is out of range rather than no number.
    const qlonglong v = text().trimmed().toLongLong(&ok);
    if (ok && (v < least_ || v > most_)) {
        emit Refused();
        return false;
    }
    if (ok)
        value_ = static_cast<int>(v);
    emit Committed();
    return true;
}

QString MmField::rangeMessage() const
{
    return QStringLiteral("%1 から %2 までの数値を入力してください。").arg(least_).arg(most_);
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
