/*
 * Turns the current tool settings into new document items, one factory for each item type.
 * Geometry comes from the caller, while colours, pen and font come from the settings. Texts and
 * font names are converted from Unicode to Shift-JIS on the way in. The caller owns the returned
 * item.
 */
#include "editor/new_items.h"

#include "document/shape_image.h"
#include "platform/sjis.h"

namespace pendra {

namespace {

// Works for any item type with these four members, which need no common base for it.
template <class T>
void place(T& item, const QRect& box)
{
    item.Left = box.x();
    item.Top = box.y();
    item.Width = box.width();
    item.Height = box.height();
}

}  // namespace

std::unique_ptr<TLineItem> NewLineItem(const ToolSettings& s, QPoint start, QPoint end)
{
    auto line = std::make_unique<TLineItem>();
    line->StartPoint = start;
    line->EndPoint = end;
    line->PenWidth = s.PenWidth;
    line->PenColor = s.LeftColor;
    line->PenStyle = s.PenStyle;
    return line;
}

std::unique_ptr<TShapeItem> NewShapeItem(const ToolSettings& s, const QRect& box)
{
    auto shape = std::make_unique<TShapeItem>();
    place(*shape, box);
    shape->S_Color = s.LeftColor;
    shape->E_Color = s.RightColor;
    shape->PenWidth = s.PenWidth;
    shape->DrawType = s.DrawType;
    shape->DrawStyle = s.ShapeStyle;
    shape->Scan = s.Scan;
    shape->PenStyle = s.PenStyle;
    // The call is given nothing but the shape, so it comes after the box, colours and styles are
    // set.
    PrepareShapeImage(*shape);
    return shape;
}

std::unique_ptr<TTextItem> NewTextItem(const ToolSettings& s, const QString& text, QPoint at, QPoint centre)
{
    auto item = std::make_unique<TTextItem>();
    // If the font size cannot be converted, the unique_ptr frees the half-made item.
    item->FontSize = s.FontPoints();
    item->Text = toShortString(unicodeToSjis(text));
    item->Left = at.x();
    item->Top = at.y();
    item->TextType = s.TextType;
    item->S_Color = s.LeftColor;
    item->E_Color = s.RightColor;
    item->FontName = toShortString(unicodeToSjis(s.FontName));
    item->TextStyle = s.TextStyle;
    item->PenWidth = s.PenWidth;
    item->TextPich = s.CharPitch;
    // The centre is stored for all arrangements, not just for an arc.
    item->ZeroX = centre.x();
    item->ZeroY = centre.y();
    return item;
}

std::unique_ptr<TTextListItem> NewTextListItem(const ToolSettings& s, const QStringList& lines, const QRect& box,
                                               int ppi)
{
    auto item = std::make_unique<TTextListItem>();
    item->Font.SetSize(s.FontPoints(), ppi);
    place(*item, box);
    item->Font.Name = unicodeToSjis(s.FontName);
    item->Font.Style = s.FontStyle();
    item->Font.Color = s.LeftColor;
    // An empty line still gets its own entry, so the line count is kept.
    for (const QString& line : lines)
        item->Lines.push_back(unicodeToSjis(line));
    item->CharPich = s.CharPitch;
    item->LinePich = s.LinePitch;
    // Other arrangements, an arc included, give a horizontal text.
    item->Vertical = s.TextType == ttVertical;
    return item;
}

}  // namespace pendra
