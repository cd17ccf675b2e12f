/*
 * Each command names an item class, an undo kind and a small function that sets the property, and
 * the templates at the top do the rest. They find the selected item, test its class and any extra
 * condition, push the undo entry, apply the change and report it. Commands that serve several
 * classes chain these calls with ||: a call that does not apply returns false without recording
 * anything, so the next class is tried and at most one entry is pushed. TransformSelectedPicture
 * goes its own way because its entry depends on the picture's format.
 */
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

// The selected item when it is of class T.
template <class T>
T* selected(LabelDocument& document)
{
    if (!HasSelection(document))
        return nullptr;
    // Gives null for an item of another class, which is how the chained calls below pass over it.
    return dynamic_cast<T*>(&document.Item(document.SelectedIndex));
}

// Records the property of `kind` of the selected item, lets `apply` change the item, and
// marks the document modified.
template <class T, class F>
bool changeSelected(LabelDocument& document, T& item, UndoKind kind, F&& apply)
{
    // Pushed before apply, while the item still has the value the entry must hold.
    document.Undo.PushPropertyUndo(kind, document.SelectedIndex);
    apply(item);
    // Decided at compile time: every shape change made here rebuilds the prepared picture,
    // whichever property it was, so a new shape command needs no call of its own.
    if constexpr (std::is_same_v<T, TShapeItem>)
        PrepareShapeImage(item);
    document.Undo.UndoChanged(true);
    return true;
}

// `apply` to the selected item of class T, when there is one and the property `applies`
// to it.
template <class T, class P, class F>
bool changeIf(LabelDocument& document, UndoKind kind, P&& applies, F&& apply)
{
    T* item = selected<T>(document);
    // The order matters: the condition reads the item only once it is known to exist, and the
    // entry is pushed only after the condition holds.
    return item && applies(*item) && changeSelected(document, *item, kind, apply);
}

template <class T, class F>
bool change(LabelDocument& document, UndoKind kind, F&& apply)
{
    return changeIf<T>(document, kind, [](const T&) { return true; }, apply);
}

// Needs a selection; the caller checks HasSelection first.
ItemKind selectedKind(const LabelDocument& document) { return document.Item(document.SelectedIndex).Kind(); }

// Maps a text style to the font style a multi-line text can hold. The other members give no value,
// which makes ChangeTextStyle refuse them for that class.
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

bool ChangeDrawStyle(LabelDocument& d, TDrawStyle style)
{
    auto set = [style](auto& item) { item.DrawStyle = style; };
    return change<TImageItem>(d, ukImageDrawStyle, set) ||
           change<TShapeItem>(d, ukShapeDrawStyle, set);
}

bool ChangeFillType(LabelDocument& d, TDrawType type, int32_t penWidth, Color endColor)
{
    // The second value follows the type: dtLine takes the pen width, dtFlood takes neither, and
    // the remaining types take the end colour. The value not taken stays as it was in the shape.
    return change<TShapeItem>(d, ukShapeDrawType, [&](TShapeItem& shape) {
        shape.DrawType = type;
        if (type == dtLine)
            shape.PenWidth = penWidth;
        else if (type != dtFlood)
            shape.E_Color = endColor;
    });
}

bool ChangeScan(LabelDocument& d, bool scan)
{
    auto set = [scan](auto& item) { item.Scan = scan; };
    // The condition belongs to each class: an image whose FormatCode is not Bitmap fails the first
    // call, and the second then fails on the class, so the result is false.
    return changeIf<TImageItem>(
               d, ukImageScan,
               [](const TImageItem& image) { return image.FormatCode == PictureFormat::Bitmap; }, set) ||
           changeIf<TShapeItem>(
               d, ukShapeScan, [](const TShapeItem& shape) { return shape.DrawType != dtLine; }, set);
}

bool ChangeColor(LabelDocument& d, Color color, bool leftButton)
{
    if (!HasSelection(d))
        return false;
    // A kind with only one colour answers the left button alone. With the other button the &&
    // stops before change runs, so no entry is pushed.
    switch (selectedKind(d)) {
    case ikLine:
        return leftButton && change<TLineItem>(d, ukLinePenColor, [=](TLineItem& l) { l.PenColor = color; });
    case ikShape:
        return change<TShapeItem>(d, leftButton ? ukShapeColor : ukShapeEndColor,
                                  [=](TShapeItem& s) { (leftButton ? s.S_Color : s.E_Color) = color; });
    case ikText:
        // The undo kind follows the button, so undo restores the colour that was replaced. Without
        // tsGrad a text refuses the end colour.
        return changeIf<TTextItem>(
            d, leftButton ? ukTextColor : ukTextEndColor,
            [=](const TTextItem& t) { return leftButton || t.TextStyle.contains(tsGrad); },
            [=](TTextItem& t) { (leftButton ? t.S_Color : t.E_Color) = color; });
    case ikTextList:
        return leftButton &&
               change<TTextListItem>(d, ukTextListColor, [=](TTextListItem& t) { t.Font.Color = color; });
    case ikImage: return false;
    }
    return false;
}

bool ChangePenStyle(LabelDocument& d, TPenStyle style)
{
    auto set = [style](auto& item) { item.PenStyle = style; };
    return change<TLineItem>(d, ukLinePenStyle, set) ||
           changeIf<TShapeItem>(
               d, ukShapePenStyle, [](const TShapeItem& s) { return s.DrawType == dtLine; }, set);
}

bool ChangePenWidth(LabelDocument& d, int32_t width)
{
    auto set = [width](auto& item) { item.PenWidth = width; };
    // A selected item matches at most one of the three classes. A filled shape, or a text without
    // tsScan, falls through to false and keeps its pen width.
    return change<TLineItem>(d, ukLinePenWidth, set) ||
           changeIf<TShapeItem>(
               d, ukShapePenWidth, [](const TShapeItem& s) { return s.DrawType == dtLine; }, set) ||
           changeIf<TTextItem>(
               d, ukTextPenWidth, [](const TTextItem& t) { return t.TextStyle.contains(tsScan); }, set);
}

bool ChangeCharPitch(LabelDocument& d, int32_t pitch)
{
    return change<TTextItem>(d, ukTextPitch, [=](TTextItem& t) { t.TextPich = pitch; }) ||
           change<TTextListItem>(d, ukTextListCharPitch, [=](TTextListItem& t) { t.CharPich = pitch; });
}

bool ChangeLinePitch(LabelDocument& d, int32_t pitch)
{
    return change<TTextListItem>(d, ukTextListLinePitch, [=](TTextListItem& t) { t.LinePich = pitch; });
}

bool ChangeFontName(LabelDocument& d, const std::string& name)
{
    // Only the single-line text goes through toShortString, which limits the length; the
    // multi-line text takes the name whole.
    return change<TTextItem>(d, ukTextFontName, [&](TTextItem& t) { t.FontName = toShortString(name); }) ||
           change<TTextListItem>(d, ukTextListFontName, [&](TTextListItem& t) { t.Font.Name = name; });
}

bool ChangeFontSize(LabelDocument& d, int32_t points, int ppi)
{
    // The single-line text stores the points themselves, so ppi matters only to the multi-line
    // text's font.
    return change<TTextItem>(d, ukTextFontSize, [=](TTextItem& t) { t.FontSize = points; }) ||
           change<TTextListItem>(d, ukTextListFontSize,
                                 [=](TTextListItem& t) { t.Font.SetSize(points, ppi); });
}

bool ChangeTextStyle(LabelDocument& d, TTextStyle member, bool down)
{
    const std::optional<TFontStyle> fontStyle = fontStyleOf(member);
    // A single-line text accepts any member. For a multi-line text the condition guards the
    // dereference of fontStyle: tsGrad, for example, has no font style, so the call returns false
    // before the setter runs.
    return change<TTextItem>(d, ukTextStyle, [=](TTextItem& t) { t.TextStyle.set(member, down); }) ||
           changeIf<TTextListItem>(
               d, ukTextListFontStyle, [&](const TTextListItem&) { return fontStyle.has_value(); },
               [&](TTextListItem& t) { t.Font.Style.set(*fontStyle, down); });
}

bool ChangeTextType(LabelDocument& d, TTextTypes type)
{
    // A multi-line text has just two arrangements, so each type other than ttHorizone makes it
    // vertical.
    return change<TTextItem>(d, ukTextType, [=](TTextItem& t) { t.TextType = type; }) ||
           change<TTextListItem>(d, ukTextListVertical,
                                 [=](TTextListItem& t) { t.Vertical = type != ttHorizone; });
}

bool ChangeText(LabelDocument& d, const std::string& text)
{
    return change<TTextItem>(d, ukTextText, [&](TTextItem& t) { t.Text = toShortString(text); });
}

bool ChangeLines(LabelDocument& d, std::vector<std::string> lines)
{
    // The lines are moved inside the setter, which runs at most once and only when the item is a
    // multi-line text.
    return change<TTextListItem>(d, ukTextListLines,
                                 [&](TTextListItem& t) { t.Lines = std::move(lines); });
}

bool ChangePicture(LabelDocument& d, Picture picture)
{
    // FormatCode is left alone, and later calls such as ChangeScan and TransformSelectedPicture go
    // by it, so the new picture should be of the same format.
    return change<TImageItem>(d, ukImagePicture,
                              [&](TImageItem& image) { image.Picture = std::move(picture); });
}

bool TransformSelectedPicture(LabelDocument& d, BitmapTransform transform)
{
    TImageItem* image = selected<TImageItem>(d);
    if (!image)
        return false;
    // Transformed apart first: a picture that fails stays as it was, with no entry.
    Picture turned = image->Picture;
    // Works on the copy and may throw; at this point neither the item nor the undo history has
    // been touched.
    TransformPicture(turned, transform, image->FormatCode);
    // A bitmap is given back exactly by the inverse turn. Any other format is written
    // anew by a turn (a JPEG compressed again, a metafile made a bitmap's), so its entry
    // keeps the picture as it was.
    if (image->FormatCode == PictureFormat::Bitmap)
        d.Undo.PushUndo(ukImageTransform, d.SelectedIndex, static_cast<uint8_t>(transform));
    else
        d.Undo.PushUndo(ukImageTransform, d.SelectedIndex, std::move(image->Picture));
    // Must follow the push: in the branch for other formats the old picture has been handed over
    // to the entry, and this assignment gives the item its picture again.
    image->Picture = std::move(turned);
    d.Undo.UndoChanged(true);
    return true;
}

}  // namespace pendra
