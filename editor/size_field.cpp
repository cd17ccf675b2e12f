#include "editor/size_field.h"

#include <QTimer>

namespace pendra {

SizeField::SizeField(QWidget* parent, int fallback) : QLineEdit(parent), fallback_(fallback)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void SizeField::setValue(int v)
{
    value_ = v;
    setText(QString::number(v));
}

void SizeField::validate()
{
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    if (ok)
        value_ = v <= 0 ? fallback_ : v;
}

void SizeField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the mouse press that may have brought the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void SizeField::focusOutEvent(QFocusEvent* e)
{
    validate();
    QLineEdit::focusOutEvent(e);
}

}  // namespace pendra
