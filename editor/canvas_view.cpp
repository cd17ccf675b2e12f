/*
 * Shows the label in a scrolling paint box beside two rulers and passes its pointer events to the
 * active tool. Drawing goes through state_: takePaintBoxView() stores the visible part and the
 * device ratio there, then a render function draws into the paint box's Surface. refresh() records
 * the label anew, paint() replays the recording, and showArea() draws what a scroll uncovers.
 * Selection marks and outlines are inverted over that image, while the scroll, resize and pointer
 * handlers keep the rulers in step.
 */
#include "editor/canvas_view.h"

#include "controls/device_ratio.h"
#include "controls/scaler.h"
#include "controls/zp_scroll_box.h"
#include "editor/canvas_tool.h"
#include "editor/paint_box.h"
#include "editor/text_box.h"
#include "editor/track_steps.h"
#include "platform/canvas.h"
#include "raster/raster.h"
#include "render/label_canvas.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace pendra {

namespace {

// The rulers' size across, and where the horizontal one's scale starts: right of the
// vertical one.
constexpr int kRulerBreadth = 20;

}  // namespace

CanvasView::CanvasView(EditorDocument& document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    horzRuler_ = new TScaler(this);
    horzRuler_->setObjectName(QStringLiteral("HorzScaler"));
    horzRuler_->setFixedHeight(kRulerBreadth);
    horzRuler_->setOffSet(kRulerBreadth);
    horzRuler_->setNumberColor(clBtnText);
    vertRuler_ = new TScaler(this);
    vertRuler_->setObjectName(QStringLiteral("VertScaler"));
    vertRuler_->setFixedWidth(kRulerBreadth);
    vertRuler_->setVertical(true);
    vertRuler_->setNumberColor(clBtnText);
    scrollBox_ = new TzpScrollBox(this);
    scrollBox_->setObjectName(QStringLiteral("CanvasPanel"));
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Made without a parent: setWidget() below hands it to the scroll box, which then owns it.
    paintBox_ = new TPaintBox;
    paintBox_->setObjectName(QStringLiteral("PaintBox1"));
    paintBox_->OnPaint = [this] { paint(); };
    paintBox_->OnShow = [this] { showArea(); };
    connect(paintBox_, &TPaintBox::OnMouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        // Until the first setTool() there is no tool, and the press is dropped.
        if (tool_)
            tool_->press(b, m, QPoint(x, y));
    });
    // The read-out and the markers follow the pointer whatever the tool.
    connect(paintBox_, &TPaintBox::OnMouseMove, this,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, int x, int y) {
                const QPoint p(x, y);
                emit pointerMoved(toLabel(p));
                if (tool_)
                    tool_->move(b, m, p);
                // Placed after the tool's move, so that with an item selected the markers read
                // TrackRect as the tool left it.
                placeRulerMarkers(p);
            });
    connect(paintBox_, &TPaintBox::OnMouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        if (tool_)
            tool_->release(b, m, QPoint(x, y));
    });
    scrollBox_->setWidget(paintBox_);
    // Installed once the rulers and the paint box exist, because a resize of the viewport reads
    // them all.
    scrollBox_->viewport()->installEventFilter(this);
    // The pointer over a ruler takes the markers off.
    for (QWidget* ruler : {static_cast<QWidget*>(horzRuler_), static_cast<QWidget*>(vertRuler_)}) {
        ruler->setMouseTracking(true);
        ruler->installEventFilter(this);
    }
    connect(scrollBox_, &TzpScrollBox::OnHScroll, this, &CanvasView::CanvasPanelHScroll);
    connect(scrollBox_, &TzpScrollBox::OnVScroll, this, &CanvasView::CanvasPanelVScroll);
    grid->addWidget(horzRuler_, 0, 0, 1, 2);
    grid->addWidget(vertRuler_, 1, 0);
    grid->addWidget(scrollBox_, 1, 1);
    textBox_ = new TTextBox(paintBox_);
    textBox_->setObjectName(QStringLiteral("TextBox"));
    setWorkspaceColor(state_.WorkspaceColor);
}

const QImage& CanvasView::surface() const { return paintBox_->Surface; }

// The kind and the tool must belong together: the ruler markers go by the kind, the pointer events
// by the tool. The tool is kept by address, so it must live as long as it is set here.
void CanvasView::setTool(ToolKind kind, CanvasTool& tool)
{
    state_.CurrentTool = kind;
    tool_ = &tool;
    paintBox_->setCursor(tool.cursor());
}

void CanvasView::setCursorShape(const QCursor& cursor) { paintBox_->setCursor(cursor); }

// The filter sits on the viewport and the two rulers, so the second branch is a move over a ruler.
// Nothing is consumed: the base class returns false and the event goes on to its widget.
bool CanvasView::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == scrollBox_->viewport()) {
        if (e->type() == QEvent::Resize)
            CanvasPanelResize();
        else if (e->type() == QEvent::MouseButtonPress)
            emit panelPressed();
    } else if (e->type() == QEvent::MouseMove) {
        rulerMarkersOff();
    }
    return QWidget::eventFilter(watched, e);
}

void CanvasView::takePaintBoxView()
{
    state_.ShownArea = paintBox_->ShownRect();
    state_.DevicePixelRatio = DeviceRatio(*paintBox_);
}

void CanvasView::refresh()
{
    // The label's size may have changed with what was recorded.
    sizePaintBox();
    // Taken after the resize, so that the shown area is that of the new size.
    takePaintBoxView();
    RefreshCanvas(paintBox_->Surface, document_.labelToDraw(), state_);
    paintBox_->update();
}

void CanvasView::paint()
{
    takePaintBoxView();
    PaintCanvas(paintBox_->Surface, document_.label(), state_);
    paintBox_->update();
}

// Moves in just the picture and the zoomed images; this view's own zoom, grid, tool and track
// rectangle stay as they are.
void CanvasView::takePicture(EditorCanvasState&& drawn)
{
    state_.LabelPicture = std::move(drawn.LabelPicture);
    state_.Zoomed = std::move(drawn.Zoomed);
}

void CanvasView::showArea()
{
    takePaintBoxView();
    ShowCanvasArea(paintBox_->Surface, document_.label(), state_);
}

void CanvasView::toggleMarks()
{
    // A null surface holds no drawing yet whose pixels could be inverted.
    if (paintBox_->Surface.isNull())
        return;
    Canvas canvas(&paintBox_->Surface, state_.PixelsPerInch);
    ToggleSelectionMarks(canvas, document_.label(), state_);
    paintBox_->update();
}

void CanvasView::drawOutline(OutlineShape shape, const TrackRectangle& r)
{
    DrawTrackOutline(paintBox_->Surface, shape, r);
    paintBox_->update(TrackOutlineBounds(r));
}

void CanvasView::sizePaintBox() { paintBox_->resize(PaintBoxSize(document_.label(), state_)); }

// The state is set first because sizePaintBox() computes the size from it. No paint() or refresh()
// is called here.
void CanvasView::setZoom(int percent)
{
    state_.ZoomPercent = percent;
    horzRuler_->setZoomSize(percent);
    vertRuler_->setZoomSize(percent);
    sizePaintBox();
}

void CanvasView::scrollToOrigin()
{
    scrollBox_->horizontalScrollBar()->setValue(0);
    scrollBox_->verticalScrollBar()->setValue(0);
    // Set directly, since a scroll bar already at 0 signals no change.
    horzRuler_->setZeroPos(0);
    vertRuler_->setZeroPos(0);
}

void CanvasView::setGridShown(bool shown)
{
    state_.ShowGrid = shown;
    // A paint box not shown yet paints when it is.
    if (paintBox_->isVisible())
        paint();
}

void CanvasView::setWorkspaceColor(Color c)
{
    // The paint box takes the colour from the canvas state when it next paints.
    state_.WorkspaceColor = c;
    QPalette p = scrollBox_->palette();
    p.setColor(QPalette::Window, toQColor(c));
    scrollBox_->setPalette(p);
    scrollBox_->viewport()->setPalette(p);
    scrollBox_->viewport()->setAutoFillBackground(true);
}

void CanvasView::setRulersShown(bool shown)
{
    horzRuler_->setVisible(shown);
    vertRuler_->setVisible(shown);
}

QPoint CanvasView::snapToGrid(QPoint p) const { return SnapToGrid(p, state_); }

QPoint CanvasView::toLabel(QPoint p) const
{
    return {ScreenToLabel(p.x(), state_.ZoomPercent), ScreenToLabel(p.y(), state_.ZoomPercent)};
}

// The markers show the selected item's top-left corner, or else the pointer, in the
// rulers' own coordinates.
void CanvasView::placeRulerMarkers(QPoint p)
{
    if (state_.CurrentTool == tkSelect && document_.selectedIndex() >= 0)
        p = QPoint(state_.TrackRect.Left, state_.TrackRect.Top);
    // Paint box pixels become ruler pixels by taking off the scroll and adding the ruler's offset:
    // x = 130 scrolled by 50, with the horizontal offset of 20, gives 100.
    horzRuler_->setPosition(p.x() - scrollBox_->horizontalScrollBar()->value() + horzRuler_->offSet());
    vertRuler_->setPosition(p.y() - scrollBox_->verticalScrollBar()->value() + vertRuler_->offSet());
}

void CanvasView::rulerMarkersOff()
{
    // With an item selected the markers belong to its corner, not to the pointer, so they stay.
    if (state_.CurrentTool == tkSelect && document_.selectedIndex() >= 0)
        return;
    horzRuler_->setPosition(TScaler::kOffControl);
    vertRuler_->setPosition(TScaler::kOffControl);
}

// Turns a scroll position in zoomed pixels into the ruler's start in whole millimetres, negated.
// At 200 % a position of 300 is 150 label pixels; if those measure 39.7 mm, the result is -39.
// Both the division and trunc() drop the fraction, and the zoom must not be 0.
int CanvasView::rulerZeroPos(int pos) const
{
    const int32_t labelPixels = pos * 100 / state_.ZoomPercent;
    return -static_cast<int>(std::trunc(PixelToMm(labelPixels, state_.PixelsPerInch)));
}

// At the end of a scroll the part shown is drawn from the prepared picture; the marks, a
// drag's outline or a rubber band stay, so that drawing them again still takes them away.
void CanvasView::CanvasPanelHScroll(int HPos, int, int ScrollCode)
{
    horzRuler_->setZeroPos(rulerZeroPos(HPos));
    if (ScrollCode == scEndScroll)
        showArea();
}

void CanvasView::CanvasPanelVScroll(int, int VPos, int ScrollCode)
{
    vertRuler_->setZeroPos(rulerZeroPos(VPos));
    if (ScrollCode == scEndScroll)
        showArea();
}

// Each ruler is decided by itself. A paint box of 400 pixels in a viewport of 600 has nothing to
// scroll, so its ruler starts at 0; one of 900 takes the scroll bar's position.
void CanvasView::CanvasPanelResize()
{
    const QSize client = scrollBox_->viewport()->size();
    horzRuler_->setZeroPos(paintBox_->width() >= client.width()
                               ? rulerZeroPos(scrollBox_->horizontalScrollBar()->value())
                               : 0);
    vertRuler_->setZeroPos(paintBox_->height() >= client.height()
                               ? rulerZeroPos(scrollBox_->verticalScrollBar()->value())
                               : 0);
}

}  // namespace pendra
