/*
 * Builds a LabelDocument in memory and returns it as the bytes that WriteLabelFile makes of it.
 * Each round appends seven items, so 3 rounds give 21. Positions depend on the round number alone,
 * which makes every run with the same arguments lay out the same label.
 */
#pragma once
// Labels with items of every kind, for the runs of the real program (and its start-up
// measurement): `rounds` repetitions of an image, a line, a filled shape, a gradient
// shape, a text, an arc text and a multi-line text, spread over the label.
#include "document/label_document.h"
#include "document/label_file.h"
#include "platform/bitmap.h"
#include "platform/sjis.h"

#include <QImage>
#include <QPainter>

namespace pendra::test {

// With rounds at 0 the loop is skipped and the label has its background but no items.
inline QByteArray SampleLabelFile(int rounds, LabelKind kind = lkCD)
{
    LabelDocument d;
    d.Kind = kind;
    d.BackFill = bfEllipseGradient;
    d.BackColor1 = rgb(255, 255, 240);
    d.BackColor2 = rgb(150, 190, 240);
    d.ResetLayers();
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(250, 200, 60));
    {
        // The inner block ends the painter before the image is read for the items.
        QPainter p(&image);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(10, 5, 40, 30);
    }
    for (int r = 0; r < rounds; ++r) {
        // Round 1 shifts by 37 and 53, and round 9 wraps to 33 and 177. As 37 and 53 share no
        // factor with 300, no shift repeats within 300 rounds.
        const int dx = (r * 37) % 300, dy = (r * 53) % 300;
        auto picture = std::make_unique<TImageItem>();
        picture->Left = 60 + dx;
        picture->Top = 40 + dy;
        picture->Width = 60;
        picture->Height = 40;
        picture->Picture.setBitmap(Bitmap::fromImage(image));
        d.AppendItem(std::move(picture), 0);

        auto line = std::make_unique<TLineItem>();
        // The two ends move by different shares, so length and slope vary: round 0 runs from (30,
        // 200) to (200, 240), round 1 from (67, 226) to (218, 257).
        line->StartPoint = QPoint(30 + dx, 200 + dy / 2);
        line->EndPoint = QPoint(200 + dx / 2, 240 + dy / 3);
        line->PenWidth = 3;
        line->PenColor = clNavy;
        d.AppendItem(std::move(line), 0);

        for (TDrawType type : {dtFlood, dtHorz}) {
            auto shape = std::make_unique<TShapeItem>();
            // The second shape starts 60 to the right of the first, which is 70 wide, so the two
            // overlap by 10.
            shape->Left = 250 + dx / 3 + (type == dtHorz ? 60 : 0);
            shape->Top = 120 + dy / 3;
            shape->Width = 70;
            shape->Height = 50;
            shape->DrawType = type;
            shape->DrawStyle = type == dtFlood ? dsEllipse : dsRound;
            shape->S_Color = clGreen;
            shape->E_Color = clYellow;
            shape->PenWidth = 1;
            d.AppendItem(std::move(shape), 0);
        }

        for (TTextTypes type : {ttHorizone, ttArcUp}) {
            auto text = std::make_unique<TTextItem>();
            text->Text = unicodeToSjis(type == ttHorizone ? QStringLiteral("ラベル見本 Pendra") : QStringLiteral("弧状のテキスト"));
            text->FontName = unicodeToSjis(QStringLiteral("ＭＳ Ｐゴシック"));
            text->FontSize = 16;
            text->TextType = type;
            text->S_Color = clMaroon;
            text->Left = 120 + dx / 2;
            // The arc text keeps its top at 60 in every round, while the straight one moves down,
            // to 313 in round 1.
            text->Top = type == ttHorizone ? 300 + dy / 4 : 60;
            text->ZeroX = 242;
            text->ZeroY = 242;
            d.AppendItem(std::move(text), 0);
        }

        auto list = std::make_unique<TTextListItem>();
        list->Lines = {unicodeToSjis(QStringLiteral("複数行のテキスト")), unicodeToSjis(QStringLiteral("二行目"))};
        list->Left = 300 + dx / 4;
        list->Top = 330 + dy / 5;
        list->Width = 140;
        list->Height = 50;
        d.AppendItem(std::move(list), 0);
    }
    return WriteLabelFile(d);
}

}  // namespace pendra::test
