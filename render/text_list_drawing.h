#pragma once
// Drawing of multi-line texts inside their box, horizontally or in vertical columns from
// right to left; whatever does not fit is cut off a whole character or line at a time.
namespace pendra {

class Canvas;
class TTextListItem;

void DrawTextListItem(const TTextListItem& item, Canvas& canvas);

}  // namespace pendra
