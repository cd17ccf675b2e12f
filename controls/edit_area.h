#pragma once
// The fixed editing area of the text editor: where lines wrap when word wrap is on and the
// text is written horizontally. Sizes are pixels of the control's client area; negative
// sizes are ignored, as are values equal to the current ones.
#include <QObject>

namespace pendra {

class TEditMargin : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Bottom READ bottom WRITE setBottom)
public:
    using QObject::QObject;
    int left() const { return left_; }
    int top() const { return top_; }
    int bottom() const { return bottom_; }
    void setLeft(int value);
    void setTop(int value);
    void setBottom(int value);
    void Assign(const TEditMargin& source);

signals:
    void Changed();

private:
    int left_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};

class TEditArea : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(TEditMargin* Margin READ margin)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int OverFlow READ overFlow WRITE setOverFlow)
public:
    explicit TEditArea(QObject* parent = nullptr);
    bool enabled() const { return enabled_; }
    TEditMargin* margin() const { return margin_; }
    int width() const { return width_; }
    // Room right of the width for characters that may hang over the edge.
    int overFlow() const { return overFlow_; }
    void setEnabled(bool value);
    void setWidth(int value);
    void setOverFlow(int value);
    void Assign(const TEditArea& source);

signals:
    void Changed();

private:
    bool enabled_ = false;
    TEditMargin* margin_;
    int width_ = 0;
    int overFlow_ = 0;
};

}  // namespace pendra
