/*
 * Builds a scrolling column of layer pictures. ShowLayers renders the layers in turn and passes
 * each to AddLayerImage, which draws the caption into a copy and appends it to the column. The
 * list of images only grows, and its length supplies the next caption's number.
 */
#include "editor/layer_overview.h"

#include "controls/device_ratio.h"
#include "document/label_document.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "platform/wait_cursor.h"
#include "render/layer_picture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pendra {

namespace {

const QString kFontName = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int kFontPixels = 12;

}  // namespace

TLayerForm::TLayerForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ﾚｲﾔ一覧"));
    QFont f(kFontName);
    f.setPixelSize(kFontPixels);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    content_ = new QWidget(scroll);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Keeps a few pictures packed at the top instead of spread over the window's height.
    column_->setAlignment(Qt::AlignTop);
    scroll->setWidget(content_);
    layout->addWidget(scroll);
}

void TLayerForm::ShowLayers(LabelDocument& document, Color canvasColor, int ppi)
{
    const QScreen* screen = this->screen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // A label 800 pixels wide on a desktop 1080 high gives 550 by 810.
    resize(document.LabelWidthPx / 2 + 150, desktop.height() / 4 * 3);
    // Centres by the size just set, so the resize has to come first.
    move(desktop.center() - rect().center());
    const WaitCursor cursor;
    for (int layer = 0; layer < static_cast<int>(document.Layers.size()); ++layer)
        AddLayerImage(LayerPicture(document, layer, canvasColor, ppi, DeviceRatio(*this)));
}

void TLayerForm::AddLayerImage(const QImage& bitmap)
{
    QImage picture = bitmap.convertToFormat(QImage::Format_RGB32);
    // The ratio sets the logical size: at 2.0, a picture 600 pixels high gets a label 300 high.
    picture.setDevicePixelRatio(bitmap.devicePixelRatio());
    {
        Canvas canvas(&picture);
        canvas.setFontPixelHeight(unicodeToSjis(kFontName), -kFontPixels, false, false, false, false);
        // The new picture is not in images_ yet, so the first caption gets number 0.
        canvas.textOut(0, 0, QStringLiteral("ﾚｲﾔ%1").arg(images_.size()));
    }
    auto* image = new QLabel(content_);
    image->setAlignment(Qt::AlignCenter);
    image->setFixedHeight(qRound(picture.deviceIndependentSize().height()));
    image->setPixmap(QPixmap::fromImage(picture));
    column_->addWidget(image);
    images_.push_back(image);
}

}  // namespace pendra
