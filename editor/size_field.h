#pragma once
// A field for a whole number of millimetres that keeps its last valid value besides its
// text: leaving validates (a text that is no whole number keeps the last value, 0 or less
// becomes `fallback`; the text stays as typed).
#include "editor/number_field.h"

namespace pendra {

class SizeField : public NumberField {
    Q_OBJECT
public:
    explicit SizeField(QWidget* parent = nullptr, int fallback = 120);
    int value() const { return value_; }
    // Sets both the text and the valid value.
    void setValue(int v);
    // Takes the text as leaving the field does.
    void validate();

private:
    int value_ = 0;
    int fallback_;
};

}  // namespace pendra
