#pragma once
// A sunken panel that shows one colour and reports clicks (the dialogs' colour fields).
#include "platform/color.h"

#include <QLabel>

namespace pendra {

class ColorSwatch : public QLabel {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr, Color color = clWhite);
    Color color() const { return color_; }
    void setColor(Color c);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Color color_ = clWhite;
};

}  // namespace pendra
