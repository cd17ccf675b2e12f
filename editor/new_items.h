#pragma once
// The items the creation tools make from the current settings, in label units.
#include "document/items.h"
#include "editor/tool_settings.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <memory>

namespace pendra {

// A line from `start` to `end` as drawn, in the left colour and the pen's width and style.
std::unique_ptr<TLineItem> NewLineItem(const ToolSettings& s, QPoint start, QPoint end);

// A shape filling `box` (which may be zero wide or high), its fill prepared.
std::unique_ptr<TShapeItem> NewShapeItem(const ToolSettings& s, const QRect& box);

// A text with its top-left corner at `at` in the text bar's font and arrangement; an arc
// is laid around `centre`. Fails with the conversion message when the font size is not a
// whole number.
std::unique_ptr<TTextItem> NewTextItem(const ToolSettings& s, const QString& text, QPoint at, QPoint centre);

// A multi-line text filling `box`, its font size in points at `ppi`; vertical for the
// second arrangement. Fails as NewTextItem does.
std::unique_ptr<TTextListItem> NewTextListItem(const ToolSettings& s, const QStringList& lines, const QRect& box,
                                               int ppi);

}  // namespace pendra
