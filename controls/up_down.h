#pragma once
// An up-down: two arrow buttons that step a whole number between Min and Max and show it
// in an associated field; the Up and Down keys in the field step it too. Setting the
// position holds it within the range and writes it into the field. Releasing the mouse
// on a button is reported after its step.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace pendra {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    void setAssociate(QLineEdit* field);
    void setRange(int min, int max);
    void setWrap(bool wrap) { wrap_ = wrap; }
    int min() const { return min_; }
    int max() const { return max_; }
    bool wrap() const { return wrap_; }
    int position() const { return position_; }
    void setPosition(int position);
    // One step up (+1) or down (-1), from the number in the field when it holds one.
    void step(int delta);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void MouseUp();

signals:
    // A step by an arrow button or key, after the position and the field have changed.
    void stepped(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* field_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool wrap_ = false;
};

}  // namespace pendra
