/*
 * Holds a label document together with a bitmap of it and keeps the two in step. Loading and
 * resizing do the work that can be refused first and replace the members only afterwards. Each
 * such replacement goes through changed(), which takes a new revision and marks the bitmap as not
 * yet rendered; RenderLabel then paints background and items and sets the mark. DrawLabel paints
 * the same content from the document onto another canvas and consults that mark, so a label that
 * was cleared or resized shows white until it is rendered again.
 */
#include "printing/pendra_box.h"

#include "document/label_file.h"
#include "document/label_limits.h"
#include "document/shape_image.h"
#include "platform/bitmap_memory.h"
#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "render/item_drawing.h"
#include "raster/raster.h"

#include <QFileInfo>
#include <atomic>
#include <cmath>

namespace pendra {

namespace {

// Pixels at the default 96 per inch: 105 is 27.78 mm and is stored as 27, 140 is 37.04 mm and is
// stored as 37.
constexpr int32_t kFreshSize = 105;
constexpr int32_t kFreshInner = 140;

// Truncates toward zero, so -10 pixels at 96 per inch (-2.65 mm) give -2.
int32_t wholeMm(int32_t px, int32_t ppi) { return static_cast<int32_t>(std::trunc(PixelToMm(px, ppi))); }

std::unique_ptr<LabelDocument> emptyLabel()
{
    auto label = std::make_unique<LabelDocument>();
    label->Kind = lkRect;
    label->BackFill = bfNone;
    label->BackColor1 = 0;
    label->BackColor2 = 0;
    return label;
}

}  // namespace

QString notPendraBoxFileMessage() { return QStringLiteral("このファイルには対応していません"); }

TPendraBox::TPendraBox() : label_(emptyLabel())
{
    label_->LabelWidthPx = kFreshSize;
    label_->LabelHeightPx = kFreshSize;
    label_->InnerDiameterPx = kFreshInner;
    label_->LabelWidthMm = wholeMm(kFreshSize, PixelsPerInch);
    label_->LabelHeightMm = wholeMm(kFreshSize, PixelsPerInch);
    label_->InnerDiameterMm = wholeMm(kFreshInner, PixelsPerInch);
    bitmap_ = newImage(kFreshSize, kFreshSize, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    changed(false);
}

void TPendraBox::SetZoomSize(int32_t percent) { zoomSize_ = percent <= 0 ? 1 : percent; }

void TPendraBox::LoadLabel(const QString& fileName)
{
    // The directory is stripped first, so a dot in a folder's name is not taken for the extension.
    // The last dot decides: "a.vrx.bak" and "a.VRX" are both refused.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.mid(dot) != QLatin1String(".vrx"))
        throw PendraError(notPendraBoxFileMessage());
    // Read apart, so that a file that fails leaves the placement as it was.
    std::unique_ptr<LabelDocument> label = emptyLabel();
    ReadLabelFile(readFile(fileName), *label, PixelsPerInch);
    if (const QString problem =
            LabelSizeProblem(label->LabelWidthMm, label->LabelHeightMm, label->InnerDiameterMm, PixelsPerInch);
        !problem.isEmpty())
        throw PendraError(problem);
    // Made before either member is replaced, so that a failure here cannot leave the new label
    // paired with the old bitmap.
    QImage bitmap = newImage(label->LabelWidthPx, label->LabelHeightPx, QImage::Format_RGB32);
    label_ = std::move(label);
    bitmap_ = std::move(bitmap);
    bitmap_.fill(Qt::white);
    // Marked unrendered before drawing: if RenderLabel throws, the box does not claim a finished
    // bitmap, and its revision already differs from the old label's.
    changed(false);
    RenderLabel();
    PntFlg = true;
}

void TPendraBox::ClearLabel()
{
    label_->ClearDocument();
    bitmap_.fill(Qt::white);
    PntFlg = false;
    changed(false);
}

void TPendraBox::SizeLabel(int32_t widthMm, int32_t heightMm)
{
    // The hole is passed as 0 because only width and height change here; the stored inner diameter
    // is left alone.
    if (const QString problem = LabelSizeProblem(widthMm, heightMm, 0, PixelsPerInch); !problem.isEmpty())
        throw PendraError(problem);
    const int32_t w = MmToPixel(PixelsPerInch, static_cast<float>(widthMm));
    const int32_t h = MmToPixel(PixelsPerInch, static_cast<float>(heightMm));
    QImage bitmap = newImage(w, h, QImage::Format_RGB32);
    label_->LabelWidthMm = widthMm;
    label_->LabelHeightMm = heightMm;
    label_->LabelWidthPx = w;
    label_->LabelHeightPx = h;
    bitmap_ = std::move(bitmap);
    bitmap_.fill(Qt::white);
    // The items stay in the document, but DrawLabel leaves them out until RenderLabel has run on
    // the new bitmap.
    changed(false);
}

BoxPosition TPendraBox::PositionAtMm(int32_t ppi, int32_t leftMm, int32_t topMm)
{
    return {MmToPixel(ppi, static_cast<float>(leftMm)), MmToPixel(ppi, static_cast<float>(topMm)), leftMm, topMm};
}

BoxPosition TPendraBox::PositionAtPixels(int32_t ppi, int32_t left, int32_t top)
{
    // The pixels are kept exactly and only the millimetres are cut: 100 pixels at 96 per inch are
    // 26.46 mm, stored as 26. Passing that 26 to MoveTo would therefore move the box slightly.
    return {left, top, wholeMm(left, ppi), wholeMm(top, ppi)};
}

void TPendraBox::SetPosition(const BoxPosition& position)
{
    Left = position.Left;
    Top = position.Top;
    TrueLeft = position.TrueLeft;
    TrueTop = position.TrueTop;
}

void TPendraBox::MoveTo(int32_t leftMm, int32_t topMm) { SetPosition(PositionAtMm(PixelsPerInch, leftMm, topMm)); }

void TPendraBox::MoveToPixels(int32_t left, int32_t top)
{
    SetPosition(PositionAtPixels(PixelsPerInch, left, top));
}

void TPendraBox::SwapLabel(TPendraBox& other)
{
    std::swap(label_, other.label_);
    std::swap(bitmap_, other.bitmap_);
    std::swap(PntFlg, other.PntFlg);
    std::swap(rendered_, other.rendered_);
    // The revision travels with the content, so a drawing kept under it still matches the label it
    // was made from, now in the other box.
    std::swap(revision_, other.revision_);
}

LabelDocument& TPendraBox::Label()
{
    // The revision is taken when the reference is handed out, before the caller changes anything.
    // Call this again for a later change; one made through a kept reference goes unnoticed. The
    // rendered mark is kept, so DrawLabel goes on showing the items.
    changed(rendered_);
    return *label_;
}

void TPendraBox::changed(bool rendered)
{
    // One counter for all boxes makes the numbers unique among them, and atomic keeps them so
    // across threads. Counting starts at 1, so 0 is never given out.
    static std::atomic<uint64_t> revisions{0};
    rendered_ = rendered;
    revision_ = ++revisions;
}

void TPendraBox::drawBackground(Canvas& canvas)
{
    const LabelDocument& label = *label_;
    if (label.BackFill == bfNone)
        return;
    // Half the hole, where the editor passes the ring's width: the radial fill of a CD
    // label is spread over a narrower band here.
    const int32_t rings = label.Kind == lkCD ? label.InnerDiameterPx / 2 : 0;
    GradientFill(canvas, Width(), Height(), rings, label.BackColor1, label.BackColor2,
                 BackgroundGradient(label.BackFill));
}

void TPendraBox::drawItems(Canvas& canvas)
{
    for (int i = 0; i < label_->ItemCount(); ++i)
        DrawItem(label_->Item(i), canvas);
}

void TPendraBox::RenderBackground()
{
    if (bitmap_.isNull())
        return;
    Canvas canvas(&bitmap_, PixelsPerInch);
    drawBackground(canvas);
}

void TPendraBox::RenderLabel()
{
    if (bitmap_.isNull())
        return;
    {
        // The inner scope ends the painting on bitmap_ before the state is updated.
        Canvas canvas(&bitmap_, PixelsPerInch);
        drawBackground(canvas);
        drawItems(canvas);
    }
    // Rendering an already rendered label again, as after printing, keeps the revision, so
    // drawings kept under it stay valid.
    if (!rendered_)
        changed(true);
}

void TPendraBox::DrawLabel(Canvas& canvas)
{
    canvas.setBrush(clWhite, BrushStyle::Solid);
    canvas.fillRect(0, 0, Width(), Height());
    if (!rendered_)
        return;
    drawBackground(canvas);
    drawItems(canvas);
}

void TPendraBox::Assign(const TPendraBox& source)
{
    Color = source.Color;
    FileName = source.FileName;
    PixelsPerInch = source.PixelsPerInch;
    TrueLeft = source.TrueLeft;
    TrueTop = source.TrueTop;
    Left = source.Left;
    Top = source.Top;
    PntFlg = source.PntFlg;
    zoomSize_ = source.zoomSize_;

    // The source is const, so this picks the const overload and leaves the source's revision
    // alone.
    const LabelDocument& from = source.Label();
    std::unique_ptr<LabelDocument> label = emptyLabel();
    label->Kind = from.Kind;
    label->LabelWidthMm = from.LabelWidthMm;
    label->LabelHeightMm = from.LabelHeightMm;
    label->InnerDiameterMm = from.InnerDiameterMm;
    label->LabelWidthPx = from.LabelWidthPx;
    label->LabelHeightPx = from.LabelHeightPx;
    label->InnerDiameterPx = from.InnerDiameterPx;
    label->BackFill = from.BackFill;
    label->BackColor1 = from.BackColor1;
    label->BackColor2 = from.BackColor2;
    label->Layers = from.Layers;
    for (int i = 0; i < from.ItemCount(); ++i) {
        // Cloned, since each document owns its items; the layer is kept in the item's header and
        // has to be handed over separately.
        std::unique_ptr<TLabelItem> item = from.Item(i).Clone();
        if (auto* shape = dynamic_cast<TShapeItem*>(item.get()))
            PrepareShapeImage(*shape);
        label->AppendItem(std::move(item), from.Header(i).Layer);
    }
    label_ = std::move(label);
    bitmap_ = requireImage(source.bitmap_.copy(), source.bitmap_.size());
    // The source's bitmap drawn over again: shown whole, as a rendered label.
    changed(false);
    RenderLabel();
}

}  // namespace pendra
