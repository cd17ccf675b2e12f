#pragma once
// The tool palette beside the canvas: the buttons of the tools, shape styles and fill types
// (showing the commands of the Tool menu), the two current colours over the colour palette,
// the pen width and pen style, the transparency check box and the layer panel. It holds
// the settings new items take from it and reports what the user picks.
#include "platform/color.h"

#include <QScrollArea>

class QLabel;
class QMenu;

namespace pendra {

class ActionTable;
class ColorSwatch;
class LayerPanel;
class TColorPalette;
struct NumberBox;

class ToolPalette : public QScrollArea {
    Q_OBJECT
public:
    // `penStyles`: the pen style menu its label opens; `layers`: the panel at its bottom.
    ToolPalette(const ActionTable& actions, QMenu* penStyles, LayerPanel* layers, QWidget* parent = nullptr);
    ~ToolPalette() override;

    Color leftColor() const;
    Color rightColor() const;
    void setLeftColor(Color c);
    void setRightColor(Color c);
    int penWidth() const;
    void setPenWidth(int width);
    // The pen style entry (0 solid to 4 dash-dot-dot), its caption on the label.
    int penStyleIndex() const { return penStyleIndex_; }
    void setPenStyleIndex(int index);
    TColorPalette* colorPalette() const { return palette_; }
    // Whether the focus is in its pen width field, which takes the characters the window's
    // tool keys would.
    bool isTextEntry(const QWidget* focus) const;

signals:
    // A palette cell pressed: its colour, now on the swatch of the button used (any other
    // than the left counts as the right).
    void colorPicked(Color color, bool leftButton);
    // The pen width entered in its field (a text that is no whole number gives 1) or stepped
    // to by its up-down.
    void penWidthEntered(int32_t width);

private:
    ColorSwatch* left_;
    ColorSwatch* right_;
    TColorPalette* palette_;
    std::unique_ptr<NumberBox> penWidth_;
    QLabel* penStyle_;
    QMenu* penStyles_;
    int penStyleIndex_ = 0;
};

}  // namespace pendra
