#pragma once
// The 60 kinds of undo entry, each declared once in the table below: its constant and
// number (the numbers are the kinds' own, fixed), its name, the form of its snapshot and
// how it is undone and redone (one of the exchanges of undo_kinds.cpp: a property's value
// swapped with the snapshot's, an insertion, a deletion, a turn, the stacking order or a
// layer row).
#include "document/undo_snapshot.h"

#include <QString>

namespace pendra {

class LabelDocument;

// clang-format off
#define PENDRA_UNDO_KINDS(X) \
    X(ukImageInsert,        0, "画像の新規挿入",                    Int32,     Insertion) \
    X(ukImageMove,          1, "画像の位置変更",                    Point,     Position<TImageItem>) \
    X(ukImageResize,        2, "画像のサイズ変更",                  Rectangle, Bounds<TImageItem>) \
    X(ukImagePicture,       3, "画像変更",                          Picture,   Field<&TImageItem::Picture>) \
    X(ukImageDrawStyle,     4, "画像の形状変更",                    Byte,      Field<&TImageItem::DrawStyle>) \
    X(ukImageScan,          5, "画像の透過情報変更",                Byte,      Field<&TImageItem::Scan>) \
    X(ukImageTransform,     6, "画像の回転または反転",              Turn,      Turn) \
    X(ukImageDelete,        7, "画像の削除",                        ItemCopy,  Deletion) \
    X(ukTextInsert,         8, "テキストの新規挿入",                Int32,     Insertion) \
    X(ukTextMove,           9, "テキストの位置変更",                Point,     Position<TTextItem>) \
    X(ukTextText,          10, "テキスト変更",                      Text,      ShortText<&TTextItem::Text>) \
    X(ukTextType,          11, "テキストの配置変更",                Byte,      Field<&TTextItem::TextType>) \
    X(ukTextColor,         12, "テキストの色変更",                  Int32,     Field<&TTextItem::S_Color>) \
    X(ukTextEndColor,      13, "テキストのｸﾞﾗﾃﾞｰｼｮﾝ終了色変更",     Int32,     Field<&TTextItem::E_Color>) \
    X(ukTextFontName,      14, "フォント名変更",                    Text,      ShortText<&TTextItem::FontName>) \
    X(ukTextFontSize,      15, "フォントサイズ変更",                Int32,     Field<&TTextItem::FontSize>) \
    X(ukTextStyle,         16, "フォントスタイル変更",              Byte,      Field<&TTextItem::TextStyle>) \
    X(ukTextPitch,         17, "テキストの文字間距離変更",          Int32,     Field<&TTextItem::TextPich>) \
    X(ukTextPenWidth,      18, "テキストの線の太さの変更",          Int32,     Field<&TTextItem::PenWidth>) \
    X(ukTextZero,          19, "テキストの原点位置変更",            Point,     Origin) \
    X(ukTextDelete,        20, "テキストの削除",                    ItemCopy,  Deletion) \
    X(ukTextListInsert,    21, "複数行テキストの新規挿入",          Int32,     Insertion) \
    X(ukTextListMove,      22, "複数行テキストの位置変更",          Point,     Position<TTextListItem>) \
    X(ukTextListResize,    23, "複数行テキストのサイズ変更",        Rectangle, Bounds<TTextListItem>) \
    X(ukTextListLines,     24, "複数行テキストの文変更",            Text,      Lines) \
    X(ukTextListVertical,  25, "複数行テキストの配置変更",          Byte,      Field<&TTextListItem::Vertical>) \
    X(ukTextListColor,     26, "複数行テキストの色変更",            Int32,     FontField<&TFont::Color>) \
    X(ukTextListFontName,  27, "複数行テキストのフォント名変更",    Text,      FontField<&TFont::Name>) \
    X(ukTextListFontSize,  28, "複数行テキストのフォントサイズ変更", Int32,    FontField<&TFont::Height>) \
    X(ukTextListFontStyle, 29, "複数行テキストのフォントスタイル変更", Byte,   FontField<&TFont::Style>) \
    X(ukTextListCharPitch, 30, "複数行テキストの文字間距離変更",    Int32,     Field<&TTextListItem::CharPich>) \
    X(ukTextListLinePitch, 31, "複数行テキストの行間距離変更",      Int32,     Field<&TTextListItem::LinePich>) \
    X(ukTextListDelete,    32, "複数行テキストの削除",              ItemCopy,  Deletion) \
    X(ukLineInsert,        33, "直線の新規挿入",                    Int32,     Insertion) \
    X(ukLineMove,          34, "直線の位置変更",                    TwoPoints, EndPoints) \
    X(ukLineStart,         35, "直線の開始位置変更",                Point,     Field<&TLineItem::StartPoint>) \
    X(ukLineEnd,           36, "直線の終了位置変更",                Point,     Field<&TLineItem::EndPoint>) \
    X(ukLinePenWidth,      37, "直線の線の太さの変更",              Int32,     Field<&TLineItem::PenWidth>) \
    X(ukLinePenColor,      38, "直線の線色変更",                    Int32,     Field<&TLineItem::PenColor>) \
    X(ukLinePenStyle,      39, "直線の線種変更",                    Byte,      Field<&TLineItem::PenStyle>) \
    X(ukLineDelete,        40, "直線の削除",                        ItemCopy,  Deletion) \
    X(ukShapeInsert,       41, "図形の新規挿入",                    Int32,     Insertion) \
    X(ukShapeMove,         42, "図形の位置変更",                    Point,     Position<TShapeItem>) \
    X(ukShapeResize,       43, "図形のサイズ変更",                  Rectangle, Bounds<TShapeItem>) \
    X(ukShapeColor,        44, "図形の色変更",                      Int32,     Field<&TShapeItem::S_Color>) \
    X(ukShapeEndColor,     45, "図形のｸﾞﾗﾃﾞｰｼｮﾝ終了色変更",         Int32,     Field<&TShapeItem::E_Color>) \
    X(ukShapeDrawStyle,    46, "図形の形状変更",                    Byte,      Field<&TShapeItem::DrawStyle>) \
    X(ukShapeDrawType,     47, "図形の塗りつぶしタイプ変更",        Byte,      Field<&TShapeItem::DrawType>) \
    X(ukShapeScan,         48, "図形の透過情報変更",                Byte,      Field<&TShapeItem::Scan>) \
    X(ukShapePenWidth,     49, "図形の線の太さの変更",              Int32,     Field<&TShapeItem::PenWidth>) \
    X(ukShapePenStyle,     50, "図形の線種変更",                    Byte,      Field<&TShapeItem::PenStyle>) \
    X(ukShapeDelete,       51, "図形の削除",                        Shape,     Deletion) \
    X(ukBackFill,          52, "背景の塗りつぶしタイプの変更",      Byte,      DocumentField<&LabelDocument::BackFill>) \
    X(ukBackColor1,        53, "背景の開始色の変更",                Int32,     DocumentField<&LabelDocument::BackColor1>) \
    X(ukBackColor2,        54, "背景の終了色の変更",                Int32,     DocumentField<&LabelDocument::BackColor2>) \
    X(ukLayerMove,         55, "レイヤ移動",                        Int32,     ItemLayer) \
    X(ukStackOrder,        56, "表示順序の変更",                    Int32,     StackOrder) \
    X(ukLayerAdd,          57, "レイヤ追加",                        Int32,     LayerAddition) \
    X(ukLayerDelete,       58, "レイヤ削除",                        LayerCode, LayerDeletion) \
    X(ukLayerRename,       59, "レイヤ名称変更",                    LayerCode, LayerRename)
// clang-format on

#define PENDRA_UNDO_CONSTANT(constant, number, name, form, how) constant = number,
enum : UndoKind { PENDRA_UNDO_KINDS(PENDRA_UNDO_CONSTANT) };
#undef PENDRA_UNDO_CONSTANT

constexpr int kUndoKindCount = 60;

// The entry's name ("画像の新規挿入"). A number that names no kind fails with a PendraError,
// here and in the functions below.
QString UndoName(UndoKind kind);
// Whether `snapshot` has the form of the snapshots of `kind`.
bool FitsUndoKind(UndoKind kind, const UndoSnapshot& snapshot);
// Whether the snapshot of `kind` is the value of a property, which CapturePropertyValue takes.
bool RecordsPropertyValue(UndoKind kind);
// The present value of the property that a change of `kind` replaces, on the item at
// `index` (or of the document's background). Fails for the kinds whose snapshot is no such
// value (insertions, deletions, the turn, the stacking order and the layer rows).
UndoSnapshot CapturePropertyValue(const LabelDocument& document, UndoKind kind, int32_t index);

// Takes back the change of the entry `record`, whose snapshot is `snapshot`, and returns
// what that replaced: the snapshot of the redo entry that makes the change again.
UndoSnapshot TakeBackChange(LabelDocument& document, const UndoRecord& record, UndoSnapshot snapshot);
// Makes the change of the redo entry `record` again and returns what that replaced: the
// snapshot of the undo entry it becomes again, in the form of its kind.
UndoSnapshot MakeChangeAgain(LabelDocument& document, const UndoRecord& record, UndoSnapshot snapshot);

// What a delete entry holds of the item at `index`: a copy whose Tag is its layer, or for
// a shape the shape record with the layer.
UndoSnapshot DeletionSnapshot(const LabelDocument& document, int index);

}  // namespace pendra
