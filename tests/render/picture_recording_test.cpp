#include "document/shape_image.h"
#include "render/picture_recording.h"
#include "render/shape_drawing.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

using test::filledImage;

TEST(PictureRecording, ReplayAtFullSizeDrawsWhatDrawingDirectlyDraws)
{
    TShapeItem shape;
    shape.Left = 5;
    shape.Top = 6;
    shape.Width = 50;
    shape.Height = 30;
    shape.DrawType = dtHorz;
    shape.DrawStyle = dsEllipse;
    shape.S_Color = clRed;
    shape.E_Color = clBlue;
    PrepareShapeImage(shape);
    TLineItem line;
    line.PenWidth = 1;
    line.PenColor = clGreen;
    line.StartPoint = QPoint(0, 50);
    line.EndPoint = QPoint(60, 2);

    TShapeItem round = shape;  // a second clip after the first was removed
    round.Top = 36;
    round.DrawStyle = dsRound;
    PrepareShapeImage(round);
    auto draw = [&](QPaintDevice* device) {
        Canvas canvas(device, 96);
        DrawShapeItem(shape, canvas);
        DrawLineItem(line, canvas);
        DrawShapeItem(round, canvas);
    };
    QImage direct = filledImage(64, 64);
    draw(&direct);
    PictureRecording recording;
    recording.reset(64, 64, 96);
    draw(&recording);
    QImage replayed = filledImage(64, 64);
    {
        QPainter painter(&replayed);
        recording.play(painter);
    }
    EXPECT_EQ(replayed, direct);

    QImage doubled = filledImage(128, 128);
    {
        QPainter painter(&doubled);
        painter.scale(2, 2);
        recording.play(painter);
    }
    EXPECT_EQ(test::pixelAt(doubled, 12, 14), clWhite);  // outside the ellipse's corner
    EXPECT_EQ(test::pixelAt(doubled, 11, 73), clWhite);  // outside the round rectangle's corner
    EXPECT_EQ(test::pixelAt(doubled, 60, 42), test::pixelAt(direct, 30, 21));
}

}  // namespace
}  // namespace pendra
