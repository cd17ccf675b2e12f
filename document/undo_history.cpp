#include "document/undo_history.h"

#include "document/label_document.h"
#include "document/layer_ops.h"
#include "document/shape_image.h"
#include "document/undo_properties.h"
#include "platform/error.h"
#include "raster/picture_transform.h"

#include <array>

namespace pendra {

namespace {

const std::array<const char*, kUndoKindCount> names = {
    "画像の新規挿入",  // 0
    "画像の位置変更",  // 1
    "画像のサイズ変更",  // 2
    "画像変更",  // 3
    "画像の形状変更",  // 4
    "画像の透過情報変更",  // 5
    "画像の回転または反転",  // 6
    "画像の削除",  // 7
    "テキストの新規挿入",  // 8
    "テキストの位置変更",  // 9
    "テキスト変更",  // 10
    "テキストの配置変更",  // 11
    "テキストの色変更",  // 12
    "テキストのｸﾞﾗﾃﾞｰｼｮﾝ終了色変更",  // 13
    "フォント名変更",  // 14
    "フォントサイズ変更",  // 15
    "フォントスタイル変更",  // 16
    "テキストの文字間距離変更",  // 17
    "テキストの線の太さの変更",  // 18
    "テキストの原点位置変更",  // 19
    "テキストの削除",  // 20
    "複数行テキストの新規挿入",  // 21
    "複数行テキストの位置変更",  // 22
    "複数行テキストのサイズ変更",  // 23
    "複数行テキストの文変更",  // 24
    "複数行テキストの配置変更",  // 25
    "複数行テキストの色変更",  // 26
    "複数行テキストのフォント名変更",  // 27
    "複数行テキストのフォントサイズ変更",  // 28
    "複数行テキストのフォントスタイル変更",  // 29
    "複数行テキストの文字間距離変更",  // 30
    "複数行テキストの行間距離変更",  // 31
    "複数行テキストの削除",  // 32
    "直線の新規挿入",  // 33
    "直線の位置変更",  // 34
    "直線の開始位置変更",  // 35
    "直線の終了位置変更",  // 36
    "直線の線の太さの変更",  // 37
    "直線の線色変更",  // 38
    "直線の線種変更",  // 39
    "直線の削除",  // 40
    "図形の新規挿入",  // 41
    "図形の位置変更",  // 42
    "図形のサイズ変更",  // 43
    "図形の色変更",  // 44
    "図形のｸﾞﾗﾃﾞｰｼｮﾝ終了色変更",  // 45
    "図形の形状変更",  // 46
    "図形の塗りつぶしタイプ変更",  // 47
    "図形の透過情報変更",  // 48
    "図形の線の太さの変更",  // 49
    "図形の線種変更",  // 50
    "図形の削除",  // 51
    "背景の塗りつぶしタイプの変更",  // 52
    "背景の開始色の変更",  // 53
    "背景の終了色の変更",  // 54
    "レイヤ移動",  // 55
    "表示順序の変更",  // 56
    "レイヤ追加",  // 57
    "レイヤ削除",  // 58
    "レイヤ名称変更",  // 59
};

bool isInsertion(UndoKind kind)
{
    return kind == ukImageInsert || kind == ukTextInsert || kind == ukTextListInsert || kind == ukLineInsert ||
           kind == ukShapeInsert;
}

// Rotations 0 (clockwise) and 2 (counter-clockwise) undo each other; 180° and the mirror
// undo themselves.
uint8_t inverseTransform(uint8_t code) { return code == 0 ? 2 : code == 2 ? 0 : code; }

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

}  // namespace

QString UndoName(UndoKind kind)
{
    if (kind >= kUndoKindCount)
        throw PendraError(QStringLiteral("元に戻す操作の種類 %1 は不明です").arg(kind));
    return QString::fromUtf8(names[kind]);
}

UndoHistory::UndoHistory(LabelDocument& document) : document_(document) {}

void UndoHistory::PushUndo(UndoKind kind, int32_t index, UndoSnapshot snapshot)
{
    if (kind >= kUndoKindCount)
        throw PendraError(QStringLiteral("元に戻す操作の種類 %1 は不明です").arg(kind));
    records_.push_back(UndoRecord{kind, index});
    snapshots_.push_back(std::move(snapshot));
    pushed_ = true;
}

void UndoHistory::PushPropertyUndo(UndoKind kind, int32_t index)
{
    const PropertyUndo* property = FindPropertyUndo(kind);
    if (!property)
        throw PendraError(QStringLiteral("元に戻す操作 %1 は値を記録しません").arg(UndoName(kind)));
    PushUndo(kind, index, property->capture(document_, index));
}

QString UndoHistory::Caption() const
{
    const QString name = records_.empty() ? QStringLiteral("なし") : UndoName(records_.back().Kind);
    return QStringLiteral("元に戻す\"%1\"").arg(name);
}

void UndoHistory::UndoChanged(bool changed)
{
    if (changed && !pushed_)
        savedCount_ = -1;
    pushed_ = false;
    TrimToDepth();
    notify();
}

void UndoHistory::notify()
{
    if (!Observer)
        return;
    Observer->ModifiedChanged(Modified());
    Observer->UndoCommandChanged(!records_.empty(), Caption());
}

void UndoHistory::MarkSaved()
{
    savedCount_ = Count();
    notify();
}

void UndoHistory::removeNewest()
{
    // Without redo, the state before the undone change is the only way back: a saved
    // state at or after it cannot come back.
    if (savedCount_ >= Count())
        savedCount_ = -1;
    // Erasing destroys the snapshot's copy, picture or text with it.
    records_.pop_back();
    snapshots_.pop_back();
}

void UndoHistory::dropOldest(int count)
{
    // The positions before the dropped entries are gone, the saved state among them.
    savedCount_ = savedCount_ < count ? -1 : savedCount_ - count;
    records_.erase(records_.begin(), records_.begin() + count);
    snapshots_.erase(snapshots_.begin(), snapshots_.begin() + count);
}

void UndoHistory::RemoveAll()
{
    records_.clear();
    snapshots_.clear();
    savedCount_ = 0;
    pushed_ = false;
    notify();
}

void UndoHistory::TrimToDepth()
{
    if (UndoDepth > 0 && Count() > UndoDepth)
        dropOldest(Count() - UndoDepth);
}

void UndoHistory::UndoLast()
{
    if (records_.empty())
        return;
    try {
        Undo(records_.back(), snapshots_.back());
    } catch (...) {
        // The entry goes all the same; what the failed inverse left matches no saved state.
        savedCount_ = -1;
        removeNewest();
        document_.SelectedIndex = -1;
        notify();
        throw;
    }
    removeNewest();
    document_.SelectedIndex = -1;
    notify();
}

void UndoHistory::Undo(const UndoRecord& record, const UndoSnapshot& snapshot)
{
    LabelDocument& d = document_;
    if (isInsertion(record.Kind)) {
        d.RemoveItem(record.Index);
        return;
    }
    switch (record.Kind) {
    case ukImageDelete:
    case ukTextDelete:
    case ukTextListDelete:
    case ukLineDelete: {
        const TLabelItem& copy = *std::get<std::unique_ptr<TLabelItem>>(snapshot);
        d.InsertItem(record.Index, copy.Clone(), copy.Tag);
        return;
    }
    case ukShapeDelete: {
        const auto& shapeRecord = std::get<ShapeRecord>(snapshot);
        d.InsertItem(record.Index, shapeFromRecord(shapeRecord), shapeRecord.Layer);
        return;
    }
    case ukImageTransform: {
        if (const auto* before = std::get_if<Picture>(&snapshot)) {
            d.ItemAs<TImageItem>(record.Index).Picture = *before;
            return;
        }
        auto& image = d.ItemAs<TImageItem>(record.Index);
        TransformPicture(image.Picture, inverseTransform(std::get<uint8_t>(snapshot)), image.FormatCode);
        return;
    }
    case ukStackOrder:
        d.MoveItem(std::get<int32_t>(snapshot), record.Index);
        return;
    case ukLayerAdd:
        RemoveLayerRow(d, std::get<int32_t>(snapshot));
        d.CurrentLayer = 0;
        return;
    case ukLayerDelete: {
        const auto& code = std::get<TLayerCode>(snapshot);
        RestoreLayerRow(d, code.Index, code.Name);
        return;
    }
    case ukLayerRename:
        d.Layers.at(static_cast<std::size_t>(record.Index)).Name = std::get<TLayerCode>(snapshot).Name;
        return;
    default:
        FindPropertyUndo(record.Kind)->restore(d, record.Index, snapshot);
    }
}

}  // namespace pendra
