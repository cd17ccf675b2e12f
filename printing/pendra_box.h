#pragma once
// One label placed on a print sheet: a private copy of a label file's content (kind,
// sizes, items, background) read by the label file reader into a document of its own,
// the label's position on the sheet, and its rendering at the box's own pixels per inch.
// The print layout window owns one per placement and draws the rendering on its sheet;
// the box itself is never shown.
#include "document/label_document.h"
#include "platform/bytes.h"
#include "platform/color.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace pendra {

class Canvas;
class PixelBudget;
struct PrintGeometry;

// Where a box lies on the sheet: in sheet pixels at 100 % and in millimetres.
struct BoxPosition {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t TrueLeft = 0;
    int32_t TrueTop = 0;
    bool operator==(const BoxPosition&) const = default;
};

class TPendraBox {
public:
    // A rectangular 105 × 105 pixel box with a 140 pixel hole at 96 pixels per inch: 27 ×
    // 27 mm with a 37 mm hole, no items, no background.
    TPendraBox();
    TPendraBox(const TPendraBox&) = delete;
    TPendraBox& operator=(const TPendraBox&) = delete;

    pendra::Color Color = clBtnFace;  // carried and copied; not drawn
    QString FileName;                 // carried and copied; loading a label does not set it
    int32_t PixelsPerInch = 96;       // of the bitmap and of the items' coordinates
    int32_t TrueLeft = 0;             // mm from the sheet's left edge
    int32_t TrueTop = 0;              // mm from the sheet's top edge
    int32_t Left = 0;                 // sheet pixels at 100 %
    int32_t Top = 0;
    bool PntFlg = false;  // holds a loaded label

    // The label's millimetre sizes: width, height and the hole of a CD label.
    int32_t TrueWidth() const { return label_->LabelWidthMm; }
    int32_t TrueHeight() const { return label_->LabelHeightMm; }
    int32_t TrueSize() const { return label_->InnerDiameterMm; }
    // The bitmap's size.
    int32_t Width() const { return label_->LabelWidthPx; }
    int32_t Height() const { return label_->LabelHeightPx; }
    // The owner's zoom, kept but never used in drawing; 0 or less is stored as 1.
    int32_t ZoomSize() const { return zoomSize_; }
    void SetZoomSize(int32_t percent);

    // Kind, pixel sizes, background and the items with their headers (layers unused).
    const LabelDocument& Label() const { return *label_; }
    // A change made through it is drawn afresh.
    LabelDocument& Label();
    // Changes whenever what the box shows changes, so that a drawing of it may be kept
    // while it stays the same; no two boxes have the same.
    uint64_t Revision() const { return revision_; }
    const QImage& bitmap() const { return bitmap_; }

    // Only a loaded label with at least one item is printed.
    bool Printable() const { return PntFlg && label_->ItemCount() > 0; }

    // Replaces the content by a ".vrx" label file (extension compared exactly), renders it
    // and sets PntFlg. Any other extension, an unreadable or damaged file and a label too
    // large to hold fail with a PendraError and leave the box as it was.
    void LoadLabel(const QString& fileName);
    // No items, a white bitmap, PntFlg false; kind, sizes, position and background stay.
    void ClearLabel();
    // The label's millimetre size; the bitmap (white) is made the size's pixels. A size
    // too large to hold (or not positive) fails with a PendraError and changes nothing.
    void SizeLabel(int32_t widthMm, int32_t heightMm);
    // TrueLeft and TrueTop, with Left and Top their pixels at PixelsPerInch.
    void MoveTo(int32_t leftMm, int32_t topMm);
    // Left and Top, with TrueLeft and TrueTop their whole millimetres (truncated).
    void MoveToPixels(int32_t left, int32_t top);
    // The positions MoveTo and MoveToPixels give at `ppi`.
    static BoxPosition PositionAtMm(int32_t ppi, int32_t leftMm, int32_t topMm);
    static BoxPosition PositionAtPixels(int32_t ppi, int32_t left, int32_t top);
    BoxPosition Position() const { return {Left, Top, TrueLeft, TrueTop}; }
    void SetPosition(const BoxPosition& position);
    // Exchanges the labels of two boxes: kind, sizes, items, background, bitmap and
    // PntFlg. Positions and the carried properties stay.
    void SwapLabel(TPendraBox& other);

    // The background fill over the whole bitmap; nothing with no fill.
    void RenderBackground();
    // The background, then every item in list order, whatever its layer.
    void RenderLabel();
    // What the bitmap shows, drawn on any canvas in label pixels: white, then the
    // background and the items unless the label was cleared since it was last rendered.
    void DrawLabel(Canvas& canvas);

    // Copies another box: its properties, independent copies of its items, its bitmap.
    void Assign(const TPendraBox& source);

    // The placement record of a layout file. Reading replaces the content by the record's,
    // at PixelsPerInch, and renders it; a damaged record, or a label too large to hold,
    // fails with a PendraError and leaves the box as it was. The rendering, the shapes and
    // the pictures are charged to `budget`.
    void WritePlacement(ByteWriter& out) const;
    void ReadPlacement(ByteReader& in, PixelBudget& budget);

    // Prints the label on a printer's page: its background from the bitmap stretched to
    // the label's rectangle and clipped to its shape, then every item drawn again at the
    // printer's resolution, positions and sizes on a grid of whole millimetres. Nothing is
    // printed unless Printable(). The bitmap shows the whole label again afterwards, also
    // when printing fails.
    void PrintLabel(Canvas& canvas, const PrintGeometry& printer);
    // The same with the label's top-left corner at exact millimetres from the sheet's, as a
    // label sheet product's geometry places it.
    void PrintLabelAt(Canvas& canvas, const PrintGeometry& printer, double leftMm, double topMm);

private:
    // Prints through `print` with the bitmap holding the background alone, when Printable().
    void printBackgroundThen(const std::function<void()>& print);

    // A new revision; `rendered`: whether the bitmap holds the label's rendering.
    void changed(bool rendered);
    void drawBackground(Canvas& canvas);
    void drawItems(Canvas& canvas);

    std::unique_ptr<LabelDocument> label_;
    QImage bitmap_;
    int32_t zoomSize_ = 100;
    bool rendered_ = false;
    uint64_t revision_ = 0;
};

// The message for a file that is not a label file.
QString notPendraBoxFileMessage();

}  // namespace pendra
