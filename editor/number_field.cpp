/*
 * Supplies the numeric entry field, its pairing with an up-down, and the reading of a confirmed
 * entry. The field itself checks nothing; its owner does so on the left signal or through
 * EnteredNumber.
 */
#include "editor/number_field.h"

#include "controls/hint.h"
#include "controls/up_down.h"
#include "platform/whole_number.h"

#include <QTimer>

namespace pendra {

NumberField::NumberField(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void NumberField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the mouse press that may have brought the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void NumberField::focusOutEvent(QFocusEvent* e)
{
    // Sent before the base class handles the event, so a directly connected owner can correct the
    // text first.
    emit left();
    QLineEdit::focusOutEvent(e);
}

NumberBox MakeNumberBox(QWidget* parent, int min, int max, const QString& hint)
{
    auto* field = new NumberField(parent);
    field->setFixedWidth(40);
    SetHint(field, hint);
    auto* upDown = new TUpDown(parent);
    upDown->setFixedSize(16, 22);
    upDown->setRange(min, max);
    upDown->setWrap(true);
    upDown->setAssociate(field);
    return {field, upDown};
}

std::optional<int32_t> EnteredNumber(const NumberBox& box, std::optional<int32_t> fallback)
{
    const QString text = box.field->text();
    if (text.isEmpty())
        return std::nullopt;
    // With fallback 10, "abc" gives 10; the caller gets the number itself, so it must check the
    // range.
    const int32_t value = fallback ? WholeNumber(text).value_or(*fallback) : StrToInt(text);
    box.upDown->setPosition(value);
    return value;
}

}  // namespace pendra
