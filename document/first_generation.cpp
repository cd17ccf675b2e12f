/*
 * Decodes the bytes of an old CD label into a LabelDocument in one forward pass. The document is
 * first reset to two layers and fixed sizes; then come two counts, the background, the texts and
 * the shapes. Each record starts where the one before it ended, so a field has to be consumed even
 * when its value is dropped. Texts go to layer 1, shapes and images to layer 0, and one pixel
 * budget is shared by the shapes and images of a file.
 */
#include "document/first_generation.h"

#include "document/label_records.h"
#include "document/pixel_budget.h"
#include "document/shape_image.h"
#include "platform/bmp_codec.h"
#include "platform/file_io.h"
#include "platform/wait_cursor.h"
#include "raster/raster.h"

#include <cmath>

namespace pendra {

namespace {

constexpr int32_t kLabelPx = 460;
constexpr int32_t kInnerPx = 140;
constexpr int32_t kLabelCentre = 230;

// Consumes four bytes but keeps only the lowest eight bits: a stored 0x101 gives 1, and 0x100
// gives 0, which the callers' flag tests take as off.
uint8_t lowByte(ByteReader& in, const char* what) { return static_cast<uint8_t>(in.readInt32(what) & 0xFF); }

void readBackground(ByteReader& in, LabelDocument& document)
{
    // The file numbers its fills differently from BackgroundFill, so the number is an index here
    // and not a cast: 0 is bfSolid, 3 is bfRectGradient (value 5 in the enumeration).
    static constexpr BackgroundFill kFills[] = {bfSolid, bfHorzGradient, bfVertGradient, bfRectGradient,
                                                bfEllipseGradient};
    const uint8_t fill = lowByte(in, "背景の塗りつぶし");
    // A number of 5 or more leaves BackFill as it was; the two colours are consumed either way.
    if (fill < std::size(kFills))
        document.BackFill = kFills[fill];
    document.BackColor1 = in.readInt32("背景色1");
    document.BackColor2 = in.readInt32("背景色2");
}

std::unique_ptr<TTextItem> readText(ByteReader& in)
{
    auto item = std::make_unique<TTextItem>();
    item->Width = in.readInt32("テキストの幅");
    item->Height = in.readInt32("テキストの高さ");
    item->Left = in.readInt32("テキストの位置");
    item->Top = in.readInt32("テキストの位置");
    item->Text = ReadRecordString(in, "テキスト");
    item->FontName = ReadRecordString(in, "フォント名");
    item->FontSize = in.readInt32("フォントサイズ");
    item->S_Color = in.readInt32("テキストの色");
    // Four separate 32-bit flags; the order of this list is their order in the file.
    for (TTextStyle s : {tsBold, tsItalic, tsUnderLine, tsStrikeOut})
        if (lowByte(in, "テキストのスタイル") != 0)
            item->TextStyle.include(s);
    const uint8_t effect = lowByte(in, "テキストの効果");
    // Bit 0 is tsScan, bit 1 is tsGrad, and 4 and up means vertical: 6 gives vertical text with a
    // gradient and no scan. Above 7 the item keeps its horizontal default with neither style.
    if (effect <= 7) {
        item->TextType = effect >= 4 ? ttVertical : ttHorizone;
        if (effect & 1)
            item->TextStyle.include(tsScan);
        if (effect & 2)
            item->TextStyle.include(tsGrad);
    }
    in.skip(4, "テキストの予備");
    item->E_Color = in.readInt32("テキストの終了色");
    in.skip(16, "テキストの予備");
    item->TextPich = in.readInt32("文字間");
    item->Angle = in.readInt32("テキストの角度");
    // Both flags must be read, whatever the first one says. Either overrides the direction taken
    // from the effect, and when both are set ttArcUp wins because it is assigned last.
    if (lowByte(in, "弧状配置(下)") != 0)
        item->TextType = ttArcDn;
    if (lowByte(in, "弧状配置(上)") != 0)
        item->TextType = ttArcUp;
    item->ZeroX = kLabelCentre;
    item->ZeroY = kLabelCentre;
    return item;
}

// Images and shapes share the first seven values, and the code at their end decides how the rest
// of the record is laid out. An image drops the shared scan flag and pen width and takes Scan from
// a flag of its own.
std::unique_ptr<TLabelItem> readShapeOrImage(ByteReader& in, PixelBudget& budget)
{
    const int32_t width = in.readInt32("図形の幅");
    const int32_t height = in.readInt32("図形の高さ");
    const int32_t left = in.readInt32("図形の位置");
    const int32_t top = in.readInt32("図形の位置");
    const bool scan = lowByte(in, "半透明") != 0;
    const int32_t penWidth = in.readInt32("線の太さ");
    const uint8_t code = lowByte(in, "図形の種類");

    if (code == 9) {
        auto image = std::make_unique<TImageItem>();
        image->Left = left;
        image->Top = top;
        image->Width = width;
        image->Height = height;
        in.skip(8, "ビットマップの大きさ");  // the bitmap read next sets its own size
        image->Scan = lowByte(in, "透過処理") != 0;
        // The length has to be known before the bytes can be taken; it also fixes where the next
        // record begins.
        const uint64_t length = BitmapCodec::fileLength(in);
        image->Picture.setBitmap(Bitmap::readFile(in.readBytes(length, "ビットマップ")));
        budget.chargePicture(image->Picture);
        return image;
    }

    auto shape = std::make_unique<TShapeItem>();
    shape->Left = left;
    shape->Top = top;
    shape->Width = width;
    shape->Height = height;
    shape->Scan = scan;
    shape->PenWidth = penWidth;
    static constexpr TDrawStyle kStyles[] = {dsRect, dsEllipse, dsRound};
    // The remainder by 3 chooses the outline and the group of three chooses the fill: 0 to 2
    // flood, 3 to 5 gradient, 6 to 8 line only. Code 7 is thus an ellipse (7 % 3 = 1) with dtLine.
    // Codes above 9 keep the item's defaults.
    if (code <= 8) {
        shape->DrawStyle = kStyles[code % 3];
        shape->DrawType = code < 3 ? dtFlood : dtLine;
    }
    // Only these codes carry a gradient number and two colours; the others carry one colour.
    // Reading the wrong count would shift all records that follow.
    if (code >= 3 && code <= 5) {
        static constexpr TDrawType kGradients[] = {dtVert, dtHorz, dtEllipse, dtRect};
        const uint8_t gradient = lowByte(in, "グラデーションの種類");
        shape->DrawType = gradient < std::size(kGradients) ? kGradients[gradient] : dtLine;
        shape->S_Color = in.readInt32("図形の開始色");
        shape->E_Color = in.readInt32("図形の終了色");
    } else {
        shape->S_Color = in.readInt32("図形の色");
    }
    // Charged before PrepareShapeImage builds a bitmap of Width × Height, since both sizes come
    // straight from the file.
    budget.chargeShape(*shape);
    PrepareShapeImage(*shape);
    return shape;
}

}  // namespace

// An exception midway leaves the items appended so far, neither reversed nor marked as saved.
void ReadFirstGeneration(const QByteArray& bytes, LabelDocument& document, int ppi)
{
    document.ClearDocument();
    document.Layers = {Layer{kImageLayerName, true}, Layer{kTextLayerName, true}};
    document.CurrentLayer = 0;
    document.Kind = lkCD;
    document.LabelWidthPx = document.LabelHeightPx = kLabelPx;
    document.InnerDiameterPx = kInnerPx;
    // Fractions of a millimetre are cut off, not rounded: at 96 pixels per inch 460 pixels are
    // 121.7 mm and give 121.
    document.LabelWidthMm = document.LabelHeightMm = static_cast<int32_t>(std::trunc(PixelToMm(kLabelPx, ppi)));
    document.InnerDiameterMm = static_cast<int32_t>(std::trunc(PixelToMm(kInnerPx, ppi)));

    ByteReader in(bytes);
    const int32_t shapeCount = in.readInt32("図形の数");
    const int32_t textCount = in.readInt32("テキストの数");
    readBackground(in, document);
    // Texts are stored before the shapes although their count comes second. A count of zero or
    // less reads none.
    for (int32_t i = 0; i < textCount; ++i)
        document.AppendItem(readText(in), 1);
    PixelBudget budget;
    for (int32_t i = 0; i < shapeCount; ++i)
        document.AppendItem(readShapeOrImage(in, budget), 0);
    // Texts were drawn last by the first generation: reversing puts them on top.
    if (textCount > 0)
        document.ReverseItems();
    // Comes after the last change, so that the finished import is the state that counts as saved.
    document.Undo.MarkSaved();
}

void ImportFirstGeneration(LabelDocument& document, const QByteArray& bytes, int ppi)
{
    const WaitCursor cursor;  // while the label is read
    ReadFirstGeneration(bytes, document, ppi);
}

}  // namespace pendra
