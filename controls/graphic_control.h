#pragma once
// The base of the windowless controls (ruler, colour palette): a widget that draws through
// `Canvas` into a backing image of its own size, at any time and not only while painting,
// so that not-xor and not-copy drawing combines with what the image already holds. The
// image is at the screen's device resolution (twice the size at a device pixel ratio of 2).
//
// A full repaint (the control's `Paint`) runs at the next paint after `Invalidate`, a
// resize or a show; other paints only bring the backing image to the screen.
#include "platform/color.h"

#include <QImage>
#include <QPointer>
#include <functional>
#include <QWidget>

class QDragMoveEvent;

namespace pendra {

class Canvas;

class GraphicControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Color READ color WRITE setColor)
public:
    // Where a drag stands in OnDragOver: it entered the control, left it, or moved over it.
    enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
    Q_ENUM(TDragState)

    explicit GraphicControl(Color color, QWidget* parent = nullptr);

    Color color() const { return color_; }
    void setColor(Color c);
    // Asks for a full repaint at the next paint.
    void Invalidate();
    const QImage& surface() const { return surface_; }
    // Drags the control with Qt's drag and drop, as an owner does from its mouse-down
    // handler: OnStartDrag, the drag itself, then OnEndDrag with the widget that took the
    // drop and the drop point in its coordinates (none and 0, 0 when nothing took it).
    void BeginDrag();

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A drag over the control (Source: the dragging object of this program, if any). A drop
    // is accepted only when a handler is connected and leaves Accept true.
    void OnDragOver(QObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnDragDrop(QObject* Source, int X, int Y);
    void OnStartDrag();
    void OnEndDrag(QObject* Target, int X, int Y);

protected:
    // Draws the whole control into the backing image.
    virtual void Paint() = 0;
    // Runs `draw` on a canvas over the backing image at the control's pixels per inch,
    // then brings the image to the screen.
    void drawOnSurface(const std::function<void(Canvas&)>& draw);
    // Whether the backing image has the control's size at the screen's resolution, so that
    // drawing part of it keeps the rest.
    bool surfaceFits() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool reportDragOver(TDragState state);
    void dragOver(QDragMoveEvent* event, TDragState state);

    Color color_;
    QImage surface_;
    bool paintPending_ = true;
    bool painting_ = false;
    // The drag last seen over the control, for the leave report.
    QPointer<QObject> dragSource_;
    QPoint dragPosition_;
};

}  // namespace pendra
