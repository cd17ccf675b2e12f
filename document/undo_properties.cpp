/*
 * Supplies, for each undo kind that replaces a plain value, a pair of functions: one copies the
 * present value into a snapshot, the other writes a snapshot back. Small templates build the pairs
 * from a class and a member, and a table indexed by kind holds them. PushPropertyUndo uses the
 * first function before a change and UndoHistory::Undo the second, so both must agree on the
 * snapshot's type. Shape properties other than position also render the shape's picture again
 * after restoring.
 */
#include "document/undo_properties.h"

#include "document/label_document.h"
#include "document/shape_image.h"
#include "platform/sjis.h"

#include <array>
#include <type_traits>

namespace pendra {

namespace {

UndoSnapshot toSnapshot(int32_t v) { return v; }
// A flag is stored as the byte 0 or 1, sharing the uint8_t form with enums and small sets.
UndoSnapshot toSnapshot(bool v) { return static_cast<uint8_t>(v); }
UndoSnapshot toSnapshot(const std::string& v) { return v; }
UndoSnapshot toSnapshot(QPoint v) { return v; }
// Enums are stored in one byte, so a property's values must lie between 0 and 255 to come back
// unchanged.
template <class E>
    requires std::is_enum_v<E>
UndoSnapshot toSnapshot(E v)
{
    return static_cast<uint8_t>(v);
}
template <class E>
UndoSnapshot toSnapshot(SmallSet<E> v)
{
    return v.bits();
}

// The counterparts of toSnapshot: each overload must read the type that its partner stored. On a
// mismatch std::get throws std::bad_variant_access before the field is assigned.
void fromSnapshot(int32_t& field, const UndoSnapshot& s) { field = std::get<int32_t>(s); }
void fromSnapshot(bool& field, const UndoSnapshot& s) { field = std::get<uint8_t>(s) != 0; }
void fromSnapshot(std::string& field, const UndoSnapshot& s) { field = std::get<std::string>(s); }
void fromSnapshot(QPoint& field, const UndoSnapshot& s) { field = std::get<QPoint>(s); }
template <class E>
    requires std::is_enum_v<E>
void fromSnapshot(E& field, const UndoSnapshot& s)
{
    field = static_cast<E>(std::get<uint8_t>(s));
}
template <class E>
void fromSnapshot(SmallSet<E>& field, const UndoSnapshot& s)
{
    // Takes the whole set back from its bits, so members added since the snapshot disappear and
    // removed ones return.
    field = SmallSet<E>::fromBits(std::get<uint8_t>(s));
}

// Does nothing for classes other than TShapeItem, so the generic templates can call it for any
// item.
template <class T>
void rebuild(T& item)
{
    if constexpr (std::is_same_v<T, TShapeItem>)
        PrepareShapeImage(item);
}

// One property of an item of class T, reached by Field (item → the member).
template <class T, auto Field, bool Rebuild = false>
constexpr PropertyUndo field()
{
    // Field is a template argument, so neither function has to capture anything. The overload of
    // toSnapshot, and with it the stored form, follows from the member's type.
    return {[](const LabelDocument& d, int i) { return toSnapshot(Field(d.ItemAs<T>(i))); },
            [](LabelDocument& d, int i, const UndoSnapshot& s) {
                T& item = d.ItemAs<T>(i);
                fromSnapshot(Field(item), s);
                // The rebuild must follow the assignment, because the picture is drawn from the
                // item's present fields.
                if constexpr (Rebuild)
                    rebuild(item);
            }};
}

// A short string property: at most 255 bytes are kept.
template <auto Field>
constexpr PropertyUndo shortString()
{
    return {[](const LabelDocument& d, int i) -> UndoSnapshot { return Field(d.ItemAs<TTextItem>(i)); },
            [](LabelDocument& d, int i, const UndoSnapshot& s) {
                // The limit is applied again on the way back, so a restored text obeys it even if
                // the snapshot is longer.
                Field(d.ItemAs<TTextItem>(i)) = toShortString(std::get<std::string>(s));
            }};
}

// For items placed by Left and Top; the size is left alone, so a shape's picture stays valid.
template <class T>
constexpr PropertyUndo position()
{
    return {[](const LabelDocument& d, int i) -> UndoSnapshot {
                const T& item = d.ItemAs<T>(i);
                return QPoint(item.Left, item.Top);
            },
            [](LabelDocument& d, int i, const UndoSnapshot& s) {
                T& item = d.ItemAs<T>(i);
                item.Left = std::get<QPoint>(s).x();
                item.Top = std::get<QPoint>(s).y();
            }};
}

// A resize can also move the left or top edge, so all four values are kept and restored together.
// A shape needs Rebuild, since its picture has the item's size.
template <class T, bool Rebuild = false>
constexpr PropertyUndo rectangle()
{
    return {[](const LabelDocument& d, int i) -> UndoSnapshot {
                const T& item = d.ItemAs<T>(i);
                return UndoRect{item.Left, item.Top, item.Width, item.Height};
            },
            [](LabelDocument& d, int i, const UndoSnapshot& s) {
                T& item = d.ItemAs<T>(i);
                const auto& r = std::get<UndoRect>(s);
                item.Left = r.Left;
                item.Top = r.Top;
                item.Width = r.Width;
                item.Height = r.Height;
                if constexpr (Rebuild)
                    rebuild(item);
            }};
}

// A field of the document itself (the background entries name no item).
template <auto Field>
constexpr PropertyUndo documentField()
{
    // The index is ignored in both directions, so background entries may carry any value there.
    return {[](const LabelDocument& d, int) { return toSnapshot(Field(d)); },
            [](LabelDocument& d, int, const UndoSnapshot& s) { fromSnapshot(Field(d), s); }};
}

// Lines as one text, every line followed by CR LF; split again at CR, LF or CR LF.
std::string joinLines(const std::vector<std::string>& lines)
{
    // Ending the last line as well keeps trailing empty lines: "a" and "" become "a\r\n\r\n",
    // which splits into two lines again. No lines give an empty text.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Searching bytes cannot cut a CP932 character in two, because the second byte of a
        // double-byte character is 0x40 or more.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
        // Testing CR before LF makes CR LF one break. LF followed by CR counts as two, with an
        // empty line between them. A break at the very end adds no further line.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

// Makes a function from an object to a reference to its member. With a const object the reference
// is const, so one function serves both capture and restore. The path may be nested, as in
// Font.Color.
#define PENDRA_MEMBER(path) [](auto& x) -> auto& { return x.path; }

std::array<PropertyUndo, kUndoKindCount> buildTable()
{
    // The braces leave kinds that are not assigned below with an empty capture, which
    // FindPropertyUndo reports as having no property.
    std::array<PropertyUndo, kUndoKindCount> t{};
    t[ukImageMove] = position<TImageItem>();
    t[ukImageResize] = rectangle<TImageItem>();
    // The snapshot holds the whole picture, so undo does not depend on the one that replaced it.
    t[ukImagePicture] = {[](const LabelDocument& d, int i) -> UndoSnapshot { return d.ItemAs<TImageItem>(i).Picture; },
                         [](LabelDocument& d, int i, const UndoSnapshot& s) {
                             d.ItemAs<TImageItem>(i).Picture = std::get<Picture>(s);
                         }};
    t[ukImageDrawStyle] = field<TImageItem, PENDRA_MEMBER(DrawStyle)>();
    t[ukImageScan] = field<TImageItem, PENDRA_MEMBER(Scan)>();

    t[ukTextMove] = position<TTextItem>();
    t[ukTextText] = shortString<PENDRA_MEMBER(Text)>();
    t[ukTextType] = field<TTextItem, PENDRA_MEMBER(TextType)>();
    t[ukTextColor] = field<TTextItem, PENDRA_MEMBER(S_Color)>();
    t[ukTextEndColor] = field<TTextItem, PENDRA_MEMBER(E_Color)>();
    t[ukTextFontName] = shortString<PENDRA_MEMBER(FontName)>();
    t[ukTextFontSize] = field<TTextItem, PENDRA_MEMBER(FontSize)>();
    t[ukTextStyle] = field<TTextItem, PENDRA_MEMBER(TextStyle)>();
    t[ukTextPitch] = field<TTextItem, PENDRA_MEMBER(TextPich)>();
    t[ukTextPenWidth] = field<TTextItem, PENDRA_MEMBER(PenWidth)>();
    // Both coordinates travel in one point, so a single undo restores them together.
    t[ukTextZero] = {[](const LabelDocument& d, int i) -> UndoSnapshot {
                         const auto& item = d.ItemAs<TTextItem>(i);
                         return QPoint(item.ZeroX, item.ZeroY);
                     },
                     [](LabelDocument& d, int i, const UndoSnapshot& s) {
                         auto& item = d.ItemAs<TTextItem>(i);
                         item.ZeroX = std::get<QPoint>(s).x();
                         item.ZeroY = std::get<QPoint>(s).y();
                     }};

    t[ukTextListMove] = position<TTextListItem>();
    t[ukTextListResize] = rectangle<TTextListItem>();
    // A snapshot has no form for a list, so the lines are kept as one text. The restore replaces
    // the whole list.
    t[ukTextListLines] = {[](const LabelDocument& d, int i) -> UndoSnapshot {
                              return joinLines(d.ItemAs<TTextListItem>(i).Lines);
                          },
                          [](LabelDocument& d, int i, const UndoSnapshot& s) {
                              d.ItemAs<TTextListItem>(i).Lines = splitLines(std::get<std::string>(s));
                          }};
    t[ukTextListVertical] = field<TTextListItem, PENDRA_MEMBER(Vertical)>();
    t[ukTextListColor] = field<TTextListItem, PENDRA_MEMBER(Font.Color)>();
    t[ukTextListFontName] = field<TTextListItem, PENDRA_MEMBER(Font.Name)>();
    // The size in points is derived from the font's pixel height and does not give every
    // height back, so the height itself is what undo restores.
    t[ukTextListFontSize] = field<TTextListItem, PENDRA_MEMBER(Font.Height)>();
    t[ukTextListFontStyle] = field<TTextListItem, PENDRA_MEMBER(Font.Style)>();
    t[ukTextListCharPitch] = field<TTextListItem, PENDRA_MEMBER(CharPich)>();
    t[ukTextListLinePitch] = field<TTextListItem, PENDRA_MEMBER(LinePich)>();

    // A line is placed by its two end points instead of Left and Top, so a move keeps both;
    // dragging one end needs just that point.
    t[ukLineMove] = {[](const LabelDocument& d, int i) -> UndoSnapshot {
                         const auto& item = d.ItemAs<TLineItem>(i);
                         return UndoPoints{item.StartPoint, item.EndPoint};
                     },
                     [](LabelDocument& d, int i, const UndoSnapshot& s) {
                         auto& item = d.ItemAs<TLineItem>(i);
                         item.StartPoint = std::get<UndoPoints>(s).Start;
                         item.EndPoint = std::get<UndoPoints>(s).End;
                     }};
    t[ukLineStart] = field<TLineItem, PENDRA_MEMBER(StartPoint)>();
    t[ukLineEnd] = field<TLineItem, PENDRA_MEMBER(EndPoint)>();
    t[ukLinePenWidth] = field<TLineItem, PENDRA_MEMBER(PenWidth)>();
    t[ukLinePenColor] = field<TLineItem, PENDRA_MEMBER(PenColor)>();
    t[ukLinePenStyle] = field<TLineItem, PENDRA_MEMBER(PenStyle)>();

    t[ukShapeMove] = position<TShapeItem>();
    // The `true` here and below has the shape's picture rendered again after the restore; without
    // it, the shape would keep the size, colours or translucency of the undone change. The move
    // above leaves it out because the picture does not depend on position.
    t[ukShapeResize] = rectangle<TShapeItem, true>();
    t[ukShapeColor] = field<TShapeItem, PENDRA_MEMBER(S_Color), true>();
    t[ukShapeEndColor] = field<TShapeItem, PENDRA_MEMBER(E_Color), true>();
    t[ukShapeDrawStyle] = field<TShapeItem, PENDRA_MEMBER(DrawStyle), true>();
    t[ukShapeDrawType] = field<TShapeItem, PENDRA_MEMBER(DrawType), true>();
    t[ukShapeScan] = field<TShapeItem, PENDRA_MEMBER(Scan), true>();
    t[ukShapePenWidth] = field<TShapeItem, PENDRA_MEMBER(PenWidth), true>();
    t[ukShapePenStyle] = field<TShapeItem, PENDRA_MEMBER(PenStyle), true>();

    // These restore the document's own fields, so they touch no item.
    t[ukBackFill] = documentField<PENDRA_MEMBER(BackFill)>();
    t[ukBackColor1] = documentField<PENDRA_MEMBER(BackColor1)>();
    t[ukBackColor2] = documentField<PENDRA_MEMBER(BackColor2)>();
    // The layer is reached through the item's header, so this one entry serves items of different
    // classes.
    t[ukLayerMove] = {[](const LabelDocument& d, int i) -> UndoSnapshot { return d.Header(i).Layer; },
                      [](LabelDocument& d, int i, const UndoSnapshot& s) {
                          d.Header(i).Layer = std::get<int32_t>(s);
                      }};
    return t;
}

#undef PENDRA_MEMBER

}  // namespace

const PropertyUndo* FindPropertyUndo(UndoKind kind)
{
    // Built on the first call and kept until the program ends, so the returned pointers stay
    // valid.
    static const std::array<PropertyUndo, kUndoKindCount> table = buildTable();
    // The range test comes first so that the table is not read past its end. Kinds such as
    // ukStackOrder pass it but have no capture, and also give null.
    if (kind >= kUndoKindCount || !table[kind].capture)
        return nullptr;
    return &table[kind];
}

}  // namespace pendra
