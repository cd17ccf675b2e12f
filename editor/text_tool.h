#pragma once
// The text tool: a release opens the in-place text box empty at the point, and Enter makes
// the text in it a new single-line text in the text bar's font and arrangement (an arc is
// laid around the label's centre). The same box changes the selected text's wording.
#include "editor/creation_tool.h"

#include <QString>

namespace pendra {

class TextTool : public CreationTool {
public:
    using CreationTool::CreationTool;
    QCursor cursor() const override;

    // Opens the box holding the selected text's wording at `at` (paint box pixels): Enter
    // then changes that text.
    void EditText(QPoint at, const QString& text);
    // Enter or Escape in the box.
    void TextBoxKeyDown(int Key);

protected:
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p) override;

private:
    bool newText_ = false;  // Enter makes a new text (the system's NewTextMode)
};

}  // namespace pendra
