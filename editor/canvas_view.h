#pragma once
// The canvas view of the editor window: the label's paint box in its scrolling panel
// (CanvasPanel), the in-place text box on it, and the two rulers that follow the scroll.
// It draws the document it shows (the label picture recorded at 100 %, replayed at the zoom,
// with outline, grid and marks), gives the paint box's pointer to the active mouse tool,
// and reports where the pointer is and a press beside the label.
#include "document/editor_document.h"
#include "editor/hit_test.h"
#include "render/editor_canvas_state.h"

#include <QWidget>

namespace pendra {

class CanvasTool;
class TPaintBox;
class TScaler;
class TTextBox;
class TzpScrollBox;

class CanvasView : public QWidget {
    Q_OBJECT
public:
    explicit CanvasView(EditorDocument& document, QWidget* parent = nullptr);

    // What painting the label reads and writes: zoom, resolution, grid, tool, marks, the
    // track rectangle and the label picture.
    EditorCanvasState& state() { return state_; }
    const EditorCanvasState& state() const { return state_; }
    // The paint box (where the pointer acts), what it shows (device pixels), the in-place
    // text box, the rulers and the scrolling panel.
    TPaintBox* paintBox() const { return paintBox_; }
    const QImage& surface() const;
    TTextBox* textBox() const { return textBox_; }
    TScaler* horzRuler() const { return horzRuler_; }
    TScaler* vertRuler() const { return vertRuler_; }
    TzpScrollBox* scrollBox() const { return scrollBox_; }

    // The tool the paint box's pointer goes to, with its cursor.
    void setTool(ToolKind kind, CanvasTool& tool);
    CanvasTool* tool() const { return tool_; }
    // The paint box's cursor, for the tool that shows what the pointer is over.
    void setCursorShape(const QCursor& cursor);

    // The label recorded afresh and painted (RefreshCanvas); painted from its recording
    // (PaintCanvas).
    void refresh();
    void paint();
    // The picture and the zoomed images of a label drawn elsewhere (see PrepareLabel), for
    // the document about to hold that label: what they show is then only copied.
    void takePicture(EditorCanvasState&& drawn);
    // Draws the selection marks by inversion when none are shown, or removes them.
    void toggleMarks();
    // An outline by inversion: drawing it again takes it away.
    void drawOutline(OutlineShape shape, const TrackRectangle& r);

    void setZoom(int percent);
    // Scrolled to the label's top-left corner, the rulers starting at 0 (after New or Open).
    void scrollToOrigin();
    void setGridShown(bool shown);
    // The colour around the label: the scrolling panel and the paint box.
    void setWorkspaceColor(Color c);
    void setRulersShown(bool shown);

    // A paint box point rounded to the grid as the zoom shows it; a paint box point in
    // label units.
    QPoint snapToGrid(QPoint p) const;
    QPoint toLabel(QPoint p) const;
    // The rulers' markers at the selected item's top-left corner with the select tool, else
    // at `p` (paint box pixels); off the rulers unless an item is selected.
    void placeRulerMarkers(QPoint p);
    void rulerMarkersOff();

    // The scrolling panel's scroll reports: the rulers follow, and the end of a scroll
    // draws what came into view; and its resize.
    void CanvasPanelHScroll(int HPos, int VPos, int ScrollCode);
    void CanvasPanelVScroll(int HPos, int VPos, int ScrollCode);
    void CanvasPanelResize();

signals:
    // The pointer over the paint box, in label units.
    void pointerMoved(QPoint label);
    // A press on the scrolling panel beside the label.
    void panelPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The paint box's size at the zoom.
    void sizePaintBox();
    // After a scroll: draws what comes into view (marks and outlines stay).
    void showArea();
    // What the paint box shows and at which device resolution, before it is drawn.
    void takePaintBoxView();
    int rulerZeroPos(int pos) const;

    EditorDocument& document_;
    EditorCanvasState state_;
    CanvasTool* tool_ = nullptr;
    TScaler* horzRuler_;
    TScaler* vertRuler_;
    TzpScrollBox* scrollBox_;
    TPaintBox* paintBox_;
    TTextBox* textBox_;
};

}  // namespace pendra
