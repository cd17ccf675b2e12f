#pragma once
// The settings file beside the executable: 100 little-endian bytes with no header. This
// file knows only the bytes; the editor window applies the values to its controls.
#include "platform/color.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace pendra {

// The tool palette's side, by the window's alignment values.
enum TAlign : uint8_t { alLeft = 3, alRight = 4 };

struct EditorSettings {
    int32_t WindowWidth = 800;
    int32_t WindowHeight = 550;
    int32_t WindowLeft = 191;
    int32_t WindowTop = 138;
    int32_t PixelsPerInch = 96;  // the editor replaces this by the screen's value before reading
    bool ReturnToSelect = false;
    bool SavePaletteOnExit = true;
    uint8_t PaletteStyle = 0;
    int32_t UndoDepth = 100;
    Color WorkspaceColor = 0xD0EAE9;
    uint8_t ToolPaletteAlign = alRight;
    bool ShowGridAtStart = true;
    Color GridColor = clMaroon;
    int32_t GridWidthMm = 5;
    int32_t GridHeightMm = 5;
    Color HorzRulerColor = clWindow;
    Color HorzRulerLineColor = clRed;
    Color HorzRulerNumberColor = clBtnText;
    Color VertRulerColor = clWindow;
    Color VertRulerLineColor = clRed;
    Color VertRulerNumberColor = clBtnText;
    uint8_t StartLabelKind = 1;
    int32_t StartWidthMm = 128;
    int32_t StartHeightMm = 128;
    int32_t StartInnerMm = 37;
    uint8_t StartBackgroundFill = 1;
    Color StartColor1 = clWhite;
    Color StartColor2 = clWhite;

    bool operator==(const EditorSettings&) const = default;
};

constexpr int kSettingsFileSize = 100;

// Overwrites the fields of `settings` that `bytes` holds; a short file supplies only the
// fields that lie wholly inside it, bytes past 100 are ignored. `PixelsPerInch` is taken
// as written: `acceptPixelsPerInch` applies the rule for 0 and for 1 to 35.
void decodeSettings(const QByteArray& bytes, EditorSettings& settings);
QByteArray encodeSettings(const EditorSettings& settings);

// The resolution after reading `fileValue`: 0 stands for the screen's; 1 to 35 (and
// negative values) are refused, leaving `current`.
int32_t acceptPixelsPerInch(int32_t current, int32_t fileValue, int32_t screen);

// Reads the file into `settings`; false when it does not exist (the settings stay).
// Fails with a PendraError when it exists but cannot be read.
bool readSettingsFile(const QString& path, EditorSettings& settings);
// Writes through a temporary file renamed over the target; fails with a PendraError.
void writeSettingsFile(const QString& path, const EditorSettings& settings);

}  // namespace pendra

namespace pendra {

// Visits every field of the layout in file order as (name, offset, field): one list serves
// the reader, the writer and the batch tool's JSON. `S` is EditorSettings, const or not.
template <class S, class F>
void forEachSettingsField(S& s, F&& f)
{
    f("WindowWidth", 9, s.WindowWidth);
    f("WindowHeight", 13, s.WindowHeight);
    f("WindowLeft", 17, s.WindowLeft);
    f("WindowTop", 21, s.WindowTop);
    f("PixelsPerInch", 25, s.PixelsPerInch);
    f("ReturnToSelect", 29, s.ReturnToSelect);
    f("SavePaletteOnExit", 30, s.SavePaletteOnExit);
    f("PaletteStyle", 31, s.PaletteStyle);
    f("UndoDepth", 32, s.UndoDepth);
    f("WorkspaceColor", 36, s.WorkspaceColor);
    f("ToolPaletteAlign", 40, s.ToolPaletteAlign);
    f("ShowGridAtStart", 41, s.ShowGridAtStart);
    f("GridColor", 42, s.GridColor);
    f("GridWidthMm", 46, s.GridWidthMm);
    f("GridHeightMm", 50, s.GridHeightMm);
    f("HorzRulerColor", 54, s.HorzRulerColor);
    f("HorzRulerLineColor", 58, s.HorzRulerLineColor);
    f("HorzRulerNumberColor", 62, s.HorzRulerNumberColor);
    f("VertRulerColor", 66, s.VertRulerColor);
    f("VertRulerLineColor", 70, s.VertRulerLineColor);
    f("VertRulerNumberColor", 74, s.VertRulerNumberColor);
    f("StartLabelKind", 78, s.StartLabelKind);
    f("StartWidthMm", 79, s.StartWidthMm);
    f("StartHeightMm", 83, s.StartHeightMm);
    f("StartInnerMm", 87, s.StartInnerMm);
    f("StartBackgroundFill", 91, s.StartBackgroundFill);
    f("StartColor1", 92, s.StartColor1);
    f("StartColor2", 96, s.StartColor2);
}

}  // namespace pendra
