/*
 * Stores the sizes of the editing area and its margin. A setter emits Changed only when its helper
 * reports a change, and the area passes on its margin's signal, so a listener needs to connect to
 * the area alone.
 */
#include "controls/edit_area.h"

#include "controls/property_change.h"

namespace pendra {

void TEditMargin::setLeft(int value)
{
    if (changeSize(left_, value))
        emit Changed();
}

void TEditMargin::setTop(int value)
{
    if (changeSize(top_, value))
        emit Changed();
}

void TEditMargin::setBottom(int value)
{
    if (changeSize(bottom_, value))
        emit Changed();
}

void TEditMargin::Assign(const TEditMargin& source)
{
    setLeft(source.left_);
    setTop(source.top_);
    setBottom(source.bottom_);
}

TEditArea::TEditArea(QObject* parent) : QObject(parent), margin_(new TEditMargin(this))
{
    connect(margin_, &TEditMargin::Changed, this, &TEditArea::Changed);
}

void TEditArea::setEnabled(bool value)
{
    if (changeValue(enabled_, value))
        emit Changed();
}

void TEditArea::setWidth(int value)
{
    if (changeSize(width_, value))
        emit Changed();
}

void TEditArea::setOverFlow(int value)
{
    if (changeSize(overFlow_, value))
        emit Changed();
}

// Copies values through the setters and keeps the margin object. Up to six Changed signals may go
// out, the earlier ones while the copy is still half done.
void TEditArea::Assign(const TEditArea& source)
{
    setEnabled(source.enabled_);
    margin_->Assign(*source.margin_);
    setWidth(source.width_);
    setOverFlow(source.overFlow_);
}

}  // namespace pendra
