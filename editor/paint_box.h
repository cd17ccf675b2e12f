#pragma once
// The editor's paint box: a widget that shows a backing image. Its owner draws into the
// image at any time (the label, then marks and outlines by inversion); a paint only brings
// the image to the screen, except after a resize, when the owner is asked to draw it
// afresh, and when a scroll brings into view a part the owner may not have drawn. The
// image has the widget's size in device pixels (twice its size on a screen of device
// pixel ratio 2, with that ratio), but its owner draws only what the scroll box shows. It
// reports the mouse with the button, the Shift and Ctrl state and the point.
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
    // When the shown part moved (a scroll, a larger viewport) or before a paint: makes
    // sure the surface is drawn where ShownRect lies.
    std::function<void()> OnShow;

    // The part of the box inside its parent (the scroll box's viewport).
    QRect ShownRect() const;

signals:
    // After each paint has brought the surface to the screen.
    void Painted();
    void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // A surface drawn before shows the moved part at once; none yet waits for the paint.
    void shown();
    // Whether the surface has the widget's size at the screen's device resolution.
    bool surfaceFits() const;
};

}  // namespace pendra
