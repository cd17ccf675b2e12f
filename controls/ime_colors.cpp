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
    // As input methods show a composition by default: the typed and the converted text in
    // the window's colours, underlined, the clause worked on highlighted.
    for (int state = 0; state < 4; ++state) {
        TImeColor* entry = entries_[state] = new TImeColor(this);
        const bool watching = state == imeWatchingTransfered || state == imeWatchingUntransfered;
        entry->setText(watching ? clHighlightText : clWindowText);
        entry->setBackground(watching ? clHighlight : clWindow);
        entry->setStyle(watching ? TFontStyles{} : TFontStyles{fsUnderline});
        connect(entry, &TImeColor::Changed, this, &TImeColors::Changed);
    }
}

void TImeColors::Assign(const TImeColors& source)
{
    for (int i = 0; i < 4; ++i)
        entries_[i]->Assign(*source.entries_[i]);
}

}  // namespace pendra
