/*
 * Translates stored colour values to and from identifiers and QColor. Two tables drive it: one
 * pairs the sixteen fixed colours with their names, the other describes the system colours by
 * index. Everything that needs real RGB goes through resolveColor, which looks up a system
 * colour's role in the palette from currentPalette. That palette is the one piece of changeable
 * state, a pointer per thread that ThreadPalette sets for its lifetime and then puts back.
 */
#include "platform/color.h"

#include <QGuiApplication>
#include <QPalette>
#include <utility>
#include <array>
#include <cstring>
#include <strings.h>

namespace pendra {

namespace {

struct NamedColor {
    const char* name;
    Color value;
};

constexpr std::array<NamedColor, 16> kStandard = {{
    {"clBlack", clBlack},   {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple}, {"clTeal", clTeal},   {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},       {"clLime", clLime},   {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
}};

// How one system colour is named and resolved; `classic` is used when there is no role or no
// application object.
struct SystemEntry {
    const char* name;
    Color classic;  // the classic Windows scheme's value
    int role;       // QPalette::ColorRole, or -1 when no role fits
    bool disabled;  // take the role from the disabled group
};

constexpr int kNoRole = -1;

// The position in this array is the system colour index, so the order must not change: clBtnFace
// stands at 15 and is therefore 0x8000000F. Inserting or moving an entry would give stored colours
// another meaning.
const std::array<SystemEntry, 25> kSystem = {{
    {"clScrollBar", rgb(192, 192, 192), kNoRole, false},
    {"clBackground", rgb(0, 128, 128), kNoRole, false},
    {"clActiveCaption", rgb(0, 0, 128), kNoRole, false},
    {"clInactiveCaption", rgb(128, 128, 128), kNoRole, false},
    {"clMenu", rgb(192, 192, 192), QPalette::Window, false},
    {"clWindow", rgb(255, 255, 255), QPalette::Base, false},
    {"clWindowFrame", rgb(0, 0, 0), kNoRole, false},
    {"clMenuText", rgb(0, 0, 0), QPalette::WindowText, false},
    {"clWindowText", rgb(0, 0, 0), QPalette::Text, false},
    {"clCaptionText", rgb(255, 255, 255), kNoRole, false},
    {"clActiveBorder", rgb(192, 192, 192), kNoRole, false},
    {"clInactiveBorder", rgb(192, 192, 192), kNoRole, false},
    {"clAppWorkSpace", rgb(128, 128, 128), kNoRole, false},
    {"clHighlight", rgb(0, 0, 128), QPalette::Highlight, false},
    {"clHighlightText", rgb(255, 255, 255), QPalette::HighlightedText, false},
    {"clBtnFace", rgb(192, 192, 192), QPalette::Button, false},
    {"clBtnShadow", rgb(128, 128, 128), QPalette::Dark, false},
    {"clGrayText", rgb(128, 128, 128), QPalette::Text, true},
    {"clBtnText", rgb(0, 0, 0), QPalette::ButtonText, false},
    {"clInactiveCaptionText", rgb(192, 192, 192), kNoRole, false},
    {"clBtnHighlight", rgb(255, 255, 255), QPalette::Light, false},
    {"cl3DDkShadow", rgb(0, 0, 0), QPalette::Shadow, false},
    {"cl3DLight", rgb(192, 192, 192), QPalette::Midlight, false},
    {"clInfoText", rgb(0, 0, 0), QPalette::ToolTipText, false},
    {"clInfoBk", rgb(255, 255, 225), QPalette::ToolTipBase, false},
}};

}  // namespace

std::optional<std::string> colorName(Color c)
{
    // Fixed colours match by their whole value, so a system colour is reported under its own name
    // even if it currently resolves to the same RGB.
    for (const auto& e : kStandard)
        if (e.value == c)
            return std::string(e.name);
    if (isSystemColor(c)) {
        uint32_t index = static_cast<uint32_t>(c) & 0xFFFFFF;
        if (index < kSystem.size())
            return std::string(kSystem[index].name);
    }
    if (c == clNone)
        return std::string("clNone");
    return std::nullopt;
}

std::optional<Color> colorFromName(std::string_view name)
{
    // The view need not end in a NUL, so the lengths are compared first and strncasecmp is bounded
    // by the view's size.
    auto equal = [&](const char* candidate) {
        return std::strlen(candidate) == name.size() && strncasecmp(candidate, name.data(), name.size()) == 0;
    };
    for (const auto& e : kStandard)
        if (equal(e.name))
            return e.value;
    // Gives back the symbolic value, not RGB: "clwindow" is found at 5 and yields 0x80000005,
    // which still follows the palette later.
    for (std::size_t i = 0; i < kSystem.size(); ++i)
        if (equal(kSystem[i].name))
            return systemColor(static_cast<int>(i));
    if (equal("clNone"))
        return clNone;
    return std::nullopt;
}

Color resolveColor(Color c)
{
    if (c == clNone)
        return clWhite;
    // Drops the top byte of a plain value: 0x02FF0000 becomes 0xFF0000, which is blue.
    if (!isSystemColor(c))
        return c & 0xFFFFFF;
    uint32_t index = static_cast<uint32_t>(c) & 0xFF;
    // Indexes from 25 up have no entry and come out black.
    if (index >= kSystem.size())
        return clBlack;
    const SystemEntry& e = kSystem[index];
    if (e.role != kNoRole && qGuiApp) {
        const QPalette palette = currentPalette();
        // clGrayText and clWindowText share the Text role; only the disabled group tells them
        // apart.
        QColor q = palette.color(e.disabled ? QPalette::Disabled : QPalette::Active,
                                 static_cast<QPalette::ColorRole>(e.role));
        return fromQColor(q);
    }
    return e.classic;
}

namespace {
// Null means that no ThreadPalette is active on this thread.
thread_local const QPalette* threadPalette = nullptr;
}

QPalette currentPalette() { return threadPalette ? *threadPalette : QGuiApplication::palette(); }

// Keeps the address, not a copy, and remembers the pointer it displaced so that scopes can nest.
// They must end in reverse order, on the thread that began them, or the wrong palette is put back.
ThreadPalette::ThreadPalette(const QPalette& palette) : previous_(std::exchange(threadPalette, &palette)) {}
ThreadPalette::~ThreadPalette() { threadPalette = previous_; }

// Resolving first means that system colours and clNone work here too. Red sits in the low byte, so
// 0x0000FF gives QColor(255, 0, 0).
QColor toQColor(Color c)
{
    Color v = resolveColor(c);
    return QColor(redOf(v), greenOf(v), blueOf(v));
}

// Alpha is dropped, as the stored layout has no place for it.
Color fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

}  // namespace pendra
