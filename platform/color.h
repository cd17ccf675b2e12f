#pragma once
// Colours as stored everywhere: an int32 in the layout 0x00BBGGRR. A top byte of 0x80
// names a system colour by the index in the low byte; 0x1FFFFFFF is clNone.
#include <QColor>
#include <QPalette>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pendra {

using Color = int32_t;

constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x008080;
constexpr Color clNavy = 0x800000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0x0000FF;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0x00FFFF;
constexpr Color clBlue = 0xFF0000;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clNone = 0x1FFFFFFF;

// System colours: 0x80000000 | index, index 0 (clScrollBar) to 24 (clInfoBk).
constexpr Color systemColor(int index) { return static_cast<Color>(0x80000000u | static_cast<uint32_t>(index)); }
constexpr bool isSystemColor(Color c) { return (static_cast<uint32_t>(c) >> 24) == 0x80; }
constexpr Color clBtnFace = systemColor(15);
constexpr Color clWindow = systemColor(5);
constexpr Color clWindowText = systemColor(8);
constexpr Color clHighlight = systemColor(13);
constexpr Color clHighlightText = systemColor(14);
constexpr Color clBtnText = systemColor(18);

constexpr Color rgb(int r, int g, int b) { return static_cast<Color>(r | (g << 8) | (b << 16)); }
constexpr int redOf(Color c) { return c & 0xFF; }
constexpr int greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Color c) { return (c >> 16) & 0xFF; }

// The identifier of a colour that has one ("clRed", "clBtnFace", "clNone").
std::optional<std::string> colorName(Color c);
// The colour an identifier names, letter case ignored.
std::optional<Color> colorFromName(std::string_view name);

// Plain RGB (0x00BBGGRR) of any colour: a system colour through the current palette where
// a role fits, else the classic Windows default of its index; clNone as white; other
// values by their low three bytes.
Color resolveColor(Color c);
QColor toQColor(Color c);
Color fromQColor(const QColor& c);

// The palette system colours resolve through on this thread: the application's, or while a
// ThreadPalette lives, the palette it was given (on a thread other than the window's, a
// copy of the application's taken there: the application's belongs to the window's thread).
// The palette must outlive the ThreadPalette.
QPalette currentPalette();
class ThreadPalette {
public:
    explicit ThreadPalette(const QPalette& palette);
    ~ThreadPalette();
    ThreadPalette(const ThreadPalette&) = delete;
    ThreadPalette& operator=(const ThreadPalette&) = delete;

private:
    const QPalette* previous_;
};

}  // namespace pendra
