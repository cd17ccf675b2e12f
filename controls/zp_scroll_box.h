#pragma once
// A scroll area that tells its owner about every scroll action of its two scroll bars, in
// the scroll codes of Windows scroll bars (scLineUp ... scEndScroll), with both positions as
// they stood before the action moved anything; when an action ends (the mouse button or key is released), code 8
// follows with the final positions. The owner keeps its rulers in step with these.
#include <QScrollArea>

namespace pendra {

// Scroll request codes.
enum TScrollCode : uint8_t {
    scLineUp,         // 0: one line up or left
    scLineDown,       // 1: one line down or right
    scPageUp,         // 2
    scPageDown,       // 3
    scPosition,       // 4: thumb released at a position
    scTrack,          // 5: thumb being dragged
    scTop,            // 6
    scBottom,         // 7
    scEndScroll,      // 8: end of the scroll action
};

class TzpScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TzpScrollBox(QWidget* parent = nullptr);

signals:
    void OnHScroll(int HPos, int VPos, int ScrollCode);
    void OnVScroll(int HPos, int VPos, int ScrollCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class ScrollBar;
    void report(Qt::Orientation orientation, int code);
    void finishActions();

    ScrollBar* hbar_;
    ScrollBar* vbar_;
};

}  // namespace pendra
