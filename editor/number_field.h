#pragma once
// A right-aligned one-line field for a number, without input method: entering it selects
// its whole text, and leaving it is reported so that its owner can validate the text.
#include <QLineEdit>

namespace pendra {

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);

signals:
    void left();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace pendra
