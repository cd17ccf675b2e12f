#include "document/property_ops.h"

#include "document/edit_ops.h"
#include "document/shape_image.h"
#include "document/undo_history.h"
#include "platform/sjis.h"
#include "raster/picture_transform.h"

#include <optional>
#include <type_traits>

namespace pendra {

namespace {

// The selected item when it is of class T and the select tool is active.
template <class T>
T* selected(LabelDocument& document, bool selectTool)
{
    if (!HasSelection(document, selectTool))
        return nullptr;
    return dynamic_cast<T*>(&document.Item(document.SelectedIndex));
}

// Records the property of `kind` of the selected item, lets `apply` change the item, and
// marks the document modified.
template <class T, class F>
bool changeSelected(LabelDocument& document, T& item, UndoKind kind, F&& apply)
{
    document.Undo.PushPropertyUndo(kind, document.SelectedIndex);
    apply(item);
    if constexpr (std::is_same_v<T, TShapeItem>)
        PrepareShapeImage(item);
    document.Undo.UndoChanged(true);
    return true;
}

// `apply` to the selected item of class T, when there is one and the property `applies`
// to it.
template <class T, class P, class F>
bool changeIf(LabelDocument& document, bool selectTool, UndoKind kind, P&& applies, F&& apply)
{
    T* item = selected<T>(document, selectTool);
    return item && applies(*item) && changeSelected(document, *item, kind, apply);
}

template <class T, class F>
bool change(LabelDocument& document, bool selectTool, UndoKind kind, F&& apply)
{
    return changeIf<T>(document, selectTool, kind, [](const T&) { return true; }, apply);
}

ItemKind selectedKind(const LabelDocument& document) { return document.Item(document.SelectedIndex).Kind(); }

std::optional<TFontStyle> fontStyleOf(TTextStyle member)
{
    switch (member) {
    case tsBold: return fsBold;
    case tsItalic: return fsItalic;
    case tsUnderLine: return fsUnderline;
    case tsStrikeOut: return fsStrikeOut;
    default: return std::nullopt;
    }
}

}  // namespace

bool ChangeDrawStyle(LabelDocument& d, bool selectTool, TDrawStyle style)
{
    auto set = [style](auto& item) { item.DrawStyle = style; };
    return change<TImageItem>(d, selectTool, ukImageDrawStyle, set) ||
           change<TShapeItem>(d, selectTool, ukShapeDrawStyle, set);
}

bool ChangeFillType(LabelDocument& d, bool selectTool, TDrawType type, int32_t penWidth, Color endColor)
{
    return change<TShapeItem>(d, selectTool, ukShapeDrawType, [&](TShapeItem& shape) {
        shape.DrawType = type;
        if (type == dtLine)
            shape.PenWidth = penWidth;
        else if (type != dtFlood)
            shape.E_Color = endColor;
    });
}

bool ChangeScan(LabelDocument& d, bool selectTool, bool scan)
{
    auto set = [scan](auto& item) { item.Scan = scan; };
    return changeIf<TImageItem>(
               d, selectTool, ukImageScan,
               [](const TImageItem& image) { return image.FormatCode == PictureFormat::Bitmap; }, set) ||
           changeIf<TShapeItem>(
               d, selectTool, ukShapeScan, [](const TShapeItem& shape) { return shape.DrawType != dtLine; }, set);
}

bool ChangeColor(LabelDocument& d, bool selectTool, Color color, bool leftButton)
{
    if (!HasSelection(d, selectTool))
        return false;
    switch (selectedKind(d)) {
    case ikLine:
        return leftButton && change<TLineItem>(d, selectTool, ukLinePenColor, [=](TLineItem& l) { l.PenColor = color; });
    case ikShape:
        return change<TShapeItem>(d, selectTool, leftButton ? ukShapeColor : ukShapeEndColor,
                                  [=](TShapeItem& s) { (leftButton ? s.S_Color : s.E_Color) = color; });
    case ikText:
        return changeIf<TTextItem>(
            d, selectTool, leftButton ? ukTextColor : ukTextEndColor,
            [=](const TTextItem& t) { return leftButton || t.TextStyle.contains(tsGrad); },
            [=](TTextItem& t) { (leftButton ? t.S_Color : t.E_Color) = color; });
    case ikTextList:
        return leftButton &&
               change<TTextListItem>(d, selectTool, ukTextListColor, [=](TTextListItem& t) { t.Font.Color = color; });
    case ikImage: return false;
    }
    return false;
}

bool ChangePenStyle(LabelDocument& d, bool selectTool, TPenStyle style)
{
    auto set = [style](auto& item) { item.PenStyle = style; };
    return change<TLineItem>(d, selectTool, ukLinePenStyle, set) ||
           changeIf<TShapeItem>(
               d, selectTool, ukShapePenStyle, [](const TShapeItem& s) { return s.DrawType == dtLine; }, set);
}

bool ChangePenWidth(LabelDocument& d, bool selectTool, int32_t width)
{
    auto set = [width](auto& item) { item.PenWidth = width; };
    return change<TLineItem>(d, selectTool, ukLinePenWidth, set) ||
           changeIf<TShapeItem>(
               d, selectTool, ukShapePenWidth, [](const TShapeItem& s) { return s.DrawType == dtLine; }, set) ||
           changeIf<TTextItem>(
               d, selectTool, ukTextPenWidth, [](const TTextItem& t) { return t.TextStyle.contains(tsScan); }, set);
}

bool ChangeCharPitch(LabelDocument& d, bool selectTool, int32_t pitch)
{
    return change<TTextItem>(d, selectTool, ukTextPitch, [=](TTextItem& t) { t.TextPich = pitch; }) ||
           change<TTextListItem>(d, selectTool, ukTextListCharPitch, [=](TTextListItem& t) { t.CharPich = pitch; });
}

bool ChangeLinePitch(LabelDocument& d, bool selectTool, int32_t pitch)
{
    return change<TTextListItem>(d, selectTool, ukTextListLinePitch, [=](TTextListItem& t) { t.LinePich = pitch; });
}

bool ChangeFontName(LabelDocument& d, bool selectTool, const std::string& name)
{
    return change<TTextItem>(d, selectTool, ukTextFontName, [&](TTextItem& t) { t.FontName = toShortString(name); }) ||
           change<TTextListItem>(d, selectTool, ukTextListFontName, [&](TTextListItem& t) { t.Font.Name = name; });
}

bool ChangeFontSize(LabelDocument& d, bool selectTool, int32_t points, int ppi)
{
    return change<TTextItem>(d, selectTool, ukTextFontSize, [=](TTextItem& t) { t.FontSize = points; }) ||
           change<TTextListItem>(d, selectTool, ukTextListFontSize,
                                 [=](TTextListItem& t) { t.Font.SetSize(points, ppi); });
}

bool ChangeTextStyle(LabelDocument& d, bool selectTool, TTextStyle member, bool down)
{
    const std::optional<TFontStyle> fontStyle = fontStyleOf(member);
    return change<TTextItem>(d, selectTool, ukTextStyle, [=](TTextItem& t) { t.TextStyle.set(member, down); }) ||
           changeIf<TTextListItem>(
               d, selectTool, ukTextListFontStyle, [&](const TTextListItem&) { return fontStyle.has_value(); },
               [&](TTextListItem& t) { t.Font.Style.set(*fontStyle, down); });
}

bool ChangeTextType(LabelDocument& d, bool selectTool, TTextTypes type)
{
    return change<TTextItem>(d, selectTool, ukTextType, [=](TTextItem& t) { t.TextType = type; }) ||
           change<TTextListItem>(d, selectTool, ukTextListVertical,
                                 [=](TTextListItem& t) { t.Vertical = type != ttHorizone; });
}

bool ChangeText(LabelDocument& d, bool selectTool, const std::string& text)
{
    return change<TTextItem>(d, selectTool, ukTextText, [&](TTextItem& t) { t.Text = toShortString(text); });
}

bool ChangeLines(LabelDocument& d, bool selectTool, std::vector<std::string> lines)
{
    return change<TTextListItem>(d, selectTool, ukTextListLines,
                                 [&](TTextListItem& t) { t.Lines = std::move(lines); });
}

bool ChangePicture(LabelDocument& d, bool selectTool, Picture picture)
{
    return change<TImageItem>(d, selectTool, ukImagePicture,
                              [&](TImageItem& image) { image.Picture = std::move(picture); });
}

bool TransformSelectedPicture(LabelDocument& d, bool selectTool, BitmapTransform transform)
{
    TImageItem* image = selected<TImageItem>(d, selectTool);
    if (!image)
        return false;
    // Transformed apart first: a picture that fails stays as it was, with no entry.
    Picture turned = image->Picture;
    TransformPicture(turned, transform, image->FormatCode);
    // A bitmap is given back exactly by the inverse turn. Any other format is written
    // anew by a turn (a JPEG compressed again, a metafile made a bitmap's), so its entry
    // keeps the picture as it was.
    if (image->FormatCode == PictureFormat::Bitmap)
        d.Undo.PushUndo(ukImageTransform, d.SelectedIndex, static_cast<uint8_t>(transform));
    else
        d.Undo.PushUndo(ukImageTransform, d.SelectedIndex, std::move(image->Picture));
    image->Picture = std::move(turned);
    d.Undo.UndoChanged(true);
    return true;
}

}  // namespace pendra
