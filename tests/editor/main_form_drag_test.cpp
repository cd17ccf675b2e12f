// Moving and resizing the selected item with the mouse: the undo entry each drag leaves,
// the grid steps with Shift, proportions with Ctrl, line ends, the arc text's band and
// centre, and the outlines drawn by inversion on the paint box.
#include "canvas_mouse.h"
#include "controls/cursors.h"
#include "document/editing_support.h"
#include "editor/track_steps.h"
#include "editor_fixture.h"
#include "platform/canvas.h"
#include "raster/raster.h"

#include <QAction>
#include <cmath>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::canvasMouse;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::labelOf;
using pendra::test::zoom;
using pendra::test::outlineOf;

namespace {

QString undoCaption(const char* name) { return QStringLiteral("元に戻す\"%1\"").arg(QString::fromUtf8(name)); }

std::unique_ptr<TTextItem> arcText()
{
    auto text = test::makeText(150, 120, "ARC TEXT SAMPLE");
    text->TextType = ttArcUp;
    text->FontSize = 20;
    text->ZeroX = 242;
    text->ZeroY = 242;
    return text;
}

// A point in the middle of an arc text's band of characters.
QPoint inBand(const TTextItem& text)
{
    const TArcCache& arc = text.ArcCache;
    const double a = (arc.StartAngle + arc.EndAngle) / 2.0 * M_PI / 180;
    const double r = (arc.InnerRadius + arc.OuterRadius) / 2.0;
    return {static_cast<int>(text.ZeroX - r * std::cos(a)), static_cast<int>(text.ZeroY - r * std::sin(a))};
}

// The paint box as a fresh repaint of the unchanged document draws it.
QImage freshCanvas(TMainForm& f)
{
    const QImage shown = f.canvasView().surface().copy();
    f.canvasView().refresh();
    const QImage fresh = f.canvasView().surface().copy();
    f.canvasView().paintBox()->Surface = shown;
    return fresh;
}

}  // namespace

// Each kind of item moves by the drag (in label units at the zoom), leaves one entry of
// its own kind, a canvas as a fresh repaint draws it, and Undo gives back every value.
TEST_F(EditorTest, EveryKindOfItemMovesWithOneUndoEntry)
{
    struct Case {
        const char* caption;
        std::function<std::unique_ptr<TLabelItem>()> make;
        QPoint grab;  // label units, inside the item and off its handles
        std::function<QPoint(const TLabelItem&)> corner;
    } cases[] = {
        {"画像の位置変更", [] { return test::makeImage(100, 100); }, {112, 108},
         [](const TLabelItem& i) { return QPoint(static_cast<const TImageItem&>(i).Left, static_cast<const TImageItem&>(i).Top); }},
        {"直線の位置変更", [] { return test::makeLine({100, 100}, {200, 180}); }, {150, 140},
         [](const TLabelItem& i) { return static_cast<const TLineItem&>(i).StartPoint; }},
        {"図形の位置変更", [] { return test::makeShape(100, 100, 60, 40); }, {120, 112},
         [](const TLabelItem& i) { return QPoint(static_cast<const TShapeItem&>(i).Left, static_cast<const TShapeItem&>(i).Top); }},
        {"テキストの位置変更", [] { return test::makeText(100, 100, "Sample text"); }, {120, 108},
         [](const TLabelItem& i) { return QPoint(static_cast<const TTextItem&>(i).Left, static_cast<const TTextItem&>(i).Top); }},
        {"複数行テキストの位置変更", [] { return test::makeTextList(100, 100); }, {120, 112},
         [](const TLabelItem& i) { return QPoint(static_cast<const TTextListItem&>(i).Left, static_cast<const TTextListItem&>(i).Top); }},
    };
    for (const int zoom : {50, 100, 200}) {
        for (const Case& c : cases) {
            TMainForm& f = start();
            LabelDocument arranged;
            arranged.AppendItem(c.make(), 0);
            arrange(f, arranged);
            f.show();
            test::zoom(f, zoom);
            const std::string before = test::describe(labelOf(f));
            const QPoint from = c.grab * zoom / 100;
            canvasMouse(f).selectAndDrag(from, from + QPoint(40, 30));
            const QPoint moved = c.corner(labelOf(f).Item(0)) - QPoint(100, 100);
            EXPECT_EQ(moved, QPoint(40, 30) * 100 / zoom) << c.caption << ' ' << zoom;
            EXPECT_EQ(labelOf(f).Undo.Count(), 1);
            EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption(c.caption));
            EXPECT_TRUE(f.document().isModified());
            EXPECT_EQ(f.canvasView().surface(), freshCanvas(f)) << c.caption << ' ' << zoom;
            act(f, "mEditUndo")->trigger();
            EXPECT_EQ(test::describe(labelOf(f)), before) << c.caption << ' ' << zoom;
            finish();
        }
    }
}

// A 100-pixel drag of a corner at 200 % adds 50 label units; the shape's prepared bitmap
// follows its size, and Undo gives back the old one.
TEST_F(EditorTest, ResizingByTheHandles)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(100, 100, 60, 40), 0);
    arranged.AppendItem(test::makeImage(300, 100), 0);
    arrange(f, arranged);
    f.show();
    zoom(f, 200);
    const std::string before = test::describe(labelOf(f));
    const auto mouse = canvasMouse(f);
    mouse.select({220, 220});
    mouse.drag({320, 280}, {420, 380});  // the shape's bottom-right corner
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(0);
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(100, 100, 110, 90));
    EXPECT_EQ(QSize(shape.Image.width(), shape.Image.height()), QSize(110, 90));
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("図形のサイズ変更"));
    EXPECT_EQ(f.canvasView().surface(), freshCanvas(f));

    // The top edge of the image, dragged below its bottom: the rectangle is normalised.
    mouse.select({640, 220});
    mouse.drag({630, 200}, {630, 300});
    const auto& image = labelOf(f).ItemAs<TImageItem>(1);
    EXPECT_EQ(QRect(image.Left, image.Top, image.Width, image.Height), QRect(300, 120, 30, 30));
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("画像のサイズ変更"));

    act(f, "mEditUndo")->trigger();
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(test::describe(labelOf(f)), before);
}

// With Shift a move goes in whole grid steps and a smaller movement moves nothing; a
// resize takes the pointer to the nearest grid crossing.
TEST_F(EditorTest, ShiftKeepsToTheGrid)
{
    TMainForm& f = start();
    ASSERT_EQ(f.canvasView().state().PixelsPerInch, 96);
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(100, 100, 60, 40), 0);
    arrange(f, arranged);
    f.show();
    const auto mouse = canvasMouse(f);
    mouse.selectAndDrag({120, 120}, {130, 125}, Qt::ShiftModifier);  // 2.6 mm, within a 5 mm step
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(0);
    EXPECT_EQ(QPoint(shape.Left, shape.Top), QPoint(100, 100));
    mouse.drag({120, 120}, {160, 150}, Qt::ShiftModifier, 1);
    // The corner would be at 140, 130 pixels (37.0 and 34.4 mm): it lands on the step below.
    EXPECT_EQ(shape.Left, MmToPixel(96, 35));
    EXPECT_EQ(shape.Top, MmToPixel(96, 30));
    EXPECT_EQ(shape.Width, 60);

    // The bottom-right corner, dragged to 55.6 and 50.8 mm, snaps to 55 and 50 mm.
    mouse.drag({shape.Left + 60, shape.Top + 40}, {210, 192}, Qt::ShiftModifier);
    EXPECT_EQ(shape.Left + shape.Width, MmToPixel(96, 55));
    EXPECT_EQ(shape.Top + shape.Height, MmToPixel(96, 50));
}

// Ctrl on a corner keeps the proportions, also for a line's end its slope; on an edge it
// changes nothing. A zero-wide outline has no proportions: its corner follows the pointer.
TEST_F(EditorTest, CtrlKeepsProportionsAndSlopes)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(100, 100, 80, 60), 0);
    arranged.AppendItem(test::makeLine({300, 100}, {400, 150}), 0);
    arranged.AppendItem(test::makeShape(100, 300, 0, 60), 0);
    arrange(f, arranged);
    f.show();
    const auto mouse = canvasMouse(f);
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(0);
    mouse.select({120, 120});
    mouse.drag({180, 160}, {260, 170}, Qt::ControlModifier);
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(100, 100, 160, 120));
    mouse.drag({260, 160}, {300, 190}, Qt::ControlModifier);  // the right edge
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(100, 100, 200, 120));

    const auto& line = labelOf(f).ItemAs<TLineItem>(1);
    mouse.select({350, 125});
    mouse.drag({400, 150}, {500, 170}, Qt::ControlModifier, 1);
    EXPECT_EQ(line.EndPoint, QPoint(500, 200));
    EXPECT_EQ(line.StartPoint, QPoint(300, 100));
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("直線の終了位置変更"));
    mouse.drag({300, 100}, {280, 60});
    EXPECT_EQ(line.StartPoint, QPoint(280, 60));
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("直線の開始位置変更"));

    const auto& thin = labelOf(f).ItemAs<TShapeItem>(2);
    mouse.select({100, 330});
    mouse.drag({100, 360}, {150, 400}, Qt::ControlModifier, 1);
    EXPECT_EQ(QRect(thin.Left, thin.Top, thin.Width, thin.Height), QRect(100, 300, 50, 100));
}

// An arc text moves by its band of characters and turns about its centre, which has a
// handle of its own; Undo gives back the position and the centre.
TEST_F(EditorTest, ArcTextMovesByItsBandAndCentre)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(arcText(), 0);
    arrange(f, arranged);
    f.show();
    const std::string before = test::describe(labelOf(f));
    const auto& text = labelOf(f).ItemAs<TTextItem>(0);
    const QPoint band = inBand(text);
    const auto mouse = canvasMouse(f);
    mouse.select(band);
    ASSERT_EQ(f.document().selectedIndex(), 0);
    mouse.hover(band);
    EXPECT_EQ(f.canvasView().paintBox()->cursor().pixmap().toImage(), EditorCursor(EditorCursorKind::OpenHand).pixmap().toImage());
    mouse.drag(band, band + QPoint(20, 10));
    EXPECT_EQ(QPoint(text.Left, text.Top), QPoint(170, 130));
    EXPECT_EQ(QPoint(text.ZeroX, text.ZeroY), QPoint(242, 242));
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("テキストの位置変更"));

    mouse.hover({244, 240});
    EXPECT_EQ(f.canvasView().paintBox()->cursor().pixmap().toImage(), EditorCursor(EditorCursorKind::FourWayArrow).pixmap().toImage());
    mouse.drag({244, 240}, {274, 220});
    EXPECT_EQ(QPoint(text.ZeroX, text.ZeroY), QPoint(274, 220));
    EXPECT_EQ(QPoint(text.Left, text.Top), QPoint(170, 130));
    EXPECT_EQ(act(f, "mEditUndo")->text(), undoCaption("テキストの原点位置変更"));
    EXPECT_EQ(f.canvasView().surface(), freshCanvas(f));

    act(f, "mEditUndo")->trigger();
    act(f, "mEditUndo")->trigger();
    EXPECT_EQ(test::describe(labelOf(f)), before);
}

// Dragged one pixel at a time at 200 %, an arc text follows the pointer.
TEST_F(EditorTest, AnArcTextFollowsASlowDrag)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(arcText(), 0);
    arrange(f, arranged);
    f.show();
    zoom(f, 200);
    const auto& text = labelOf(f).ItemAs<TTextItem>(0);
    const QPoint band = inBand(text) * 2;
    canvasMouse(f).selectAndDrag(band, band + QPoint(20, 0), {}, 20);
    EXPECT_EQ(QPoint(text.Left, text.Top), QPoint(160, 120));
}

// Outlines are inverted figures: drawing the ones on the screen again leaves the canvas
// as it was before the drag, and the release repaints without them.
TEST_F(EditorTest, DragOutlinesAreInvertedFigures)
{
    for (const auto& make : std::vector<std::function<std::unique_ptr<TLabelItem>()>>{
             [] { return test::makeShape(100, 100, 60, 40); }, [] { return test::makeLine({100, 100}, {180, 150}); }}) {
        TMainForm& f = start();
        LabelDocument arranged;
        arranged.AppendItem(make(), 0);
        auto round = test::makeShape(250, 100, 60, 40);
        round->DrawStyle = dsRound;
        arranged.AppendItem(std::move(round), 0);
        arrange(f, arranged);
        f.show();
        zoom(f, 200);
        const auto mouse = canvasMouse(f);
        for (const QPoint grab : {QPoint(260, 240), QPoint(560, 240)}) {
            mouse.select(grab);
            const QImage marked = f.canvasView().surface().copy();
            const TrackRectangle start = f.canvasView().state().TrackRect;
            mouse.hover(grab);
            mouse.press(grab);
            mouse.moveHeld(grab + QPoint(15, 5));
            mouse.moveHeld(grab + QPoint(37, 21));
            QImage during = f.canvasView().surface().copy();
            // The outline shows in red inverted over what lies beneath: at a line's start,
            // in the middle of a rectangle's top edge.
            const TrackRectangle& r = f.canvasView().state().TrackRect;
            const QPoint on = outlineOf(f) == okLine ? QPoint(r.Left, r.Top) : QPoint((r.Left + r.Right) / 2, r.Top);
            EXPECT_EQ(during.pixel(on), ~(qRgb(255, 0, 0) ^ marked.pixel(on)) | 0xFF000000u);
            DrawTrackOutline(during, outlineOf(f), f.canvasView().state().TrackRect);
            DrawTrackOutline(during, outlineOf(f), start);
            EXPECT_EQ(during, marked);
            mouse.release(grab + QPoint(37, 21));
            EXPECT_EQ(f.canvasView().surface(), freshCanvas(f));
        }
        finish();
    }
}

// Escape abandons a drag: the release then changes nothing, and an arc text dragged so
// far is back where it was.
TEST_F(EditorTest, EscapeAbandonsADrag)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(100, 100, 60, 40), 0);
    arranged.AppendItem(arcText(), 0);
    arrange(f, arranged);
    f.show();
    const std::string before = test::describe(labelOf(f));
    const QImage unmarked = f.canvasView().surface().copy();
    const auto mouse = canvasMouse(f);
    const QPoint band = inBand(labelOf(f).ItemAs<TTextItem>(1));
    for (const QPoint grab : {QPoint(120, 120), band}) {
        mouse.select(grab);
        mouse.hover(grab);
        mouse.press(grab);
        mouse.moveHeld(grab + QPoint(30, 20));
        f.canvasView().paintBox()->setFocus();
        QTest::keyClick(f.canvasView().paintBox(), Qt::Key_Escape);
        mouse.release(grab + QPoint(30, 20));
        EXPECT_EQ(test::describe(labelOf(f)), before);
        EXPECT_EQ(labelOf(f).Undo.Count(), 0);
        EXPECT_EQ(f.canvasView().surface(), freshCanvas(f));
    }
    act(f, "mToolSelect")->trigger();
    EXPECT_EQ(f.canvasView().surface(), unmarked);
}

// A grid of 0 mm (a damaged settings file) does not divide by zero.
TEST_F(EditorTest, AZeroGridStillMoves)
{
    TMainForm& f = start();
    f.canvasView().state().GridWidthMm = 0;
    f.canvasView().state().GridHeightMm = 0;
    LabelDocument arranged;
    arranged.AppendItem(test::makeShape(100, 100, 60, 40), 0);
    arrange(f, arranged);
    f.show();
    const auto mouse = canvasMouse(f);
    const auto& shape = labelOf(f).ItemAs<TShapeItem>(0);
    mouse.selectAndDrag({120, 120}, {160, 150}, Qt::ShiftModifier);
    EXPECT_NE(shape.Left, 100);
    const QPoint grab(shape.Left + 20, shape.Top + 20);
    mouse.drag(grab, grab + QPoint(30, 30), Qt::ShiftModifier);
    EXPECT_EQ(labelOf(f).Undo.Count(), 2);
}
