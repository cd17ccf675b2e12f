#pragma once
// A right-aligned one-line field for a number, without input method: entering it selects
// its whole text, and leaving it is reported so that its owner can validate the text. The
// tool palette and the text bar pair each such field with an up-down.
#include <QLineEdit>
#include <cstdint>
#include <optional>

namespace pendra {

class TUpDown;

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

// A field with its up-down beside it, which wraps at its ends.
struct NumberBox {
    NumberField* field;
    TUpDown* upDown;
};
NumberBox MakeNumberBox(QWidget* parent, int min, int max, const QString& hint);

// Enter in the box's field: the text as a whole number, or `fallback` when it is none (without
// one, the conversion fails with its message); the up-down shows it within its range, and
// the number itself is given back. Nothing for an empty field.
std::optional<int32_t> EnteredNumber(const NumberBox& box, std::optional<int32_t> fallback);

}  // namespace pendra
