// The kept replays, the repaints of changed areas and the drawing of the shown part alone
// against one recording of the whole label replayed onto the whole paint box: the same
// pixels for every item kind, at every zoom, after every kind of edit and across scrolls.
#include "document/label_document.h"
#include "document/edit_ops.h"
#include "document/layer_ops.h"
#include "document/shape_image.h"
#include "document/undo_history.h"
#include "platform/canvas.h"
#include "render/item_drawing.h"
#include "render/label_canvas.h"
#include "raster/raster.h"
#include "render_test_support.h"
#include "sample_label.h"

#include <gtest/gtest.h>
#include <functional>

namespace pendra {
namespace {

constexpr int kZooms[] = {50, 75, 100, 150, 200};

bool layerVisible(const LabelDocument& doc, int i)
{
    const int32_t layer = doc.Header(i).Layer;
    return layer >= 0 && layer < static_cast<int32_t>(doc.Layers.size()) && doc.Layers[layer].Visible;
}

// The label as one recording of the background and the visible items replayed at the zoom
// onto an image of the whole paint box, then the outline, the grid and the marks.
QImage fullRepaint(LabelDocument& doc, const EditorCanvasState& view)
{
    const int w = doc.LabelWidthPx, h = doc.LabelHeightPx, ppi = view.PixelsPerInch;
    PictureRecording recording;
    recording.reset(w, h, ppi);
    {
        Canvas canvas(&recording, ppi);
        if (doc.BackFill != bfNone)
            GradientFill(canvas, w, h, doc.Kind == lkCD ? (w - doc.InnerDiameterPx) / 2 : 0, doc.BackColor1,
                         doc.BackColor2, BackgroundGradient(doc.BackFill));
        for (int i = 0; i < doc.ItemCount(); ++i)
            if (layerVisible(doc, i))
                DrawItem(doc.Item(i), canvas);
    }
    const QSize size = PaintBoxSize(doc, view);
    QImage box(size, QImage::Format_RGB32);
    box.fill(toQColor(view.WorkspaceColor));
    {
        QPainter painter(&box);
        painter.scale(double(size.width()) / w, double(size.height()) / h);
        recording.play(painter);
    }
    Canvas canvas(&box, ppi);
    DrawOutlineAndGrid(canvas, doc, view, box.rect());
    EditorCanvasState marks;
    marks.ZoomPercent = view.ZoomPercent;
    marks.CurrentTool = view.CurrentTool;
    ToggleSelectionMarks(canvas, doc, marks);
    return box;
}

// The shown area and its margin of 256 pixels, or the whole paint box.
QRect paintedAreaOf(const EditorCanvasState& view, const QSize& size)
{
    const QRect box(QPoint(), size);
    return view.ShownArea.isEmpty() ? box : view.ShownArea.adjusted(-256, -256, 256, 256) & box;
}

// The sample label (every item kind and arrangement, pictures of the files' formats, a
// gradient background, two layers) at each zoom: `check(doc, view)`.
void atEveryZoom(const std::function<void(LabelDocument&, EditorCanvasState&)>& check)
{
    LabelDocument doc;
    test::BuildSampleLabel(doc);
    for (const int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        EditorCanvasState view;
        view.ZoomPercent = zoom;
        check(doc, view);
    }
}

TEST(CanvasFastPath, EveryItemKindAtEveryZoom)
{
    atEveryZoom([](LabelDocument& doc, EditorCanvasState& view) {
        QImage box;
        RefreshCanvas(box, doc, view);
        const QImage expected = fullRepaint(doc, view);
        EXPECT_EQ(test::imageDifferences(box, expected, box.rect()), "");
        // A second paint from the kept replays.
        PaintCanvas(box, doc, view);
        EXPECT_EQ(test::imageDifferences(box, expected, box.rect()), "");
    });
}

// Only the shown part and its margin are drawn, as the whole paint box has them; scrolling
// draws the parts that come into view, at any zoom.
TEST(CanvasFastPath, TheShownPartAcrossScrolls)
{
    atEveryZoom([](LabelDocument& doc, EditorCanvasState& view) {
        const QImage expected = fullRepaint(doc, view);
        const QSize size = expected.size();
        view.ShownArea = QRect(0, 0, 60, 50);
        QImage box;
        RefreshCanvas(box, doc, view);
        ASSERT_EQ(box.size(), size);
        EXPECT_EQ(view.PaintedArea, paintedAreaOf(view, size));
        EXPECT_EQ(test::imageDifferences(box, expected, view.PaintedArea), "");
        for (const QPoint at : {QPoint(size.width() / 2, 10), QPoint(size.width() - 40, size.height() - 40),
                                QPoint(30, size.height() / 2), QPoint(size.width() / 3, size.height() / 3)}) {
            SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
            view.ShownArea = QRect(at, QSize(60, 50)) & expected.rect();
            ShowCanvasArea(box, doc, view);
            EXPECT_TRUE(view.PaintedArea.contains(view.ShownArea));
            EXPECT_EQ(test::imageDifferences(box, expected, view.PaintedArea), "");
        }
    });
}

// A sequence of edits, each followed by a refresh that keeps what it can: moves, resizes,
// property changes, undo, deletion and duplication, the stacking order, layer visibility,
// the background and zoom changes, with an item selected, over the whole paint box and
// over a shown part.
TEST(CanvasFastPath, AfterASequenceOfEdits)
{
    struct Edit {
        const char* name;
        std::function<void(LabelDocument&, EditorCanvasState&)> apply;
    };
    const Edit edits[] = {
        {"move a shape", [](LabelDocument& d, EditorCanvasState&) { d.ItemAs<TShapeItem>(2).Left += 37; }},
        {"resize a picture",
         [](LabelDocument& d, EditorCanvasState&) {
             d.Undo.PushPropertyUndo(ukImageResize, 0);
             d.ItemAs<TImageItem>(0).Width += 25;
             d.ItemAs<TImageItem>(0).Height -= 9;
         }},
        {"undo the resize", [](LabelDocument& d, EditorCanvasState&) { d.Undo.UndoLast(); }},
        {"resize a shape",
         [](LabelDocument& d, EditorCanvasState&) {
             auto& shape = d.ItemAs<TShapeItem>(3);
             shape.Width -= 30;
             shape.Top += 11;
             PrepareShapeImage(shape);
         }},
        {"text colour and string",
         [](LabelDocument& d, EditorCanvasState&) {
             d.ItemAs<TTextItem>(8).S_Color = clRed;
             d.ItemAs<TTextItem>(9).Text = "Other text";
         }},
        {"arc text's centre", [](LabelDocument& d, EditorCanvasState&) { d.ItemAs<TTextItem>(13).ZeroX -= 20; }},
        {"line end", [](LabelDocument& d, EditorCanvasState&) { d.ItemAs<TLineItem>(6).EndPoint += QPoint(-40, 30); }},
        {"multi-line text lines",
         [](LabelDocument& d, EditorCanvasState&) { d.ItemAs<TTextListItem>(15).Lines.push_back("one more"); }},
        {"select a shape", [](LabelDocument& d, EditorCanvasState&) { d.SelectedIndex = 4; }},
        {"to the front",
         [](LabelDocument& d, EditorCanvasState&) { ASSERT_TRUE(MoveSelectedInStack(d, StackMove::ToFront)); }},
        {"duplicate", [](LabelDocument& d, EditorCanvasState&) { ASSERT_TRUE(DuplicateSelected(d)); }},
        {"delete", [](LabelDocument& d, EditorCanvasState&) { ASSERT_TRUE(DeleteSelected(d)); }},
        {"hide the text layer", [](LabelDocument& d, EditorCanvasState&) { d.Layers[1].Visible = false; }},
        {"zoom 75", [](LabelDocument&, EditorCanvasState& v) { v.ZoomPercent = 75; }},
        {"show the text layer", [](LabelDocument& d, EditorCanvasState&) { d.Layers[1].Visible = true; }},
        {"a shown part", [](LabelDocument&, EditorCanvasState& v) { v.ShownArea = QRect(90, 100, 120, 90); }},
        {"move a picture into it",
         [](LabelDocument& d, EditorCanvasState&) {
             d.Undo.PushPropertyUndo(ukImageMove, 1);
             d.ItemAs<TImageItem>(1).Left -= 150;
         }},
        {"background", [](LabelDocument& d, EditorCanvasState&) { d.BackColor2 = clYellow; }},
        {"zoom 200", [](LabelDocument&, EditorCanvasState& v) { v.ZoomPercent = 200; }},
        {"grid colour", [](LabelDocument&, EditorCanvasState& v) { v.GridColor = clBlue; }},
        {"undo the move", [](LabelDocument& d, EditorCanvasState&) { d.Undo.UndoLast(); }},
    };
    LabelDocument doc;
    test::BuildSampleLabel(doc);
    EditorCanvasState view;
    QImage box;
    RefreshCanvas(box, doc, view);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply(doc, view);
        RefreshCanvas(box, doc, view);
        const QImage expected = fullRepaint(doc, view);
        EXPECT_EQ(test::imageDifferences(box, expected, view.PaintedArea), "");
        EXPECT_EQ(view.PaintedArea, paintedAreaOf(view, expected.size()));
    }
}

}  // namespace
}  // namespace pendra
