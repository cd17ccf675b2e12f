/*
 * Lets callers copy, compare and create label items without knowing their concrete class. Clone
 * asks CreateItem for a new item of its own kind and fills it through the virtual Assign, which in
 * each class ends in assignSame. SameItem and CreateItem both switch over the kind, so a new item
 * class needs a case in each. TFont keeps only a pixel height and converts it to and from points.
 */
#include "document/items.h"

#include "platform/error.h"

#include <cmath>

namespace pendra {

namespace {

// Copies the whole state when `source` is of class T; fails as any other class would.
template <class T>
void assignSame(T& target, const TLabelItem& source)
{
    auto* same = dynamic_cast<const T*>(&source);
    if (!same)
        throw PendraError(QStringLiteral("%1 を %2 に代入できません。")
                              .arg(QString::fromLatin1(source.ClassName()), QString::fromLatin1(target.ClassName())));
    if (same != &target)
        target = *same;
}

// Windows MulDiv: a × b / c rounded half away from zero.
int32_t mulDiv(int32_t a, int32_t b, int32_t c)
{
    // With a ppi of 0, Size therefore returns 1, the negated -1.
    if (c == 0)
        return -1;
    return static_cast<int32_t>(std::llround(static_cast<double>(static_cast<int64_t>(a) * b) / c));
}

}  // namespace

std::unique_ptr<TLabelItem> TLabelItem::Clone() const
{
    auto copy = CreateItem(Kind());
    copy->Assign(*this);
    return copy;
}

bool SameItem(const TLabelItem& a, const TLabelItem& b)
{
    // Equal kinds make the static casts below valid; each cast selects that class's own
    // field-by-field comparison.
    if (a.Kind() != b.Kind())
        return false;
    switch (a.Kind()) {
    case ikImage: return static_cast<const TImageItem&>(a) == static_cast<const TImageItem&>(b);
    case ikLine: return static_cast<const TLineItem&>(a) == static_cast<const TLineItem&>(b);
    case ikShape: return static_cast<const TShapeItem&>(a) == static_cast<const TShapeItem&>(b);
    case ikText: return static_cast<const TTextItem&>(a) == static_cast<const TTextItem&>(b);
    case ikTextList: return static_cast<const TTextListItem&>(a) == static_cast<const TTextListItem&>(b);
    }
    return false;
}

std::unique_ptr<TLabelItem> CreateItem(ItemKind kind)
{
    switch (kind) {
    case ikImage: return std::make_unique<TImageItem>();
    case ikLine: return std::make_unique<TLineItem>();
    case ikShape: return std::make_unique<TShapeItem>();
    case ikText: return std::make_unique<TTextItem>();
    case ikTextList: return std::make_unique<TTextListItem>();
    }
    throw PendraError(QStringLiteral("アイテムの種類 %1 は不明です。").arg(static_cast<int>(kind)));
}

void TImageItem::Assign(const TLabelItem& source) { assignSame(*this, source); }
void TLineItem::Assign(const TLabelItem& source) { assignSame(*this, source); }
void TTextItem::Assign(const TLabelItem& source) { assignSame(*this, source); }
void TTextListItem::Assign(const TLabelItem& source) { assignSame(*this, source); }

void TShapeItem::Assign(const TLabelItem& source)
{
    if (&source == this)
        return;
    // The prepared picture is the target's own: it is rebuilt, never shared.
    Bitmap own = std::move(Image);
    assignSame(*this, source);
    // The kept picture may not match the copied Width, Height and colours until PrepareShapeImage
    // runs.
    Image = std::move(own);
}

TFont::TFont() : Name("\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E") {}

// Height -12 at 96 ppi gives -12 × 72 / 96 = -9, so 9 points.
int32_t TFont::Size(int ppi) const { return -mulDiv(Height, 72, ppi); }

// 10 points at 96 ppi is 13.33 pixels, stored as -13; Size turns that into 9.75 and rounds back to
// 10.
void TFont::SetSize(int32_t points, int ppi) { Height = -mulDiv(points, ppi, 72); }

}  // namespace pendra
