/*
 * Leaving the field runs validate, which reads the text into value_ but never writes it back, so
 * the two may differ.
 */
#include "editor/size_field.h"

namespace pendra {

SizeField::SizeField(QWidget* parent, int fallback) : NumberField(parent), fallback_(fallback)
{
    connect(this, &NumberField::left, this, &SizeField::validate);
}

void SizeField::setValue(int v)
{
    // Stored as given: 0 or less is not replaced by the fallback here.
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

}  // namespace pendra
