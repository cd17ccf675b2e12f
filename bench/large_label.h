/*
 * Fills a caller's LabelDocument by plain arithmetic on loop indices, with no random numbers, so
 * every run measures the same label. The background is set first, then two computed pictures are
 * added, then shapes, lines, text lists and texts until the document counts 300. Each item is
 * completed in a unique_ptr and then moved into the document. No state is kept between calls.
 */
#pragma once
// The 300-item label the benchmarks measure: items of every kind on a 128 mm CD label with
// an elliptical background, two of them large photographs.
#include "document/label_document.h"
#include "document/shape_image.h"
#include "platform/bitmap.h"
#include "platform/sjis.h"

namespace pendra {

inline Bitmap photo(int w, int h)
{
    Bitmap b(w, h, 24);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.scanLine(y);
        // The pattern depends on position alone: x = 37, y = 0 gives 259, masked to 3.
        for (int x = 0; x < w * 3; ++x)
            row[x] = static_cast<uint8_t>((x * 7 + y * 3) & 0xFF);
    }
    return b;
}

// Expects an empty document, since items already there count towards the 300. From empty, the loop
// adds 298: 76 shapes, 37 lines, 37 text lists and 148 texts.
inline void buildLargeLabel(LabelDocument& doc)
{
    doc.BackFill = bfEllipseGradient;
    doc.BackColor1 = clNavy;
    doc.BackColor2 = clWhite;
    const std::string font = unicodeToSjis(QStringLiteral("ＭＳ Ｐゴシック"));
    for (int photoIndex = 0; photoIndex < 2; ++photoIndex) {
        auto image = std::make_unique<TImageItem>();
        image->Picture.setBitmap(photo(640, 480));
        // The first picture spans 40 to 240 and the second starts at 240, so they touch without
        // overlapping.
        image->Left = 40 + photoIndex * 200;
        image->Top = 100;
        image->Width = 200;
        image->Height = 150;
        image->DrawStyle = photoIndex ? dsEllipse : dsRect;
        image->Scan = photoIndex == 1;
        doc.AppendItem(std::move(image), 0);
    }
    for (int i = 0; doc.ItemCount() < 300; ++i) {
        // Spreads the items over x 20 to 419 and y 20 to 439: i = 11 gives x = 27, y = 183.
        const int x = 20 + (i * 37) % 400, y = 20 + (i * 53) % 420;
        switch (i % 8) {
        case 0:
        case 1: {
            auto shape = std::make_unique<TShapeItem>();
            shape->Left = x;
            shape->Top = y;
            shape->Width = 40 + i % 30;
            shape->Height = 30 + i % 20;
            shape->DrawType = static_cast<TDrawType>(1 + i % 5);
            shape->DrawStyle = static_cast<TDrawStyle>(i % 3);
            shape->S_Color = rgb(i % 256, 100, 200);
            shape->E_Color = clYellow;
            // True for every other shape of case 0 and for none of case 1.
            shape->Scan = i % 16 == 0;
            PrepareShapeImage(*shape);
            doc.AppendItem(std::move(shape), 0);
            break;
        }
        case 2: {
            auto line = std::make_unique<TLineItem>();
            line->PenWidth = 1 + i % 3;
            line->PenColor = clMaroon;
            line->StartPoint = QPoint(x, y);
            line->EndPoint = QPoint(x + 60, y + 20);
            doc.AppendItem(std::move(line), 0);
            break;
        }
        case 3: {
            auto list = std::make_unique<TTextListItem>();
            list->Lines = {unicodeToSjis(QStringLiteral("複数行の")), "text list", "line three"};
            list->Font.Name = font;
            list->Font.Height = -13;
            list->Left = x;
            list->Top = y;
            list->Width = 90;
            list->Height = 60;
            // Alternates between lists: true for i = 3 and 19, false for 11 and 27.
            list->Vertical = i % 16 == 3;
            doc.AppendItem(std::move(list), 0);
            break;
        }
        default: {
            auto text = std::make_unique<TTextItem>();
            text->Text = unicodeToSjis(QStringLiteral("ラベル Text %1").arg(i));
            // Here i % 8 is 4 to 7, so i % 4 runs through 0 to 3.
            text->TextType = static_cast<TTextTypes>(i % 4);
            text->FontName = font;
            text->FontSize = 10 + i % 6;
            text->S_Color = clBlack;
            text->E_Color = clRed;
            // The two styles are chosen independently: i = 6 gets only this one, 7 only the next,
            // 21 both.
            if (i % 3 == 0)
                text->TextStyle.include(tsGrad);
            if (i % 7 == 0)
                text->TextStyle.include(tsScan);
            text->PenWidth = 1;
            text->Left = x;
            text->Top = y;
            text->ZeroX = text->ZeroY = 242;
            doc.AppendItem(std::move(text), 0);
            break;
        }
        }
    }
}

}  // namespace pendra
