#pragma once
// The items the creation tools make from the current settings, in label units.
#include "document/items.h"
#include "editor/tool_settings.h"

#include <QPoint>
#include <memory>

namespace pendra {

// A text with its top-left corner at `at` in the text bar's font and arrangement; an arc
// is laid around `centre`. Fails with the conversion message when the font size is not a
// whole number.
std::unique_ptr<TTextItem> NewTextItem(const ToolSettings& s, const QString& text, QPoint at, QPoint centre);

}  // namespace pendra
