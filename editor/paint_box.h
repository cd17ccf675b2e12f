#pragma once
// The editor's paint box: a widget that shows a backing image. Its owner draws into the
// image at any time (the label, then marks by inversion); a paint only brings the image
// to the screen, except after a resize, when the owner is asked to draw it afresh.
#include <QImage>
#include <QWidget>
#include <functional>

namespace pendra {

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    QImage Surface;
    // Draws the whole surface (sized to the widget) afresh.
    std::function<void()> OnPaint;

signals:
    // After each paint has brought the surface to the screen.
    void Painted();

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace pendra
