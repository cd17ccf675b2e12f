/*
 * Builds small label documents in memory and stores them as files. A test starts with makeLabel,
 * appends items in drawing order with the add functions, and may hand the result to writeLabel.
 * Only millimetre sizes are set here, so a test that needs the label's pixel sizes calls
 * RecomputePixelSizes itself.
 */
#pragma once
// Label files written for the print layout's tests: a kind, a size, a background and a
// few items, into a temporary folder.
#include "document/label_document.h"
#include "document/label_file.h"
#include "platform/sjis.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pendra::test {

// Tests fill this by position, as in {lkCD, 120, 120, 37, bfSolid, clRed}, so the order of the
// fields matters.
struct LabelParams {
    LabelKind kind = lkRect;
    int32_t widthMm = 30;
    int32_t heightMm = 20;
    int32_t innerMm = 15;
    BackgroundFill fill = bfNone;
    Color color = clWhite;
};

inline std::unique_ptr<LabelDocument> makeLabel(const LabelParams& params)
{
    auto d = std::make_unique<LabelDocument>();
    d->Kind = params.kind;
    d->LabelWidthMm = params.widthMm;
    d->LabelHeightMm = params.heightMm;
    d->InnerDiameterMm = params.innerMm;
    d->BackFill = params.fill;
    // Both background colours get the one value, so a test has a single colour to look for.
    d->BackColor1 = params.color;
    d->BackColor2 = params.color;
    return d;
}

// `layer` is an index: a test that passes 1 first adds a second entry to Layers.
inline void addLine(LabelDocument& d, QPoint from, QPoint to, Color color = clBlack, int width = 1, int layer = 0)
{
    auto line = std::make_unique<TLineItem>();
    line->StartPoint = from;
    line->EndPoint = to;
    line->PenColor = color;
    line->PenWidth = width;
    d.AppendItem(std::move(line), layer);
}

inline void addShape(LabelDocument& d, QRect r, Color color)
{
    auto shape = std::make_unique<TShapeItem>();
    shape->Left = r.left();
    // Width and height are taken, not right() and bottom(), which QRect puts one short: {5, 6, 70,
    // 40} has right() 74 but Width 70.
    shape->Top = r.top();
    shape->Width = r.width();
    shape->Height = r.height();
    shape->DrawType = dtFlood;
    shape->S_Color = color;
    shape->E_Color = color;
    shape->PenWidth = 1;
    d.AppendItem(std::move(shape), 0);
}

inline void addText(LabelDocument& d, QPoint at, const QString& text)
{
    auto item = std::make_unique<TTextItem>();
    // Text and font name are held as Shift-JIS bytes, so both are converted from Unicode.
    item->Text = unicodeToSjis(text);
    item->FontName = unicodeToSjis(QStringLiteral("ＭＳ Ｐゴシック"));
    item->FontSize = 12;
    item->Left = at.x();
    item->Top = at.y();
    d.AppendItem(std::move(item), 0);
}

// Writes `d` as `name` into `dir` and returns the path.
inline QString writeLabel(const QTemporaryDir& dir, const QString& name, const LabelDocument& d)
{
    // The QFile closes when it goes out of scope on return, so the bytes are flushed before the
    // caller opens the path.
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteLabelFile(d));
    return path;
}

}  // namespace pendra::test
