/*
 * Picks the drawing routine by the item's Kind and casts to the matching type without a check, so
 * Kind must tell the true type. A kind that has no case here draws nothing.
 */
#include "render/item_drawing.h"

#include "document/items.h"
#include "render/image_drawing.h"
#include "render/shape_drawing.h"
#include "render/text_drawing.h"
#include "render/text_list_drawing.h"

namespace pendra {

void DrawItem(TLabelItem& item, Canvas& canvas)
{
    switch (item.Kind()) {
    case ikImage: DrawImageItem(static_cast<TImageItem&>(item), canvas); break;
    case ikLine: DrawLineItem(static_cast<TLineItem&>(item), canvas); break;
    case ikShape: DrawShapeItem(static_cast<TShapeItem&>(item), canvas); break;
    case ikText: DrawTextItem(static_cast<TTextItem&>(item), canvas, true); break;
    case ikTextList: DrawTextListItem(static_cast<TTextListItem&>(item), canvas); break;
    }
}

}  // namespace pendra
