#pragma once
// The commands that change one property of the selected item, as operations on the
// document. Each applies to some item kinds: then it pushes the entry holding the value it
// replaces, changes the item (a shape's prepared picture is rebuilt), runs
// UndoChanged(true) and returns true; the window repaints. Otherwise nothing changes and it
// returns false: the window's control then changes only the current setting that new items
// take. The window runs them only while its select tool is active.
#include "document/label_document.h"
#include "raster/raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pendra {

// An image's or a shape's outline style.
bool ChangeDrawStyle(LabelDocument& document, TDrawStyle style);
// A shape's fill type. An outline also takes `penWidth`, a gradient `endColor`; only the
// fill type is held for undo.
bool ChangeFillType(LabelDocument& document, TDrawType type, int32_t penWidth, Color endColor);
// Transparency: of an image only when its picture is a bitmap, of a shape only when it is
// filled.
bool ChangeScan(LabelDocument& document, bool scan);
// A palette colour chosen with the left button (a line's, shape's or text's start colour,
// a multi-line text's font colour) or another (a shape's end colour, or a text's when it
// has a gradient).
bool ChangeColor(LabelDocument& document, Color color, bool leftButton);
// The pen of a line or of an outline shape.
bool ChangePenStyle(LabelDocument& document, TPenStyle style);
// The pen of a line, of an outline shape or of a hollow text.
bool ChangePenWidth(LabelDocument& document, int32_t width);
bool ChangeCharPitch(LabelDocument& document, int32_t pitch);
bool ChangeLinePitch(LabelDocument& document, int32_t pitch);
// A text's or multi-line text's font (CP932; a text keeps at most 255 bytes).
bool ChangeFontName(LabelDocument& document, const std::string& name);
// In points; a multi-line text's font holds its size as a pixel height at `ppi`.
bool ChangeFontSize(LabelDocument& document, int32_t points, int ppi);
// A style button toggled: its member is set when the button is down, cleared when up. A
// multi-line text has bold, italic, underline and strike-out only.
bool ChangeTextStyle(LabelDocument& document, TTextStyle member, bool down);
// The arrangement chosen: a text's TextType; a multi-line text is vertical unless it is
// horizontal.
bool ChangeTextType(LabelDocument& document, TTextTypes type);
// A text's wording (CP932, at most 255 bytes kept).
bool ChangeText(LabelDocument& document, const std::string& text);
// A multi-line text's lines (CP932).
bool ChangeLines(LabelDocument& document, std::vector<std::string> lines);
// An image's picture; its place, size and format code stay.
bool ChangePicture(LabelDocument& document, Picture picture);
// Rotates or mirrors an image's picture in its format. A picture that cannot be
// transformed fails with its PendraError and records nothing.
bool TransformSelectedPicture(LabelDocument& document, BitmapTransform transform);

}  // namespace pendra
