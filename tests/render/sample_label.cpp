/*
 * Fills a LabelDocument with a fixed set of pictures, shapes, lines and texts, using constants
 * only, so that repeated calls describe the same label. BuildSampleLabel sets the size and
 * background first, then passes images, shapes and texts to the add helpers, which fill in a new
 * item and move it into the document; the two lines are built in place. The order counts: one item
 * is fetched again by its position, and the texts name a layer that is appended before them. The
 * document passed in should therefore be fresh.
 */
#include "sample_label.h"

#include "document/shape_image.h"
#include "platform/jpeg_image.h"
#include "render_test_support.h"

#include <cmath>

namespace pendra::test {
namespace {

const std::string kGothic = sjis("ＭＳ Ｐゴシック");
const std::string kMincho = sjis("ＭＳ 明朝");

// A small "photo": soft colour bands with a white corner that the item makes transparent.
Bitmap photo(int w, int h, int phase)
{
    // Red swings between 60 and 240 along x and green climbs from 90 towards 210 down y. Blue is
    // constant at 200 - phase, so phase moves the bands sideways and also sets the blue: 200 for
    // phase 0, 160 for phase 40.
    Bitmap b(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = std::sin((x + phase) * 0.15) * 0.5 + 0.5, u = static_cast<double>(y) / h;
            b.setPixel(x, y, rgb(static_cast<int>(60 + 180 * t), static_cast<int>(90 + 120 * u), 200 - phase));
        }
    // Painted after the bands so that it replaces them. The loop does not look at w and h, so the
    // bitmap has to be at least 6 × 6.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            b.setPixel(x, y, clWhite);
    return b;
}

void addImage(LabelDocument& doc, const Bitmap& bitmap, int left, int top, int width, int height, TDrawStyle style,
              bool scan)
{
    auto item = std::make_unique<TImageItem>();
    item->Picture.setBitmap(bitmap);
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    item->DrawStyle = style;
    item->Scan = scan;
    // Images go to layer 0. The document owns the item from here on and the local pointer is null.
    doc.AppendItem(std::move(item), 0);
}

void addShape(LabelDocument& doc, int left, int top, int width, int height, TDrawStyle style, TDrawType type,
              Color s, Color e, bool scan, int layer)
{
    auto item = std::make_unique<TShapeItem>();
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    item->DrawStyle = style;
    item->DrawType = type;
    item->S_Color = s;
    item->E_Color = e;
    item->PenWidth = 3;
    item->Scan = scan;
    // Runs once the geometry, style, colours and Scan are set, and before the move, after which
    // *item could no longer be reached.
    PrepareShapeImage(*item);
    doc.AppendItem(std::move(item), layer);
}

void addText(LabelDocument& doc, const char* text, TTextTypes type, int left, int top, int size, TTextStyles style,
             Color s, Color e, int layer)
{
    auto item = std::make_unique<TTextItem>();
    item->Text = sjis(text);
    item->TextType = type;
    item->FontName = kGothic;
    item->FontSize = size;
    item->TextStyle = style;
    item->S_Color = s;
    item->E_Color = e;
    item->PenWidth = 1;
    item->TextPich = 1;
    item->Left = left;
    item->Top = top;
    // The centre of arc texts: half of the 484 pixels that the 128 mm label measures at 96 ppi. An
    // arc's radius follows from Left and Top, so the text at (45, 215) runs about 199 pixels from
    // the centre. The value is set for straight texts too.
    item->ZeroX = item->ZeroY = 242;
    doc.AppendItem(std::move(item), layer);
}

void addList(LabelDocument& doc, std::vector<const char*> lines, const std::string& font, bool vertical, int left,
             int top, int width, int height, Color color, int layer)
{
    auto item = std::make_unique<TTextListItem>();
    for (const char* line : lines)
        item->Lines.push_back(sjis(line));
    item->Font.Name = font;
    // A negative height gives the character size in pixels: 16 is 12 points at 96 ppi (12 * 96 /
    // 72).
    item->Font.Height = -16;
    item->Font.Color = color;
    item->CharPich = 1;
    item->LinePich = 3;
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    item->Vertical = vertical;
    doc.AppendItem(std::move(item), layer);
}

}  // namespace

void BuildSampleLabel(LabelDocument& doc)
{
    doc.Kind = lkCD;
    doc.LabelWidthMm = doc.LabelHeightMm = 128;
    doc.InnerDiameterMm = 37;
    // Comes after the millimetre sizes, from which the pixel sizes follow: 128 / 25.4 * 96 =
    // 483.8, so 484.
    doc.RecomputePixelSizes(96);
    doc.BackFill = bfEllipseGradient;
    doc.BackColor1 = rgb(30, 60, 140);
    doc.BackColor2 = rgb(235, 240, 255);
    // Texts and lists below name layer 1, so the layer is added before them.
    doc.Layers.push_back(Layer{sjis("文字"), true});

    addImage(doc, photo(120, 80, 0), 100, 280, 100, 62, dsEllipse, true);
    addImage(doc, photo(100, 100, 40), 310, 300, 110, 90, dsRound, false);
    // Gives the second image, at position 1 counted from 0, a JPEG graphic with the same pixels as
    // its bitmap, so that the label holds both picture formats. An item inserted earlier would
    // shift this position.
    doc.ItemAs<TImageItem>(1).Picture.setGraphic(std::make_unique<JpegImage>(photo(100, 100, 40)));
    addShape(doc, 300, 120, 110, 60, dsRound, dtHorz, clYellow, clRed, false, 0);
    addShape(doc, 95, 135, 80, 80, dsEllipse, dtEllipse, clWhite, clGreen, true, 0);
    addShape(doc, 190, 395, 100, 40, dsRect, dtVert, clAqua, clFuchsia, false, 0);
    addShape(doc, 180, 92, 120, 30, dsRect, dtLine, clNavy, clNone, false, 0);
    {
        auto line = std::make_unique<TLineItem>();
        line->PenWidth = 1;
        line->PenStyle = psDash;
        line->PenColor = clMaroon;
        line->StartPoint = QPoint(120, 250);
        line->EndPoint = QPoint(360, 250);
        doc.AppendItem(std::move(line), 0);
        auto thick = std::make_unique<TLineItem>();
        thick->PenWidth = 4;
        thick->PenColor = clTeal;
        thick->StartPoint = QPoint(130, 440);
        thick->EndPoint = QPoint(180, 400);
        doc.AppendItem(std::move(thick), 0);
    }
    addText(doc, "ラベル見本", ttHorizone, 186, 95, 16, {tsBold}, clNavy, clBlack, 1);
    addText(doc, "Italic_Under", ttHorizone, 195, 140, 12, {tsItalic, tsUnderLine}, clBlack, clBlack, 1);
    addText(doc, "Strike", ttHorizone, 215, 322, 14, {tsStrikeOut}, clMaroon, clBlack, 1);
    addText(doc, "中抜き", ttHorizone, 295, 188, 30, {tsScan}, clRed, clBlack, 1);
    addText(doc, "縦書きA", ttVertical, 24, 232, 14, {tsGrad}, clBlack, clRed, 1);
    addText(doc, "PENDRA ARC GRADIENT", ttArcUp, 45, 215, 18, {tsBold, tsGrad}, clBlue, clRed, 1);
    addText(doc, "下向きの弧 hollow", ttArcDn, 95, 360, 20, {tsScan}, clPurple, clBlack, 1);
    // The third line is far wider than the 90-pixel box, which makes the list cut it.
    addList(doc, {"複数行の", "テキスト", "Multi line text that is cut"}, kMincho, false, 300, 395, 90, 60,
            clBlack, 1);
    addList(doc, {"縦書き", "（ー）、A"}, kGothic, true, 415, 205, 50, 100, clNavy, 1);
    // The "@" before the face name selects its vertical variant, in contrast to the upright face
    // of the list above.
    addList(doc, {"縦フォント", "ー「A」。"}, "@" + kGothic, true, 42, 282, 45, 95, clGreen, 1);
}

}  // namespace pendra::test
