/*
 * Holds four sets of input method colours and style, and passes each entry's Changed signal on
 * through the owner, so a listener connects only once.
 */
#include "controls/ime_colors.h"

#include "controls/property_change.h"

namespace pendra {

void TImeColor::setText(pendra::Color value)
{
    if (changeValue(text_, value))
        emit Changed();
}

void TImeColor::setBackground(pendra::Color value)
{
    if (changeValue(background_, value))
        emit Changed();
}

void TImeColor::setStyle(TFontStyles value)
{
    if (changeValue(style_, value))
        emit Changed();
}

void TImeColor::Assign(const TImeColor& source)
{
    // Going through the setters lets one Assign emit Changed up to three times, once for each
    // value.
    setText(source.text_);
    setBackground(source.background_);
    setStyle(source.style_);
}

TImeColors::TImeColors(QObject* parent) : QObject(parent)
{
    for (TImeColor*& entry : entries_) {
        // Parented to this object, which deletes the entries.
        entry = new TImeColor(this);
        connect(entry, &TImeColor::Changed, this, &TImeColors::Changed);
    }
}

void TImeColors::Assign(const TImeColors& source)
{
    for (int i = 0; i < 4; ++i)
        entries_[i]->Assign(*source.entries_[i]);
}

}  // namespace pendra
