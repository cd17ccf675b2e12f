#pragma once
// The five item classes of a label. Published properties (written to object streams by
// name, see object_stream.h) are public members under their stored names; the unpublished
// fields (FormatCode, StartPoint and EndPoint, ArcCache) follow them.
#include "document/enums.h"
#include "platform/bitmap.h"
#include "platform/char_sets.h"
#include "platform/color.h"
#include "platform/picture.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pendra {

class TLabelItem {
public:
    virtual ~TLabelItem() = default;
    virtual ItemKind Kind() const = 0;
    virtual const char* ClassName() const = 0;
    // Copies all state from an item of the same class; any other class fails with a
    // PendraError, as assigning between unrelated persistent classes does.
    virtual void Assign(const TLabelItem& source) = 0;
    // A new item of the same class with this item's state (through Assign).
    std::unique_ptr<TLabelItem> Clone() const;

    int32_t Tag = 0;

protected:
    TLabelItem() = default;
    TLabelItem(const TLabelItem&) = default;
    TLabelItem& operator=(const TLabelItem&) = default;
    // Only for the items' own comparisons; compare items with SameItem.
    bool operator==(const TLabelItem&) const = default;
    friend class TImageItem;
    friend class TLineItem;
    friend class TShapeItem;
    friend class TTextItem;
    friend class TTextListItem;
};

// True when both items are of one class and equal in every field.
bool SameItem(const TLabelItem& a, const TLabelItem& b);

// A new item of the class that `kind` names.
std::unique_ptr<TLabelItem> CreateItem(ItemKind kind);

class TImageItem : public TLabelItem {
public:
    ItemKind Kind() const override { return ikImage; }
    const char* ClassName() const override { return "TImageItem"; }
    bool operator==(const TImageItem&) const = default;
    void Assign(const TLabelItem& source) override;

    int32_t Angle = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    TDrawStyle DrawStyle = dsRect;
    bool Scan = false;
    TScanPos ScanPos = spLeftTop;
    pendra::Picture Picture;

    // The format of the file the picture was loaded from (a bitmap for anything but an
    // icon, a JPEG or a metafile). Not stored anywhere.
    PictureFormat FormatCode = PictureFormat::Bitmap;
};

class TLineItem : public TLabelItem {
public:
    ItemKind Kind() const override { return ikLine; }
    const char* ClassName() const override { return "TLineItem"; }
    bool operator==(const TLineItem&) const = default;
    void Assign(const TLabelItem& source) override;

    int32_t PenWidth = 0;
    Color PenColor = clBlack;
    TPenStyle PenStyle = psSolid;

    // In the order drawn, not normalised.
    QPoint StartPoint;
    QPoint EndPoint;
};

class TShapeItem : public TLabelItem {
public:
    ItemKind Kind() const override { return ikShape; }
    const char* ClassName() const override { return "TShapeItem"; }
    bool operator==(const TShapeItem&) const = default;
    // Copies everything but Image; the caller rebuilds it with PrepareShapeImage.
    void Assign(const TLabelItem& source) override;

    int32_t Angle = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    Color S_Color = clBlack;
    Color E_Color = clBlack;
    int32_t PenWidth = 0;
    TPenStyle PenStyle = psSolid;
    TDrawType DrawType = dtLine;
    TDrawStyle DrawStyle = dsRect;
    bool Scan = false;
    // The prepared fill, 24 bits per pixel, Width × Height after PrepareShapeImage.
    Bitmap Image;  // a new bitmap has 24 bits per pixel
};

// What the arc text renderer measured on its last draw; read by the hit test.
struct TArcCache {
    int32_t OuterRadius = 0;
    int32_t InnerRadius = 0;
    int32_t StartX = 0;
    int32_t StartY = 0;
    int32_t EndX = 0;
    int32_t EndY = 0;
    int32_t StartAngle = 0;
    int32_t EndAngle = 0;
    bool operator==(const TArcCache&) const = default;
};

class TTextItem : public TLabelItem {
public:
    ItemKind Kind() const override { return ikText; }
    const char* ClassName() const override { return "TTextItem"; }
    bool operator==(const TTextItem&) const = default;
    void Assign(const TLabelItem& source) override;

    int32_t Angle = 0;
    std::string Text;  // CP932, at most 255 bytes
    TTextTypes TextType = ttHorizone;
    Color S_Color = clBlack;
    Color E_Color = clBlack;
    std::string FontName;  // CP932, at most 255 bytes
    int32_t FontSize = 0;  // points
    int32_t PenWidth = 0;
    TTextStyles TextStyle;
    int32_t TextPich = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;   // measured by the renderer
    int32_t Height = 0;  // measured by the renderer
    int32_t ZeroX = 0;
    int32_t ZeroY = 0;

    TArcCache ArcCache;
};

// The font of a multi-line text. Height is in pixels (negative: character height); the
// size in points follows from it at a given pixels per inch.
struct TFont {
    TFont();

    CharSet Charset = CharSet::ShiftJis;
    pendra::Color Color = clWindowText;
    int32_t Height = -12;  // 9 points at 96 pixels per inch
    std::string Name;      // CP932; "ＭＳ Ｐゴシック" for a new font
    TFontPitch Pitch = fpDefault;
    TFontStyles Style;

    int32_t Size(int ppi = 96) const;
    void SetSize(int32_t points, int ppi = 96);
    bool operator==(const TFont&) const = default;
};

class TTextListItem : public TLabelItem {
public:
    ItemKind Kind() const override { return ikTextList; }
    const char* ClassName() const override { return "TTextListItem"; }
    bool operator==(const TTextListItem&) const = default;
    void Assign(const TLabelItem& source) override;

    std::vector<std::string> Lines;  // CP932
    TFont Font;
    int32_t CharPich = 0;
    int32_t LinePich = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Vertical = false;
};

}  // namespace pendra
