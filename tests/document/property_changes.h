/*
 * Holds a table of edits, each a function that alters a property, or a group that changes
 * together, in place. Small helpers pick the new values from a random generator the caller passes
 * in, and an adapter gives typed edits one common signature. An edit records nothing itself: the
 * undo history test pushes the undo entry first, while the old value is still there, then runs the
 * edit and reports the change.
 */
#pragma once
// The property changes of the editor's commands, one per undo kind that writes a value
// back: each sets its property to a new value (different from the present one) the way
// the command would, a shape being prepared again afterwards.
#include "editing_support.h"

#include <functional>
#include <random>
#include <vector>

namespace pendra::test {

// The item at the index passed to change must be of itemKind. A change of the document ignores the
// index.
struct PropertyChange {
    UndoKind kind;
    int itemKind;  // -1: a change of the document, not of an item
    std::function<void(LabelDocument&, int index, std::mt19937&)> change;
};

// Adds 1 to count - 1 and wraps, so for a value in 0 to count - 1 the result stays in that range
// and is never the value itself. For value 2 of 3 the sum is 3 or 4, giving 0 or 1. A count below
// 2 is not allowed, since a count of 1 would divide by zero.
inline int otherValue(int value, int count, std::mt19937& rng)
{
    return (value + 1 + static_cast<int>(rng() % static_cast<unsigned>(count - 1))) % count;
}
inline int32_t otherNumber(int32_t value, std::mt19937& rng) { return value + 1 + static_cast<int32_t>(rng() % 50); }
// C++ leaves the order of the two draws open, so one seed need not give the same point with every
// compiler. The cast keeps the second subtraction signed.
inline QPoint otherPoint(QPoint p, std::mt19937& rng) { return p + QPoint(1 + rng() % 20, -1 - int(rng() % 20)); }
// Keeps at most 20 bytes and adds two, so a text of up to 20 bytes comes back longer and thus
// different. At 22 bytes or less the result also stays below the 255 that undo gives back of a
// text or font name.
inline std::string otherText(const std::string& s, std::mt19937& rng)
{
    // Half-width katakana and ASCII: single bytes of CP932.
    std::string t = s.substr(0, 20);
    // Gives 0xB1 to 0xD8.
    t += static_cast<char>(0xB1 + rng() % 40);
    t += static_cast<char>('a' + rng() % 26);
    return t;
}

// The caller names T, which must be the class of the item at the index. The edit is copied into
// the returned function, because that outlives this call.
template <class T, class F>
std::function<void(LabelDocument&, int, std::mt19937&)> on(F f)
{
    return [f](LabelDocument& d, int i, std::mt19937& rng) {
        T& item = d.ItemAs<T>(i);
        f(item, rng);
        // Decided at compile time, so the call that takes a shape is not compiled for the other
        // item classes.
        if constexpr (std::is_same_v<T, TShapeItem>)
            PrepareShapeImage(item);
    };
}

// The body uses the names x and rng and needs no semicolon after its last statement. A comma in it
// must stand inside parentheses, or the preprocessor would take it as the start of another
// argument.
#define PENDRA_CHANGE(T, body) on<T>([](T & x, std::mt19937 & rng) { body; })

// Built at the first call and then shared. The table keeps no random state, as every edit is
// handed its generator.
inline const std::vector<PropertyChange>& propertyChanges()
{
    // An edit may touch only what its undo kind restores, or the document would not match its
    // earlier description after undo; a resize therefore covers position and size. The limits 64
    // and 16 for style bits stand for sets of six and four flags. The width of a shape wraps
    // within 1 to 12: from 10 it becomes 12, or 1 to 4. An empty list of lines gains one, while
    // others gain one or lose their first, so the count always changes.
    static const std::vector<PropertyChange> changes = {
        {ukImageMove, ikImage, PENDRA_CHANGE(TImageItem, x.Left = otherNumber(x.Left, rng); x.Top -= 3)},
        {ukImageResize, ikImage,
         PENDRA_CHANGE(TImageItem, x.Left += 2; x.Top += 1; x.Width = otherNumber(x.Width, rng); x.Height += 4)},
        {ukImagePicture, ikImage,
         PENDRA_CHANGE(TImageItem, x.Picture = solidPicture(2 + rng() % 3, 2, qRgb(rng() % 256, 9, 9)))},
        {ukImageDrawStyle, ikImage, PENDRA_CHANGE(TImageItem, x.DrawStyle = TDrawStyle(otherValue(x.DrawStyle, 3, rng)))},
        {ukImageScan, ikImage, PENDRA_CHANGE(TImageItem, x.Scan = !x.Scan)},
        {ukTextMove, ikText, PENDRA_CHANGE(TTextItem, x.Left = otherNumber(x.Left, rng); x.Top += 7)},
        {ukTextText, ikText, PENDRA_CHANGE(TTextItem, x.Text = otherText(x.Text, rng))},
        {ukTextType, ikText, PENDRA_CHANGE(TTextItem, x.TextType = TTextTypes(otherValue(x.TextType, 4, rng)))},
        {ukTextColor, ikText, PENDRA_CHANGE(TTextItem, x.S_Color = otherNumber(x.S_Color, rng))},
        {ukTextEndColor, ikText, PENDRA_CHANGE(TTextItem, x.E_Color = otherNumber(x.E_Color, rng))},
        {ukTextFontName, ikText, PENDRA_CHANGE(TTextItem, x.FontName = otherText(x.FontName, rng))},
        {ukTextFontSize, ikText, PENDRA_CHANGE(TTextItem, x.FontSize = otherNumber(x.FontSize, rng))},
        {ukTextStyle, ikText,
         PENDRA_CHANGE(TTextItem, x.TextStyle = TTextStyles::fromBits(uint8_t(otherValue(x.TextStyle.bits(), 64, rng))))},
        {ukTextPitch, ikText, PENDRA_CHANGE(TTextItem, x.TextPich = otherNumber(x.TextPich, rng))},
        {ukTextPenWidth, ikText, PENDRA_CHANGE(TTextItem, x.PenWidth = otherNumber(x.PenWidth, rng))},
        {ukTextZero, ikText, PENDRA_CHANGE(TTextItem, x.ZeroX = otherNumber(x.ZeroX, rng); x.ZeroY -= 5)},
        {ukTextListMove, ikTextList, PENDRA_CHANGE(TTextListItem, x.Left = otherNumber(x.Left, rng); x.Top += 2)},
        {ukTextListResize, ikTextList,
         PENDRA_CHANGE(TTextListItem, x.Left -= 1; x.Top -= 2; x.Width = otherNumber(x.Width, rng); x.Height += 3)},
        {ukTextListLines, ikTextList,
         PENDRA_CHANGE(TTextListItem, if (x.Lines.empty() || rng() % 3 == 0) x.Lines.push_back(otherText("", rng));
                       else x.Lines.erase(x.Lines.begin()))},
        {ukTextListVertical, ikTextList, PENDRA_CHANGE(TTextListItem, x.Vertical = !x.Vertical)},
        {ukTextListColor, ikTextList, PENDRA_CHANGE(TTextListItem, x.Font.Color = otherNumber(x.Font.Color, rng))},
        {ukTextListFontName, ikTextList, PENDRA_CHANGE(TTextListItem, x.Font.Name = otherText(x.Font.Name, rng))},
        {ukTextListFontSize, ikTextList, PENDRA_CHANGE(TTextListItem, x.Font.SetSize(x.Font.Size() + 1 + rng() % 9))},
        {ukTextListFontStyle, ikTextList,
         PENDRA_CHANGE(TTextListItem, x.Font.Style = TFontStyles::fromBits(uint8_t(otherValue(x.Font.Style.bits(), 16, rng))))},
        {ukTextListCharPitch, ikTextList, PENDRA_CHANGE(TTextListItem, x.CharPich = otherNumber(x.CharPich, rng))},
        {ukTextListLinePitch, ikTextList, PENDRA_CHANGE(TTextListItem, x.LinePich = otherNumber(x.LinePich, rng))},
        {ukLineMove, ikLine,
         PENDRA_CHANGE(TLineItem, x.StartPoint = otherPoint(x.StartPoint, rng); x.EndPoint = otherPoint(x.EndPoint, rng))},
        {ukLineStart, ikLine, PENDRA_CHANGE(TLineItem, x.StartPoint = otherPoint(x.StartPoint, rng))},
        {ukLineEnd, ikLine, PENDRA_CHANGE(TLineItem, x.EndPoint = otherPoint(x.EndPoint, rng))},
        {ukLinePenWidth, ikLine, PENDRA_CHANGE(TLineItem, x.PenWidth = otherNumber(x.PenWidth, rng))},
        {ukLinePenColor, ikLine, PENDRA_CHANGE(TLineItem, x.PenColor = otherNumber(x.PenColor, rng))},
        {ukLinePenStyle, ikLine, PENDRA_CHANGE(TLineItem, x.PenStyle = TPenStyle(otherValue(x.PenStyle, 5, rng)))},
        {ukShapeMove, ikShape, PENDRA_CHANGE(TShapeItem, x.Left = otherNumber(x.Left, rng); x.Top += 1)},
        {ukShapeResize, ikShape,
         PENDRA_CHANGE(TShapeItem, x.Left += 1; x.Width = 1 + (x.Width + 1 + rng() % 5) % 12; x.Height += 1)},
        {ukShapeColor, ikShape, PENDRA_CHANGE(TShapeItem, x.S_Color = otherNumber(x.S_Color, rng))},
        {ukShapeEndColor, ikShape, PENDRA_CHANGE(TShapeItem, x.E_Color = otherNumber(x.E_Color, rng))},
        {ukShapeDrawStyle, ikShape, PENDRA_CHANGE(TShapeItem, x.DrawStyle = TDrawStyle(otherValue(x.DrawStyle, 3, rng)))},
        {ukShapeDrawType, ikShape, PENDRA_CHANGE(TShapeItem, x.DrawType = TDrawType(otherValue(x.DrawType, 6, rng)))},
        {ukShapeScan, ikShape, PENDRA_CHANGE(TShapeItem, x.Scan = !x.Scan)},
        {ukShapePenWidth, ikShape, PENDRA_CHANGE(TShapeItem, x.PenWidth = otherNumber(x.PenWidth, rng))},
        {ukShapePenStyle, ikShape, PENDRA_CHANGE(TShapeItem, x.PenStyle = TPenStyle(otherValue(x.PenStyle, 5, rng)))},
        {ukBackFill, -1,
         [](LabelDocument& d, int, std::mt19937& rng) { d.BackFill = BackgroundFill(otherValue(d.BackFill, 6, rng)); }},
        {ukBackColor1, -1, [](LabelDocument& d, int, std::mt19937& rng) { d.BackColor1 = otherNumber(d.BackColor1, rng); }},
        {ukBackColor2, -1, [](LabelDocument& d, int, std::mt19937& rng) { d.BackColor2 = otherNumber(d.BackColor2, rng); }},
    };
    return changes;
}

#undef PENDRA_CHANGE

}  // namespace pendra::test
