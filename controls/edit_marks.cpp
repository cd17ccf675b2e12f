/*
 * Holds the settings of the marks and marker lines and signals when one of them really changes.
 * TEditMarks owns its marks and passes their signals on as its own, so one connection covers them
 * all. The Assign methods go through the setters, so a copy signals once for each value that
 * differs.
 */
#include "controls/edit_marks.h"

#include "controls/property_change.h"

namespace pendra {

void TEditMark::setEnabled(bool value)
{
    if (changeValue(enabled_, value))
        emit Changed();
}

void TEditMark::setColor(pendra::Color value)
{
    if (changeValue(color_, value))
        emit Changed();
}

void TEditMark::setReversed(bool value)
{
    if (changeValue(reversed_, value))
        emit Changed();
}

void TEditMark::Assign(const TEditMark& source)
{
    setEnabled(source.enabled_);
    setColor(source.color_);
    setReversed(source.reversed_);
}

TEditMarks::TEditMarks(QObject* parent)
    : QObject(parent), crLf_(add()), ctrl_(add()), dSp_(add()), sSp_(add()), tab_(add()), eot_(add())
{
}

// The mark becomes a child of this object, which deletes it. It is connected here, so a mark made
// in another way would change without notice.
TEditMark* TEditMarks::add()
{
    auto* mark = new TEditMark(this);
    connect(mark, &TEditMark::Changed, this, &TEditMarks::Changed);
    return mark;
}

bool TEditMarks::anyCharacterMark() const
{
    return crLf_->enabled() || ctrl_->enabled() || dSp_->enabled() || sSp_->enabled() || tab_->enabled();
}

// Copies values only; the mark objects stay the same, so pointers and connections to them remain
// valid.
void TEditMarks::Assign(const TEditMarks& source)
{
    crLf_->Assign(*source.crLf_);
    ctrl_->Assign(*source.ctrl_);
    dSp_->Assign(*source.dSp_);
    sSp_->Assign(*source.sSp_);
    tab_->Assign(*source.tab_);
    eot_->Assign(*source.eot_);
}

void TMarker::setEnabled(bool value)
{
    if (changeValue(enabled_, value))
        emit Changed();
}

void TMarker::setColor(pendra::Color value)
{
    if (changeValue(color_, value))
        emit Changed();
}

void TMarker::Assign(const TMarker& source)
{
    setEnabled(source.enabled_);
    setColor(source.color_);
}

}  // namespace pendra
