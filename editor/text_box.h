#pragma once
// The in-place text box of the canvas: an editable combo box for one line of text with
// Japanese input, at most 255 bytes of CP932, whose list holds the texts entered before in
// this run. It reports Enter and Escape to its owner, which decides what they do.
#include <QComboBox>

namespace pendra {

class TTextBox : public QComboBox {
    Q_OBJECT
public:
    explicit TTextBox(QWidget* parent = nullptr);

    // Shows the box holding `text` with its top-left corner at `p` of its parent, with the
    // focus.
    void OpenAt(QPoint p, const QString& text = {});
    // Adds a text to the list unless an entry of exactly that text is there.
    void Remember(const QString& text);

signals:
    // Enter or Escape pressed in the box.
    void OnKeyDown(int Key);

protected:
    // The box has the focus for its field, and hands the other keys on to it.
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace pendra
