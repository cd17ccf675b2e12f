#pragma once
// A one-line field for a whole number of millimetres that keeps its committed value besides
// its text. Entering selects the whole text; Enter, or leaving the field for another one of
// the window, commits the text: a whole number within the field's range becomes the value,
// any other text keeps the previous value (the text stays as typed), and a whole number
// outside the range is refused, for the owner to say so.
#include <QLineEdit>

namespace pendra {

class MmField : public QLineEdit {
    Q_OBJECT
public:
    MmField(int least, int most, QWidget* parent = nullptr);
    int value() const { return value_; }
    // Sets both the text and the committed value.
    void setValue(int v);
    // Takes the text as Enter does; false when it was refused.
    bool commit();
    // What a refused number is told: the range.
    QString rangeMessage() const;

signals:
    // After each commit that was not refused, whether or not the value changed.
    void Committed();
    // A commit found a whole number outside the range; the value stays.
    void Refused();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int value_ = 0;
    int least_;
    int most_;
};

}  // namespace pendra
