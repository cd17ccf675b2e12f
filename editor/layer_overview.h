#pragma once
// The layer overview "ﾚｲﾔ一覧": every layer of the label on a half-size picture of its own,
// stacked from the base layer downward in a window that scrolls them.
#include "platform/color.h"

#include <QDialog>
#include <QImage>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace pendra {

class LabelDocument;

class TLayerForm : public QDialog {
    Q_OBJECT
public:
    explicit TLayerForm(QWidget* parent = nullptr);

    // Sizes the window from the label's width and the screen, centres it on the screen and
    // adds one picture for each layer, with the hourglass meanwhile.
    void ShowLayers(LabelDocument& document, Color canvasColor, int ppi);
    // Appends a copy of the picture, captioned "ﾚｲﾔ" and its number.
    void AddLayerImage(const QImage& bitmap);

    // The image controls in the order added.
    const std::vector<QLabel*>& Images() const { return images_; }

private:
    QWidget* content_;
    QVBoxLayout* column_;
    std::vector<QLabel*> images_;
};

}  // namespace pendra
