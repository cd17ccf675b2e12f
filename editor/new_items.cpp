#include "editor/new_items.h"

#include "platform/sjis.h"

namespace pendra {

std::unique_ptr<TTextItem> NewTextItem(const ToolSettings& s, const QString& text, QPoint at, QPoint centre)
{
    auto item = std::make_unique<TTextItem>();
    item->FontSize = s.FontPoints();
    item->Text = toShortString(unicodeToSjis(text));
    item->Left = at.x();
    item->Top = at.y();
    item->TextType = static_cast<TTextTypes>(s.TextType);
    item->S_Color = s.LeftColor;
    item->E_Color = s.RightColor;
    item->FontName = toShortString(unicodeToSjis(s.FontName));
    item->TextStyle = s.TextStyle;
    item->PenWidth = s.PenWidth;
    item->TextPich = s.CharPitch;
    item->ZeroX = centre.x();
    item->ZeroY = centre.y();
    return item;
}

}  // namespace pendra
