/*
 * Places one shared text box for two jobs and acts on the keys it reports. Whichever of released
 * and EditText opened the box last has set newText_, and TextBoxKeyDown reads it on Enter to
 * choose between inserting an item and rewording the selected one.
 */
#include "editor/text_tool.h"

#include "controls/cursors.h"
#include "document/edit_ops.h"
#include "document/editor_document.h"
#include "editor/canvas_view.h"
#include "editor/new_items.h"
#include "editor/text_box.h"
#include "platform/error.h"

namespace pendra {

QCursor TextTool::cursor() const { return EditorCursor(EditorCursorKind::TextBox); }

void TextTool::released(Qt::MouseButton, Qt::KeyboardModifiers, QPoint p)
{
    newText_ = true;
    canvas_.textBox()->OpenAt(p);
}

void TextTool::EditText(QPoint at, const QString& text)
{
    newText_ = false;
    canvas_.textBox()->OpenAt(at, text);
}

void TextTool::TextBoxKeyDown(int Key)
{
    TTextBox* box = canvas_.textBox();
    // Tested before the text is looked at, so an empty or unstorable text cannot keep the box from
    // closing.
    if (Key == Qt::Key_Escape) {
        box->hide();
        host_.TextBoxClosed(false);
        return;
    }
    const QString text = box->currentText();
    if (text.isEmpty())
        return;
    if (!host_.Storable(text)) {
        box->setFocus();  // the box stays open with its text
        return;
    }
    if (newText_) {
        try {
            const LabelDocument& label = document_.label();
            const QPoint centre(label.LabelWidthPx / 2, label.LabelHeightPx / 2);
            // The box still stands where it was opened, so its position, converted to label
            // coordinates, places the new text.
            host_.ReturnToSelect(document_.change(
                InsertNewItem, NewTextItem(host_.CurrentSettings(), text, canvas_.toLabel(box->pos()), centre)));
        } catch (const PendraError& e) {
            host_.ShowError(e.userMessage());  // the box stays open with its text
            return;
        }
    } else {
        host_.ChangeSelectedText(text);
    }
    // Reached only once the text has passed the checks and any insertion has succeeded, so a
    // refused text never enters the list.
    box->hide();
    box->Remember(text);
    host_.TextBoxClosed(true);
}

}  // namespace pendra
