/*
 * Builds ready-made label items and turns a whole document into text, so a test can change a
 * document and check the outcome by comparing strings. The make functions return owned items that
 * a test hands over to a document. A test typically calls describe before a change and again after
 * undoing it, and expects equal text. The function consistent instead checks one document's
 * internal rules and names the first one broken.
 */
#pragma once
// What the editing tests share: small items, an observer that remembers what the window
// would show, and a field-by-field description of a document for comparisons.
#include "document/edit_ops.h"
#include "document/label_document.h"
#include "document/object_stream.h"
#include "document/shape_image.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "raster/picture_transform.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace pendra::test {

// Each callback overwrites the previous values, so only the latest state is kept and the number of
// calls is lost. A field still at its initial value can mean no call, or a call with that same
// value.
struct RecordingObserver : UndoObserver {
    bool undoEnabled = false;
    QString caption;
    bool redoEnabled = false;
    QString redoCaption;
    bool modified = false;
    void UndoCommandChanged(bool enabled, const QString& c) override
    {
        undoEnabled = enabled;
        caption = c;
    }
    void RedoCommandChanged(bool enabled, const QString& c) override
    {
        redoEnabled = enabled;
        redoCaption = c;
    }
    void ModifiedChanged(bool m) override { modified = m; }
};

inline Picture solidPicture(int width, int height, QRgb rgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(rgb);
    Picture picture;
    picture.setBitmap(Bitmap::fromImage(image, 24));
    return picture;
}

// A picture whose every pixel differs, so that a rotation or mirror shows.
inline Picture gradientPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red repeats every 32 columns and green every 64 rows, but blue depends on x + y, so colours
    // stay distinct up to 64 by 64 pixels. In a 3 by 2 picture the last pixel, x = 2 and y = 1, is
    // (80, 60, 60).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 40 % 256, y * 60 % 256, (x + y) * 20 % 256));
    Picture picture;
    picture.setBitmap(Bitmap::fromImage(image, 24));
    return picture;
}

inline std::unique_ptr<TImageItem> makeImage(int left, int top)
{
    auto item = std::make_unique<TImageItem>();
    item->Left = left;
    item->Top = top;
    item->Width = 30;
    item->Height = 20;
    item->Picture = gradientPicture(3, 2);
    return item;
}

inline std::unique_ptr<TShapeItem> makeShape(int left, int top, TPenStyle pen = psSolid)
{
    auto item = std::make_unique<TShapeItem>();
    item->Left = left;
    item->Top = top;
    item->Width = 8;
    item->Height = 6;
    item->S_Color = clRed;
    item->E_Color = clBlue;
    item->DrawType = dtHorz;
    item->PenStyle = pen;
    // The prepared picture depends on the size, so this runs after the fields are set.
    PrepareShapeImage(*item);
    return item;
}

inline std::unique_ptr<TShapeItem> makeShape(int left, int top, int width, int height)
{
    auto item = makeShape(left, top);
    item->Width = width;
    item->Height = height;
    // The shorter overload has already prepared a picture for 8 by 6, so it must be prepared again
    // for the new size.
    PrepareShapeImage(*item);
    return item;
}

inline std::unique_ptr<TTextItem> makeText(int left, int top, const std::string& text = "abc")
{
    auto item = std::make_unique<TTextItem>();
    item->Left = left;
    item->Top = top;
    item->Text = text;
    item->FontName = "Arial";
    item->FontSize = 12;
    return item;
}

inline std::unique_ptr<TLineItem> makeLine(QPoint start, QPoint end)
{
    auto item = std::make_unique<TLineItem>();
    item->PenWidth = 2;
    item->PenColor = clGreen;
    item->StartPoint = start;
    item->EndPoint = end;
    return item;
}

inline std::unique_ptr<TTextListItem> makeTextList(int left, int top)
{
    auto item = std::make_unique<TTextListItem>();
    item->Left = left;
    item->Top = top;
    item->Width = 50;
    item->Height = 40;
    // The empty middle entry puts a blank line between two filled ones.
    item->Lines = {"one", "", "three"};
    return item;
}

// Hex keeps binary data printable and free of line breaks, so the bytes 0A FF become "0aff" and a
// description keeps its line structure.
inline std::string hex(const QByteArray& bytes) { return bytes.toHex().toStdString(); }

// Every field of every item (published ones through the object stream, which writes
// them all, pictures included), the unpublished ones, the headers, the layers and the
// label fields. Tag is left out when `withTags` is false.
inline std::string describe(const LabelDocument& d, bool withTags = true)
{
    std::ostringstream out;
    out << "label " << int(d.Kind) << ' ' << d.LabelWidthMm << ' ' << d.LabelHeightMm << ' ' << d.InnerDiameterMm
        << ' ' << d.LabelWidthPx << ' ' << d.LabelHeightPx << ' ' << d.InnerDiameterPx << " back "
        << int(d.BackFill) << ' ' << d.BackColor1 << ' ' << d.BackColor2 << '\n';
    for (const Layer& layer : d.Layers)
        out << "layer " << hex(QByteArray::fromStdString(layer.Name)) << ' ' << layer.Visible << '\n';
    for (int i = 0; i < d.ItemCount(); ++i) {
        // Working on a clone lets the tag be cleared below without touching the const document.
        std::unique_ptr<TLabelItem> item = d.Item(i).Clone();
        if (!withTags)
            item->Tag = 0;
        ByteWriter stream;
        WriteObjectStream(stream, *item);
        out << "item " << i << " kind " << int(d.Header(i).Kind) << " layer " << d.Header(i).Layer << ' '
            << hex(stream.bytes());
        if (auto* image = dynamic_cast<const TImageItem*>(item.get()))
            out << " format " << int(image->FormatCode);
        if (auto* line = dynamic_cast<const TLineItem*>(item.get()))
            out << " points " << line->StartPoint.x() << ',' << line->StartPoint.y() << ' ' << line->EndPoint.x()
                << ',' << line->EndPoint.y();
        // An outline-only shape never draws its bitmap, and preparing it only resizes it.
        auto* shape = dynamic_cast<const TShapeItem*>(&d.Item(i));
        // The shape comes from the document itself, not the clone, so the picture it really holds
        // is described. An empty picture adds no bytes after the word "image".
        if (shape && shape->DrawType != dtLine)
            out << " image " << hex(shape->Image.isEmpty() ? QByteArray() : shape->Image.writeFile());
        if (auto* text = dynamic_cast<const TTextItem*>(item.get())) {
            // Listing the cached arc shows whether undo restored it along with the text's other
            // fields.
            const TArcCache& a = text->ArcCache;
            out << " arc " << a.OuterRadius << ' ' << a.InnerRadius << ' ' << a.StartX << ' ' << a.StartY << ' '
                << a.EndX << ' ' << a.EndY << ' ' << a.StartAngle << ' ' << a.EndAngle;
        }
        out << '\n';
    }
    return out.str();
}

// Headers and items stay paired and every header names a layer.
inline ::testing::AssertionResult consistent(const LabelDocument& d)
{
    for (int i = 0; i < d.ItemCount(); ++i) {
        if (d.Header(i).Kind != d.Item(i).Kind())
            return ::testing::AssertionFailure() << "item " << i << " header kind " << int(d.Header(i).Kind);
        if (d.Header(i).Layer < 0 || d.Header(i).Layer >= static_cast<int>(d.Layers.size()))
            return ::testing::AssertionFailure() << "item " << i << " on layer " << d.Header(i).Layer;
    }
    // With items present, the layer range check above already fails on an empty list, so this
    // catches a document that has neither items nor layers.
    if (d.Layers.empty())
        return ::testing::AssertionFailure() << "no layers";
    // -1 means nothing is selected, and is the only value accepted when there are no items.
    if (d.SelectedIndex < -1 || d.SelectedIndex >= d.ItemCount())
        return ::testing::AssertionFailure() << "selection " << d.SelectedIndex;
    // The newest snapshot has index Count() - 1, hence the guard for an empty list. A throw here
    // leaves the function as an exception, not as an assertion failure.
    if (d.Undo.Count() > 0)
        (void)d.Undo.Snapshot(d.Undo.Count() - 1);  // throws when the snapshots fell behind
    return ::testing::AssertionSuccess();
}

}  // namespace pendra::test
