#pragma once
// The published properties of each item class, in stream order, with their kind and where
// each lives in the item. The object stream reads and writes items through this table, and
// the batch tool prints them through it.
#include "document/items.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pendra {

enum class PropertyKind : uint8_t {
    Integer,     // int32
    Color,       // int32, written by name when the colour has one
    Charset,     // uint8, written by name when the character set has one
    Enumeration, // uint8 enumeration, by the value's name
    Boolean,     // bool
    Set,         // SmallSet, by the names of its members
    String,      // std::string, skipped when empty
    Strings,     // std::vector<std::string> (a string list's Strings), skipped when empty
    PictureData, // Picture (its Data), skipped when it holds no graphic
    BitmapData,  // Bitmap (its Data), skipped when empty
};

struct PropertyInfo {
    const char* name;  // dotted path from the item: "Font.Height"
    PropertyKind kind;
    std::span<const char* const> names;  // enumeration values or set members, by number
    std::optional<int32_t> defaultValue;  // a declared default: the value is then not written
    void* (*field)(TLabelItem& item);     // the value's storage, of the type the kind says

    template <class T>
    T& of(TLabelItem& item) const { return *static_cast<T*>(field(item)); }
    template <class T>
    const T& of(const TLabelItem& item) const { return *static_cast<const T*>(field(const_cast<TLabelItem&>(item))); }
    // The value of an Integer, Color, Charset, Enumeration, Boolean or Set property.
    int32_t ordinal(const TLabelItem& item) const;
    void setOrdinal(TLabelItem& item, int32_t value) const;
};

// The properties of `item`'s class in stream order.
std::span<const PropertyInfo> ItemProperties(ItemKind kind);
// The property whose dotted name equals `name` without regard to letter case.
const PropertyInfo* FindItemProperty(ItemKind kind, std::string_view name);

// Character set identifiers ("SHIFTJIS_CHARSET").
std::optional<std::string_view> CharsetName(int32_t charset);
std::optional<int32_t> CharsetFromName(std::string_view name);

bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace pendra
