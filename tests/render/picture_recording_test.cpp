/*
 * Checks that drawing kept in a PictureRecording comes out the same when it is played later: at
 * full size, scaled, clipped to a part, or by way of a second recording. Each test draws on a
 * recording through a Canvas, then plays it into images through a painter that carries the scale
 * or the clip. Images are compared for equality, so size, resolution and background have to match
 * on both sides.
 */
#include "document/shape_image.h"
#include "platform/sjis.h"
#include "render/picture_recording.h"
#include "raster/raster.h"
#include "render/shape_drawing.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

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

    // Its top, 36, is where the ellipse's box ends (6 + 30), so a clip left over from the ellipse
    // would hide all of it.
    TShapeItem round = shape;  // a second clip after the first was removed
    round.Top = 36;
    round.DrawStyle = dsRound;
    PrepareShapeImage(round);
    // The same lambda draws on both devices, so a difference can come only from recording and
    // playing.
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
    // Halving gives the recorded point: (12, 14) is (6, 7), just inside the box corner (5, 6). The
    // last check, (60, 42), is (30, 21), the ellipse's centre; the line crosses that column at
    // about y 26 and stays clear of it.
    EXPECT_EQ(test::pixelAt(doubled, 12, 14), clWhite);  // outside the ellipse's corner
    EXPECT_EQ(test::pixelAt(doubled, 11, 73), clWhite);  // outside the round rectangle's corner
    EXPECT_EQ(test::pixelAt(doubled, 60, 42), test::pixelAt(direct, 30, 21));
}

// A replay into part of an image (the painter clipped to it) draws there what the whole
// replay draws and nothing elsewhere, at any scale: the items' own clips stay within the
// player's, and the rings of an elliptical gradient that later rings cover are left out.
TEST(PictureRecording, ReplayIntoAPartDrawsThatPartOnly)
{
    TShapeItem shape;
    shape.Left = 8;
    shape.Top = 10;
    shape.Width = 70;
    shape.Height = 40;
    shape.DrawType = dtHorz;
    shape.DrawStyle = dsEllipse;
    shape.S_Color = clRed;
    shape.E_Color = clBlue;
    PrepareShapeImage(shape);
    TShapeItem round = shape;
    round.Top = 50;
    round.DrawStyle = dsRound;
    PrepareShapeImage(round);
    TLineItem line;
    line.PenWidth = 3;
    line.PenColor = clGreen;
    line.StartPoint = QPoint(0, 90);
    line.EndPoint = QPoint(100, 4);
    PictureRecording recording;
    recording.reset(100, 100, 96);
    {
        Canvas canvas(&recording, 96);
        GradientFill(canvas, 100, 100, 0, clNavy, clWhite, dtEllipse);
        DrawShapeItem(shape, canvas);
        DrawLineItem(line, canvas);
        DrawShapeItem(round, canvas);
    }
    const QRect parts[] = {{40, 40, 20, 20}, {0, 0, 30, 30}, {20, 15, 40, 50}, {70, 60, 30, 40}};
    for (const double scale : {0.75, 1.0, 2.0}) {
        const int size = static_cast<int>(100 * scale);
        QImage whole = filledImage(size, size, clYellow);
        {
            QPainter painter(&whole);
            painter.scale(scale, scale);
            recording.play(painter);
        }
        for (const QRect& part : parts) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", part at " << part.x() << ", " << part.y());
            // The part in device pixels: at 0.75 the first one, (40, 40) with 20 x 20, becomes
            // (30, 30) with 15 x 15.
            const QRect shown(part.topLeft() * scale, part.size() * scale);
            QImage replayed = filledImage(size, size, clYellow);
            {
                QPainter painter(&replayed);
                // Set before the scale, while the painter's units are still device pixels; set
                // after it, the rectangle would be scaled twice.
                painter.setClipRect(shown);
                painter.scale(scale, scale);
                recording.play(painter);
            }
            EXPECT_EQ(replayed.copy(shown), whole.copy(shown));
            // Searches the whole image, so a single pixel drawn outside the part stretches the box
            // beyond it and fails the test.
            const QRect ink = test::inkBox(replayed, clYellow);
            EXPECT_TRUE(shown.contains(ink)) << ink.x() << ", " << ink.y() << " " << ink.width() << " x " << ink.height();
        }
    }
}

// Texts are kept as their glyphs (one character) or as text (more): replayed at full size,
// at twice the size, and through a second recording, they draw what laying out the text draws.
TEST(PictureRecording, TextsReplayAsTheLaidOutText)
{
    struct Text {
        QPoint at;
        int escapement;
        QString text;
    };
    // Escapements count tenths of a degree: 450 is 45 degrees, 2700 is 270. The first three texts
    // are one character each and "AV" is two, which covers both ways of keeping a text.
    const Text texts[] = {{{10, 30}, 0, QStringLiteral("A")},
                          {{40, 20}, 450, QString::fromUtf8("\xE6\xBC\xA2")},
                          {{60, 50}, 2700, QString::fromUtf8("\xE3\x81\x82")},
                          {{5, 60}, 0, QStringLiteral("AV")}};
    LogFont lf;
    lf.height = -15;
    lf.faceName = unicodeToSjis(QStringLiteral("ＭＳ Ｐゴシック"));
    PictureRecording recording;
    recording.reset(80, 80, 96);
    QFont font;
    {
        Canvas canvas(&recording, 96);
        canvas.setFontColor(clMaroon);
        for (const Text& t : texts) {
            lf.escapement = t.escapement;
            canvas.setLogFont(lf);
            canvas.textOut(t.at.x(), t.at.y(), t.text);
        }
        // The reference below is drawn with this same font, so the choice of face and size cannot
        // account for a difference.
        font = canvas.qfont();
    }
    PictureRecording again;
    again.reset(80, 80, 96);
    {
        QPainter painter(&again);
        recording.play(painter);
    }
    for (const int scale : {1, 2}) {
        QImage expected = filledImage(80 * scale, 80 * scale);
        {
            QPainter painter(&expected);
            painter.setPen(toQColor(clMaroon));
            painter.setFont(font);
            for (const Text& t : texts) {
                // Each text starts from a fresh transform, or the moves and turns would add up.
                // The painter turns clockwise and an escapement counterclockwise, hence the minus
                // sign. drawText takes the baseline, so adding the ascent puts the text's top-left
                // at the given point, about which it turns.
                painter.resetTransform();
                painter.scale(scale, scale);
                painter.translate(t.at);
                painter.rotate(-t.escapement / 10.0);
                painter.drawText(QPointF(0, QFontMetrics(font).ascent()), t.text);
            }
        }
        for (const PictureRecording* played : {&recording, &again}) {
            QImage replayed = filledImage(80 * scale, 80 * scale);
            {
                QPainter painter(&replayed);
                painter.scale(scale, scale);
                played->play(painter);
            }
            EXPECT_EQ(replayed, expected) << "at " << scale << (played == &again ? ", played again" : "");
        }
    }
}

}  // namespace
}  // namespace pendra
