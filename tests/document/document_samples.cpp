/*
 * Builds one item of each kind from fixed values, and a document that holds them all. Every call
 * makes new objects that the caller owns, so a test may change its sample without touching
 * another's. The document takes the five items first, spread over its layers, then further images
 * made from the same image sample with another picture or none. The values are fixed, so two calls
 * can be compared field by field.
 */
#include "document_samples.h"

#include "document/shape_image.h"
#include "test_support.h"

namespace pendra::test {

std::unique_ptr<TImageItem> sampleImage()
{
    auto i = std::make_unique<TImageItem>();
    i->Tag = 7;
    i->Angle = 90;
    i->Left = -12;
    i->Top = 300;
    // Beyond 32767, so a signed 16-bit field could not hold it. The line's end at 70000 does not
    // fit 16 bits at all.
    i->Width = 40000;
    i->Height = 77;
    i->DrawStyle = dsRound;
    i->Scan = true;
    i->ScanPos = spRightBottom;
    i->Picture.setBitmap(sampleBitmap());
    return i;
}

std::unique_ptr<TLineItem> sampleLine()
{
    auto l = std::make_unique<TLineItem>();
    l->Tag = -1;
    l->PenWidth = 3;
    l->PenColor = rgb(1, 2, 3);
    l->PenStyle = psDashDot;
    l->StartPoint = QPoint(100, 5);
    l->EndPoint = QPoint(-4, 70000);
    return l;
}

std::unique_ptr<TShapeItem> sampleShape()
{
    auto s = std::make_unique<TShapeItem>();
    s->Tag = 2;
    s->Angle = 45;
    s->Left = 10;
    s->Top = 20;
    s->Width = 30;
    s->Height = 16;
    s->S_Color = clRed;
    s->E_Color = clBtnFace;
    s->PenWidth = 4;
    s->PenStyle = psSolid;  // the label file keeps no pen style
    s->DrawType = dtEllipse;
    s->DrawStyle = dsEllipse;
    s->Scan = true;
    // Comes last because it works on the item as filled so far; a field changed after it would not
    // show in the image.
    PrepareShapeImage(*s);
    return s;
}

std::unique_ptr<TTextItem> sampleText()
{
    auto t = std::make_unique<TTextItem>();
    t->Tag = 1000;
    t->Angle = -30;
    // 255 is the longest text whose length fits in one byte. The replacement swaps four bytes for
    // four, so the length stays the same.
    t->Text = std::string(255, 'x');
    t->Text.replace(0, 4, "\x93\xfa\x96\x7b");  // 日本
    t->TextType = ttArcDn;
    t->S_Color = rgb(10, 20, 30);
    t->E_Color = clNone;
    t->FontName = "\x82\x6c\x82\x72 \x96\xbe\x92\xa9";  // ＭＳ 明朝
    t->FontSize = 24;
    t->PenWidth = 2;
    t->TextStyle = {tsBold, tsUnderLine, tsScan, tsGrad};
    t->TextPich = -3;
    t->Left = 1;
    t->Top = 2;
    t->Width = 300;
    t->Height = 40;
    t->ZeroX = 242;
    t->ZeroY = 243;
    return t;
}

std::unique_ptr<TTextListItem> sampleTextList()
{
    auto t = std::make_unique<TTextListItem>();
    t->Tag = 5;
    // An empty line, a line of 300 bytes, too long for a one-byte length, and a line in CP932
    // bytes.
    t->Lines = {"first", "", std::string(300, 'y'), "\x83\x65\x83\x4c\x83\x58\x83\x67"};  // テキスト
    t->Font.Charset = CharSet::Ansi;
    t->Font.Color = 0x123456;
    t->Font.Height = -27;
    t->Font.Name = "IPAGothic";
    t->Font.Pitch = fpFixed;
    t->Font.Style = {fsItalic, fsStrikeOut};
    t->CharPich = 2;
    t->LinePich = 9;
    t->Left = 50;
    t->Top = 60;
    t->Width = 200;
    t->Height = 120;
    t->Vertical = true;
    return t;
}

// `layers` must be at least 1: the line goes on the last layer and the others are placed by a
// remainder. With 12 layers the line is on 11, the shape on 1, the text on 2 and the list on 3;
// with 2 layers they are on 1, 1, 0 and 1.
std::unique_ptr<LabelDocument> sampleDocument(int layers)
{
    auto d = std::make_unique<LabelDocument>();
    d->Kind = lkEllipse;
    d->LabelWidthMm = 90;
    d->LabelHeightMm = 55;
    d->InnerDiameterMm = 12;
    // Follows the sizes in millimetres, from which the pixel sizes are worked out.
    d->RecomputePixelSizes(96);
    d->BackFill = bfEllipseGradient;
    d->BackColor1 = clYellow;
    d->BackColor2 = rgb(9, 8, 7);
    // Drops the layers that a new document starts with, so that exactly `layers` remain.
    d->Layers.clear();
    for (int i = 0; i < layers; ++i)
        d->Layers.push_back(Layer{"layer " + std::to_string(i), true});
    d->AppendItem(sampleImage(), 0);
    d->AppendItem(sampleLine(), layers - 1);
    d->AppendItem(sampleShape(), 1 % layers);
    d->AppendItem(sampleText(), 2 % layers);
    d->AppendItem(sampleTextList(), 3 % layers);
    // Pictures of the other kinds, from files as a user loads them.
    for (const char* file :
         {"document/small.jpg", "document/small.ico", "metafiles/shapes.emf", "metafiles/shapes.wmf"}) {
        auto image = sampleImage();
        image->Picture.loadFromFile(fixturePath(QString::fromLatin1(file)));
        d->AppendItem(std::move(image), 0);
    }
    auto empty = sampleImage();
    empty->Picture.clear();
    d->AppendItem(std::move(empty), 0);
    return d;
}

}  // namespace pendra::test
