#include "document/undo_kinds.h"

#include "document/label_document.h"
#include "document/layer_ops.h"
#include "document/shape_image.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "raster/picture_transform.h"

#include <array>
#include <type_traits>

namespace pendra {

namespace {

// Values as snapshots: enumerations, flags and sets as a byte.
UndoSnapshot toSnapshot(int32_t v) { return v; }
UndoSnapshot toSnapshot(bool v) { return static_cast<uint8_t>(v); }
UndoSnapshot toSnapshot(const std::string& v) { return v; }
UndoSnapshot toSnapshot(QPoint v) { return v; }
UndoSnapshot toSnapshot(const Picture& v) { return v; }
template <class E>
    requires std::is_enum_v<E>
UndoSnapshot toSnapshot(E v)
{
    return static_cast<uint8_t>(v);
}
template <class E>
UndoSnapshot toSnapshot(SmallSet<E> v)
{
    return v.bits();
}

void fromSnapshot(int32_t& field, const UndoSnapshot& s) { field = std::get<int32_t>(s); }
void fromSnapshot(bool& field, const UndoSnapshot& s) { field = std::get<uint8_t>(s) != 0; }
void fromSnapshot(std::string& field, const UndoSnapshot& s) { field = std::get<std::string>(s); }
void fromSnapshot(QPoint& field, const UndoSnapshot& s) { field = std::get<QPoint>(s); }
void fromSnapshot(Picture& field, const UndoSnapshot& s) { field = std::get<Picture>(s); }
template <class E>
    requires std::is_enum_v<E>
void fromSnapshot(E& field, const UndoSnapshot& s)
{
    field = static_cast<E>(std::get<uint8_t>(s));
}
template <class E>
void fromSnapshot(SmallSet<E>& field, const UndoSnapshot& s)
{
    field = SmallSet<E>::fromBits(std::get<uint8_t>(s));
}

// A shape's prepared picture follows every written property but its position.
template <class T>
void rebuild(T& item)
{
    if constexpr (std::is_same_v<T, TShapeItem>)
        PrepareShapeImage(item);
}

template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Class = C;
};

// ---- The exchanges. Each has `undo` and `redo`, which change the document and return what
// they replaced; those of a property value also have `capture`, the present value.

// A property value: undo and redo alike swap the value in the document with the snapshot's.
// `Access` reads the value as a snapshot (get) and writes one back (set).
template <class Access>
struct Property {
    static UndoSnapshot capture(const LabelDocument& d, int32_t i) { return Access::get(d, i); }
    static UndoSnapshot swap(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        UndoSnapshot present = Access::get(d, i);
        Access::set(d, i, s);
        return present;
    }
    static constexpr auto undo = swap;
    static constexpr auto redo = swap;
};

// One member of an item of the member's class.
template <auto Member>
struct FieldAccess {
    using T = typename MemberOf<decltype(Member)>::Class;
    static UndoSnapshot get(const LabelDocument& d, int32_t i) { return toSnapshot(d.ItemAs<T>(i).*Member); }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s)
    {
        T& item = d.ItemAs<T>(i);
        fromSnapshot(item.*Member, s);
        rebuild(item);
    }
};
template <auto Member>
using Field = Property<FieldAccess<Member>>;

// A text's short string: at most 255 bytes are kept.
template <auto Member>
struct ShortTextAccess {
    static UndoSnapshot get(const LabelDocument& d, int32_t i) { return d.ItemAs<TTextItem>(i).*Member; }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s)
    {
        d.ItemAs<TTextItem>(i).*Member = toShortString(std::get<std::string>(s));
    }
};
template <auto Member>
using ShortText = Property<ShortTextAccess<Member>>;

// A member of a multi-line text's font. Its size is held as the pixel height: the size in
// points is derived from it and does not give every height back.
template <auto Member>
struct FontFieldAccess {
    static UndoSnapshot get(const LabelDocument& d, int32_t i) { return toSnapshot(d.ItemAs<TTextListItem>(i).Font.*Member); }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s)
    {
        fromSnapshot(d.ItemAs<TTextListItem>(i).Font.*Member, s);
    }
};
template <auto Member>
using FontField = Property<FontFieldAccess<Member>>;

// A field of the document itself: the background entries name no item.
template <auto Member>
struct DocumentFieldAccess {
    static UndoSnapshot get(const LabelDocument& d, int32_t) { return toSnapshot(d.*Member); }
    static void set(LabelDocument& d, int32_t, const UndoSnapshot& s) { fromSnapshot(d.*Member, s); }
};
template <auto Member>
using DocumentField = Property<DocumentFieldAccess<Member>>;

// Two members of an item that make a point: its corner or a text's origin.
template <auto X, auto Y>
struct PointAccess {
    using T = typename MemberOf<decltype(X)>::Class;
    static UndoSnapshot get(const LabelDocument& d, int32_t i)
    {
        const T& item = d.ItemAs<T>(i);
        return QPoint(item.*X, item.*Y);
    }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s)
    {
        T& item = d.ItemAs<T>(i);
        item.*X = std::get<QPoint>(s).x();
        item.*Y = std::get<QPoint>(s).y();
    }
};
template <class T>
using Position = Property<PointAccess<&T::Left, &T::Top>>;
using Origin = Property<PointAccess<&TTextItem::ZeroX, &TTextItem::ZeroY>>;

template <class T>
struct BoundsAccess {
    static UndoSnapshot get(const LabelDocument& d, int32_t i)
    {
        const T& item = d.ItemAs<T>(i);
        return UndoRect{item.Left, item.Top, item.Width, item.Height};
    }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s)
    {
        T& item = d.ItemAs<T>(i);
        const auto& r = std::get<UndoRect>(s);
        item.Left = r.Left;
        item.Top = r.Top;
        item.Width = r.Width;
        item.Height = r.Height;
        rebuild(item);
    }
};
template <class T>
using Bounds = Property<BoundsAccess<T>>;

struct EndPointsAccess {
    static UndoSnapshot get(const LabelDocument& d, int32_t i)
    {
        const auto& item = d.ItemAs<TLineItem>(i);
        return UndoPoints{item.StartPoint, item.EndPoint};
    }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s)
    {
        auto& item = d.ItemAs<TLineItem>(i);
        item.StartPoint = std::get<UndoPoints>(s).Start;
        item.EndPoint = std::get<UndoPoints>(s).End;
    }
};
using EndPoints = Property<EndPointsAccess>;

// A multi-line text's lines as one text, every line followed by CR LF; split again at CR,
// LF or CR LF.
struct LinesAccess {
    static UndoSnapshot get(const LabelDocument& d, int32_t i)
    {
        std::string text;
        for (const std::string& line : d.ItemAs<TTextListItem>(i).Lines)
            text += line + "\r\n";
        return text;
    }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s)
    {
        const auto& text = std::get<std::string>(s);
        std::vector<std::string> lines;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(pos, end - pos));
            pos = end;
            if (pos < text.size() && text[pos] == '\r')
                ++pos;
            if (pos < text.size() && text[pos] == '\n')
                ++pos;
        }
        d.ItemAs<TTextListItem>(i).Lines = std::move(lines);
    }
};
using Lines = Property<LinesAccess>;

// The layer in the item's header.
struct ItemLayerAccess {
    static UndoSnapshot get(const LabelDocument& d, int32_t i) { return d.Header(i).Layer; }
    static void set(LabelDocument& d, int32_t i, const UndoSnapshot& s) { d.Header(i).Layer = std::get<int32_t>(s); }
};
using ItemLayer = Property<ItemLayerAccess>;

std::unique_ptr<TShapeItem> shapeFromRecord(const ShapeRecord& r)
{
    auto shape = std::make_unique<TShapeItem>();
    shape->Angle = r.Angle;
    shape->Left = r.Left;
    shape->Top = r.Top;
    shape->Width = r.Width;
    shape->Height = r.Height;
    shape->S_Color = r.S_Color;
    shape->E_Color = r.E_Color;
    shape->PenWidth = r.PenWidth;
    shape->PenStyle = static_cast<TPenStyle>(r.PenStyle);
    shape->DrawType = static_cast<TDrawType>(r.DrawType);
    shape->DrawStyle = static_cast<TDrawStyle>(r.DrawStyle);
    shape->Scan = r.Scan != 0;
    shape->Tag = r.Layer;
    PrepareShapeImage(*shape);
    return shape;
}

// Undone by removing the item, which its redo entry keeps as it was; redone by putting
// that item back.
struct Insertion {
    static UndoSnapshot undo(LabelDocument& d, int32_t i, UndoSnapshot)
    {
        const int32_t layer = d.Header(i).Layer;
        return RemovedItem{d.TakeItem(i), layer};
    }
    static UndoSnapshot redo(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        auto& removed = std::get<RemovedItem>(s);
        d.InsertItem(i, std::move(removed.Item), removed.Layer);
        return i;
    }
};

// Undone by a new item made from the copy (its Tag naming its layer) or from the shape
// record; redone by deleting the item again.
struct Deletion {
    static UndoSnapshot undo(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        if (const auto* record = std::get_if<ShapeRecord>(&s)) {
            d.InsertItem(i, shapeFromRecord(*record), record->Layer);
        } else {
            const TLabelItem& copy = *std::get<std::unique_ptr<TLabelItem>>(s);
            d.InsertItem(i, copy.Clone(), copy.Tag);
        }
        return i;
    }
    static UndoSnapshot redo(LabelDocument& d, int32_t i, UndoSnapshot)
    {
        UndoSnapshot deleted = DeletionSnapshot(d, i);
        d.RemoveItem(i);
        return deleted;
    }
};

// A bitmap's turn is undone by the inverse turn, any other picture by the picture as it
// was; the redo entry keeps the turned picture, so that redo gives back its very pixels.
struct Turn {
    static UndoSnapshot undo(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        auto& image = d.ItemAs<TImageItem>(i);
        if (std::holds_alternative<Picture>(s))
            return Field<&TImageItem::Picture>::swap(d, i, std::move(s));
        Picture turned = image.Picture;
        const auto transform = static_cast<BitmapTransform>(std::get<uint8_t>(s));
        TransformPicture(image.Picture, InverseTransform(transform), image.FormatCode);
        return turned;
    }
    static constexpr auto redo = Field<&TImageItem::Picture>::swap;
};

// The record holds the item's previous position, the snapshot its new one.
struct StackOrder {
    static UndoSnapshot undo(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        d.MoveItem(std::get<int32_t>(s), i);
        return s;
    }
    static UndoSnapshot redo(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        d.MoveItem(i, std::get<int32_t>(s));
        return s;
    }
};

// A layer row taken out (it holds no item by then: the entries of its items come after
// the addition or before the deletion) and put back visible, as the current layer.
TLayerCode removeRow(LabelDocument& d, int32_t index)
{
    TLayerCode code{index, d.Layers.at(static_cast<std::size_t>(index)).Name};
    DeleteLayerRow(d, index);
    d.CurrentLayer = 0;
    return code;
}

UndoSnapshot restoreRow(LabelDocument& d, const UndoSnapshot& s)
{
    const auto& code = std::get<TLayerCode>(s);
    RestoreLayerRow(d, code.Index, code.Name);
    return code.Index;
}

struct LayerAddition {
    static UndoSnapshot undo(LabelDocument& d, int32_t, UndoSnapshot s) { return removeRow(d, std::get<int32_t>(s)); }
    static UndoSnapshot redo(LabelDocument& d, int32_t, UndoSnapshot s) { return restoreRow(d, s); }
};

struct LayerDeletion {
    static UndoSnapshot undo(LabelDocument& d, int32_t, UndoSnapshot s) { return restoreRow(d, s); }
    static UndoSnapshot redo(LabelDocument& d, int32_t i, UndoSnapshot) { return removeRow(d, i); }
};

// Undone by the previous name; redone by the new one, which makes the layer visible as
// renaming does.
struct LayerRename {
    static UndoSnapshot undo(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        Layer& row = d.Layers.at(static_cast<std::size_t>(i));
        TLayerCode present{i, row.Name};
        row.Name = std::get<TLayerCode>(s).Name;
        return present;
    }
    static UndoSnapshot redo(LabelDocument& d, int32_t i, UndoSnapshot s)
    {
        UndoSnapshot present = undo(d, i, std::move(s));
        d.Layers[static_cast<std::size_t>(i)].Visible = true;
        return present;
    }
};

// ---- The table.

using Capture = UndoSnapshot (*)(const LabelDocument&, int32_t);
using Exchange = UndoSnapshot (*)(LabelDocument&, int32_t, UndoSnapshot);

struct KindRow {
    UndoKind kind;
    const char* name;
    SnapshotForm form;
    Capture capture;  // null unless the snapshot is a property's value
    Exchange undo;
    Exchange redo;
};

template <class How>
constexpr KindRow row(UndoKind kind, const char* name, SnapshotForm form)
{
    Capture capture = nullptr;
    if constexpr (requires { How::capture; })
        capture = How::capture;
    return {kind, name, form, capture, How::undo, How::redo};
}

#define PENDRA_UNDO_ROW(constant, number, name, form, how) row<how>(constant, name, SnapshotForm::form),
constexpr KindRow kinds[] = {PENDRA_UNDO_KINDS(PENDRA_UNDO_ROW)};
#undef PENDRA_UNDO_ROW

constexpr bool rowsInOrder()
{
    for (int k = 0; k < kUndoKindCount; ++k)
        if (kinds[k].kind != k)
            return false;
    return true;
}
static_assert(std::size(kinds) == kUndoKindCount && rowsInOrder(), "one row per kind, in the order of their numbers");

const KindRow& rowOf(UndoKind kind)
{
    if (kind >= kUndoKindCount)
        throw PendraError(QStringLiteral("元に戻す操作の種類 %1 は不明です").arg(kind));
    return kinds[kind];
}

}  // namespace

QString UndoName(UndoKind kind) { return QString::fromUtf8(rowOf(kind).name); }

bool FitsUndoKind(UndoKind kind, const UndoSnapshot& s)
{
    switch (rowOf(kind).form) {
    case SnapshotForm::Int32: return std::holds_alternative<int32_t>(s);
    case SnapshotForm::Point: return std::holds_alternative<QPoint>(s);
    case SnapshotForm::Rectangle: return std::holds_alternative<UndoRect>(s);
    case SnapshotForm::TwoPoints: return std::holds_alternative<UndoPoints>(s);
    case SnapshotForm::Byte: return std::holds_alternative<uint8_t>(s);
    case SnapshotForm::Text: return std::holds_alternative<std::string>(s);
    case SnapshotForm::Picture: return std::holds_alternative<Picture>(s);
    case SnapshotForm::ItemCopy: {
        const auto* copy = std::get_if<std::unique_ptr<TLabelItem>>(&s);
        return copy && *copy;
    }
    case SnapshotForm::Shape: return std::holds_alternative<ShapeRecord>(s);
    case SnapshotForm::LayerCode: return std::holds_alternative<TLayerCode>(s);
    case SnapshotForm::Turn: return std::holds_alternative<uint8_t>(s) || std::holds_alternative<Picture>(s);
    }
    return false;
}

bool RecordsPropertyValue(UndoKind kind) { return rowOf(kind).capture != nullptr; }

UndoSnapshot CapturePropertyValue(const LabelDocument& document, UndoKind kind, int32_t index)
{
    const KindRow& r = rowOf(kind);
    if (!r.capture)
        throw PendraError(QStringLiteral("元に戻す操作 %1 は値を記録しません").arg(UndoName(kind)));
    return r.capture(document, index);
}

UndoSnapshot TakeBackChange(LabelDocument& document, const UndoRecord& record, UndoSnapshot snapshot)
{
    return rowOf(record.Kind).undo(document, record.Index, std::move(snapshot));
}

UndoSnapshot MakeChangeAgain(LabelDocument& document, const UndoRecord& record, UndoSnapshot snapshot)
{
    return rowOf(record.Kind).redo(document, record.Index, std::move(snapshot));
}

UndoSnapshot DeletionSnapshot(const LabelDocument& document, int index)
{
    const TLabelItem& item = document.Item(index);
    const int32_t layer = document.Header(index).Layer;
    if (const auto* s = dynamic_cast<const TShapeItem*>(&item))
        return ShapeRecord{s->Angle,
                           s->Left,
                           s->Top,
                           s->Width,
                           s->Height,
                           s->S_Color,
                           s->E_Color,
                           s->PenWidth,
                           static_cast<uint8_t>(s->PenStyle),
                           static_cast<uint8_t>(s->DrawType),
                           static_cast<uint8_t>(s->DrawStyle),
                           static_cast<uint8_t>(s->Scan),
                           layer};
    std::unique_ptr<TLabelItem> copy = item.Clone();
    copy->Tag = layer;
    return copy;
}

}  // namespace pendra
