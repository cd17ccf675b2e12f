/*
 * Describes the item classes by tables, so that generic code can walk, read and set an item's
 * properties without knowing its class. An entry pairs a stored name and a kind with a function
 * that finds the value's address inside an item; lookups choose a table by item kind and search it
 * by name. The address is untyped, so the kind in an entry must agree with the member's real type,
 * or the value is read and written as the wrong type. Tables are built on first use and then stay
 * unchanged, which keeps spans and pointers into them valid while the program runs.
 */
#include "document/item_properties.h"

#include <strings.h>
#include <vector>

namespace pendra {

namespace {

using K = PropertyKind;

// In these name arrays the position is the enumeration's value, so they must change together with
// the enumerations: ttArcUp is 2 and stands third in kTextTypes. For sets the position is the bit
// number.
constexpr const char* kDrawStyle[] = {"dsRect", "dsEllipse", "dsRound"};
constexpr const char* kDrawType[] = {"dtLine", "dtFlood", "dtHorz", "dtVert", "dtEllipse", "dtRect"};
constexpr const char* kTextTypes[] = {"ttHorizone", "ttVertical", "ttArcUp", "ttArcDn"};
// Names of bits, not of whole values: tsScan at position 4 is the bit worth 16 in the stored byte.
constexpr const char* kTextStyle[] = {"tsBold", "tsItalic", "tsUnderLine", "tsStrikeOut", "tsScan", "tsGrad"};
constexpr const char* kScanPos[] = {"spLeftTop", "spLeftBottom", "spRightTop", "spRightBottom"};
constexpr const char* kPenStyle[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                                     "psInsideFrame"};
constexpr const char* kFontStyle[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr const char* kFontPitch[] = {"fpDefault", "fpVariable", "fpFixed"};

// The character sets an object stream writes by name; any other is written as its number.
struct CharsetEntry {
    CharSet value;
    const char* name;
};
// Searched by number in CharsetName and by text in CharsetFromName. The text counts, not the
// enumerator's spelling: Hangul goes by "HANGEUL_CHARSET".
constexpr CharsetEntry kCharsets[] = {
    {CharSet::Ansi, "ANSI_CHARSET"},
    {CharSet::Default, "DEFAULT_CHARSET"},
    {CharSet::Symbol, "SYMBOL_CHARSET"},
    {CharSet::Mac, "MAC_CHARSET"},
    {CharSet::ShiftJis, "SHIFTJIS_CHARSET"},
    {CharSet::Hangul, "HANGEUL_CHARSET"},
    {CharSet::Johab, "JOHAB_CHARSET"},
    {CharSet::Gb2312, "GB2312_CHARSET"},
    {CharSet::ChineseBig5, "CHINESEBIG5_CHARSET"},
    {CharSet::Greek, "GREEK_CHARSET"},
    {CharSet::Turkish, "TURKISH_CHARSET"},
    {CharSet::Hebrew, "HEBREW_CHARSET"},
    {CharSet::Arabic, "ARABIC_CHARSET"},
    {CharSet::Baltic, "BALTIC_CHARSET"},
    {CharSet::Russian, "RUSSIAN_CHARSET"},
    {CharSet::Thai, "THAI_CHARSET"},
    {CharSet::EastEurope, "EASTEUROPE_CHARSET"},
    {CharSet::Oem, "OEM_CHARSET"},
};

// Needs no body, as it is used only inside decltype: it deduces the class from a pointer to
// member, so a table entry need not name the class again.
template <class C, class T>
C classOfMember(T C::*);

// Storage of member M (or of member N of member M) of the item.
template <auto M>
void* field(TLabelItem& item)
{
    using C = decltype(classOfMember(M));
    // The cast is not checked at run time. An entry may be applied only to an item of the class
    // its table belongs to; on another class the address would be meaningless.
    return &(static_cast<C&>(item).*M);
}
// The item's class is deduced from M alone; N belongs to the struct inside it. With M =
// &TTextListItem::Font and N = &TFont::Height the result is the address of Font.Height.
template <auto M, auto N>
void* nested(TLabelItem& item)
{
    using C = decltype(classOfMember(M));
    return &((static_cast<C&>(item).*M).*N);
}

// The member is a template argument, so each one gets a plain function of its own, which fits the
// field pointer without any captured state. Leaving out the default marks a property that has no
// value to be omitted for.
template <auto M>
PropertyInfo prop(const char* name, K kind, std::span<const char* const> names = {},
                  std::optional<int32_t> def = std::nullopt)
{
    return PropertyInfo{name, kind, names, def, &field<M>};
}
template <auto M, auto N>
PropertyInfo fontProp(const char* name, K kind, std::span<const char* const> names = {},
                      std::optional<int32_t> def = std::nullopt)
{
    return PropertyInfo{name, kind, names, def, &nested<M, N>};
}

// Tag lives in the base class, so this one entry suits each of the tables. Its default of 0 keeps
// an unused tag out of the stream.
PropertyInfo tag()
{
    return PropertyInfo{"Tag", K::Integer, {}, 0, &field<&TLabelItem::Tag>};
}

const std::vector<PropertyInfo>& imageProperties()
{
    using C = TImageItem;
    // The order of the entries is the stream order, so moving one changes what is written. ScanPos
    // has the same default here as its initialiser in items.h; if they differed, a new item that
    // finds no stored value would end up with another one than was left out.
    static const std::vector<PropertyInfo> t = {
        tag(),
        prop<&C::Angle>("Angle", K::Integer),
        prop<&C::Left>("Left", K::Integer),
        prop<&C::Top>("Top", K::Integer),
        prop<&C::Width>("Width", K::Integer),
        prop<&C::Height>("Height", K::Integer),
        prop<&C::DrawStyle>("DrawStyle", K::Enumeration, kDrawStyle),
        prop<&C::Scan>("Scan", K::Boolean),
        prop<&C::ScanPos>("ScanPos", K::Enumeration, kScanPos, spLeftTop),
        prop<&C::Picture>("Picture.Data", K::PictureData),
    };
    return t;
}

// The end points have no entry, so code that copies a line through this table gets its pen and tag
// but not its position.
const std::vector<PropertyInfo>& lineProperties()
{
    using C = TLineItem;
    static const std::vector<PropertyInfo> t = {
        tag(),
        prop<&C::PenWidth>("PenWidth", K::Integer),
        prop<&C::PenColor>("PenColor", K::Color),
        prop<&C::PenStyle>("PenStyle", K::Enumeration, kPenStyle),
    };
    return t;
}

// "Image.Data" is only the stored name: the entry's address is that of the Bitmap itself, as
// BitmapData expects, not of a part of it.
const std::vector<PropertyInfo>& shapeProperties()
{
    using C = TShapeItem;
    static const std::vector<PropertyInfo> t = {
        tag(),
        prop<&C::Angle>("Angle", K::Integer),
        prop<&C::Left>("Left", K::Integer),
        prop<&C::Top>("Top", K::Integer),
        prop<&C::Width>("Width", K::Integer),
        prop<&C::Height>("Height", K::Integer),
        prop<&C::S_Color>("S_Color", K::Color),
        prop<&C::E_Color>("E_Color", K::Color),
        prop<&C::PenWidth>("PenWidth", K::Integer),
        prop<&C::PenStyle>("PenStyle", K::Enumeration, kPenStyle),
        prop<&C::DrawType>("DrawType", K::Enumeration, kDrawType),
        prop<&C::DrawStyle>("DrawStyle", K::Enumeration, kDrawStyle),
        prop<&C::Scan>("Scan", K::Boolean),
        prop<&C::Image>("Image.Data", K::BitmapData),
    };
    return t;
}

// ArcCache has no entry, since the renderer measures it anew when it draws.
const std::vector<PropertyInfo>& textProperties()
{
    using C = TTextItem;
    static const std::vector<PropertyInfo> t = {
        tag(),
        prop<&C::Angle>("Angle", K::Integer),
        prop<&C::Text>("Text", K::String),
        prop<&C::TextType>("TextType", K::Enumeration, kTextTypes),
        prop<&C::S_Color>("S_Color", K::Color),
        prop<&C::E_Color>("E_Color", K::Color),
        prop<&C::FontName>("FontName", K::String),
        prop<&C::FontSize>("FontSize", K::Integer),
        prop<&C::PenWidth>("PenWidth", K::Integer),
        prop<&C::TextStyle>("TextStyle", K::Set, kTextStyle),
        prop<&C::TextPich>("TextPich", K::Integer),
        prop<&C::Left>("Left", K::Integer),
        prop<&C::Top>("Top", K::Integer),
        prop<&C::Width>("Width", K::Integer),
        prop<&C::Height>("Height", K::Integer),
        prop<&C::ZeroX>("ZeroX", K::Integer),
        prop<&C::ZeroY>("ZeroY", K::Integer),
    };
    return t;
}

const std::vector<PropertyInfo>& textListProperties()
{
    using C = TTextListItem;
    // Has to be a constant expression because it is passed on as a template argument.
    constexpr auto F = &C::Font;
    static const std::vector<PropertyInfo> t = {
        tag(),
        prop<&C::Lines>("Lines.Strings", K::Strings),
        fontProp<F, &TFont::Charset>("Font.Charset", K::Charset),
        fontProp<F, &TFont::Color>("Font.Color", K::Color),
        fontProp<F, &TFont::Height>("Font.Height", K::Integer),
        fontProp<F, &TFont::Name>("Font.Name", K::String),
        fontProp<F, &TFont::Pitch>("Font.Pitch", K::Enumeration, kFontPitch, fpDefault),
        fontProp<F, &TFont::Style>("Font.Style", K::Set, kFontStyle),
        prop<&C::CharPich>("CharPich", K::Integer),
        prop<&C::LinePich>("LinePich", K::Integer),
        prop<&C::Left>("Left", K::Integer),
        prop<&C::Top>("Top", K::Integer),
        prop<&C::Width>("Width", K::Integer),
        prop<&C::Height>("Height", K::Integer),
        prop<&C::Vertical>("Vertical", K::Boolean),
    };
    return t;
}

// Enumerations and sets are stored in one byte: an uint8_t enumeration, or a SmallSet
// whose only member is its bits byte.
static_assert(sizeof(TTextStyles) == 1 && sizeof(TFontStyles) == 1 && sizeof(TDrawStyle) == 1 && sizeof(CharSet) == 1);

}  // namespace

// The const_cast only satisfies the signature of field; nothing is written through it. Sets come
// back as their bits: tsBold with tsScan is 1 + 16 = 17. Strings, pictures and bitmaps give 0, so
// check the kind before relying on the result.
int32_t PropertyInfo::ordinal(const TLabelItem& item) const
{
    switch (kind) {
    case K::Integer:
    case K::Color: return of<int32_t>(item);
    case K::Boolean: return of<bool>(item) ? 1 : 0;
    case K::Charset:
    case K::Enumeration:
    case K::Set: return *static_cast<const uint8_t*>(field(const_cast<TLabelItem&>(item)));
    default: return 0;
    }
}

// One-byte kinds keep the low eight bits, so 257 is stored as 1, and the value is not compared
// with names: keeping it in range is up to the caller. Kinds without an ordinal leave the item
// unchanged.
void PropertyInfo::setOrdinal(TLabelItem& item, int32_t value) const
{
    switch (kind) {
    case K::Integer:
    case K::Color: of<int32_t>(item) = value; break;
    case K::Boolean: of<bool>(item) = value != 0; break;
    case K::Charset:
    case K::Enumeration:
    case K::Set: *static_cast<uint8_t*>(field(item)) = static_cast<uint8_t>(value); break;
    default: break;
    }
}

// A number outside ItemKind falls through to an empty span, over which loops do nothing and
// FindItemProperty finds nothing.
std::span<const PropertyInfo> ItemProperties(ItemKind kind)
{
    switch (kind) {
    case ikImage: return imageProperties();
    case ikLine: return lineProperties();
    case ikShape: return shapeProperties();
    case ikText: return textProperties();
    case ikTextList: return textListProperties();
    }
    return {};
}

// The sizes are compared first because a view need not end in a null byte, and so that "Font" does
// not match the start of "Font.Name".
bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The result points into the shared table and must not be freed; it is null when the class has no
// such property.
const PropertyInfo* FindItemProperty(ItemKind kind, std::string_view name)
{
    for (const PropertyInfo& p : ItemProperties(kind))
        if (SameTextIgnoringCase(p.name, name))
            return &p;
    return nullptr;
}

// Compares at full width, so 384 is not mistaken for 128, its low byte. No result means that the
// number itself has to be written.
std::optional<std::string_view> CharsetName(int32_t charset)
{
    for (const CharsetEntry& e : kCharsets)
        if (static_cast<int32_t>(e.value) == charset)
            return e.name;
    return std::nullopt;
}

// Knows names only: digits such as "128" give no result and are left to the caller to parse.
std::optional<int32_t> CharsetFromName(std::string_view name)
{
    for (const CharsetEntry& e : kCharsets)
        if (SameTextIgnoringCase(e.name, name))
            return static_cast<int32_t>(e.value);
    return std::nullopt;
}

}  // namespace pendra
