#pragma once
// The mouse tools of the canvas: each takes the paint box's pointer while it is the active
// tool (the select tool; the image tool; the text tool; the rubber band of the line, shape
// and multi-line text tools). What a tool needs of the window is asked through ToolHost.
#include "editor/tool_settings.h"
#include "platform/picture_file.h"

#include <QCursor>
#include <QPoint>
#include <QStringList>
#include <optional>

namespace pendra {

class CanvasTool {
public:
    virtual ~CanvasTool() = default;

    // The paint box's cursor while the tool is active.
    virtual QCursor cursor() const = 0;
    // The pointer in paint box pixels, with the button and the Shift and Ctrl state.
    virtual void press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) = 0;
    virtual void move(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint p) = 0;
    virtual void release(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) = 0;
    // Escape: a drag or a rubber band in progress is abandoned and the label repainted.
    virtual void escape() = 0;
    // A drag or a rubber band is in progress (the system's Tracking).
    virtual bool tracking() const = 0;
};

// What the tools ask of the window.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    // Every setting of the tool palette and the text bar that new items take.
    virtual ToolSettings CurrentSettings() const = 0;
    // After an item was made: with the option on, the select tool with it selected.
    virtual void ReturnToSelect(int index) = 0;
    // The controls show the selected item (after a press of the select tool).
    virtual void SyncControls() = 0;
    // The canvas's context menu at a point of the screen.
    virtual void ShowContextMenu(QPoint global) = 0;
    // The picture open dialog and the chosen picture; nothing when cancelled or unreadable
    // (after the error).
    virtual std::optional<LoadedPicture> ChoosePicture() = 0;
    // The lines typed in the multi-line text dialog in the text bar's font, vertical or not;
    // nothing when cancelled or empty, or when the font size is no whole number (after the
    // error).
    virtual std::optional<QStringList> AskLines(const QStringList& lines, bool vertical) = 0;
    // The selected text's wording changed, when the select tool is active.
    virtual void ChangeSelectedText(const QString& text) = 0;
    // A text the label file can hold (after a message when it cannot).
    virtual bool Storable(const QString& text) = 0;
    virtual void ShowError(const QString& message) = 0;
    // The in-place text box closed: with Enter the focus goes to the layer list, with
    // Escape to the font name box.
    virtual void TextBoxClosed(bool entered) = 0;
};

}  // namespace pendra
