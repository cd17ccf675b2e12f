/*
 * Edits the layer list and keeps the items' layer indexes in step with it. Undoable edits push
 * their entry before changing the document and call UndoChanged afterwards; choosing a layer or
 * switching visibility records nothing. DeleteLayerRow and RestoreLayerRow are the bare row
 * changes, which shift item indexes and leave undo to their callers.
 */
#include "document/layer_ops.h"

#include "document/edit_ops.h"
#include "platform/sjis.h"

#include <algorithm>

namespace pendra {

namespace {

const std::string kLayerWord = "\xDA\xB2\xD4";  // ﾚｲﾔ

int layerCount(const LabelDocument& d) { return static_cast<int>(d.Layers.size()); }

// The label file keeps one layer name a line and ends its text at a NUL byte, so a name
// holding CR, LF or NUL would come back as several layers or cut off the names after it.
std::string oneLineName(std::string name)
{
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return name;
}

}  // namespace

std::string NewLayerName(const LabelDocument& document)
{
    // The number is the present layer count, base layer included: with the base layer alone the
    // suggestion ends in 1.
    return kLayerWord + std::to_string(document.Layers.size());
}

bool AddLayer(LabelDocument& document, const std::string& name)
{
    if (name.empty())
        return false;
    // The size before push_back is the index the new layer will get.
    document.Undo.PushUndo(ukLayerAdd, 0, static_cast<int32_t>(document.Layers.size()));
    document.Layers.push_back(Layer{oneLineName(name), true});
    document.Undo.UndoChanged(true);
    document.CurrentLayer = layerCount(document) - 1;
    return true;
}

QString LayerDeleteRefusal(const LabelDocument& document)
{
    if (document.CurrentLayer != 0)
        return {};
    return QStringLiteral("【%1】は削除できません").arg(sjisToUnicode(document.Layers.front().Name));
}

QString LayerDeleteQuestion()
{
    return QStringLiteral("削除するレイヤにある画像・テキスト・図形・直線も削除されます。\r\n本当によろしいですか？");
}

bool DeleteCurrentLayer(LabelDocument& document)
{
    const int layer = document.CurrentLayer;
    if (layer <= 0 || layer >= layerCount(document))
        return false;
    // Runs backwards so that a removal does not shift the items still to be visited. Each item
    // gets its own entry, pushed while it is still in the document.
    for (int i = document.ItemCount() - 1; i >= 0; --i) {
        if (document.Header(i).Layer == layer) {
            PushDeleteEntry(document, i);
            document.RemoveItem(i);
        }
    }
    const std::string name = document.Layers[static_cast<std::size_t>(layer)].Name;
    document.Undo.PushUndo(ukLayerDelete, layer, TLayerCode{layer, name});
    DeleteLayerRow(document, layer);
    // The old index may now lie past the end, and removed items have shifted the positions
    // SelectedIndex refers to, so both are reset.
    document.CurrentLayer = 0;
    document.SelectedIndex = -1;
    document.Undo.UndoChanged(true);
    return true;
}

bool RenameCurrentLayer(LabelDocument& document, const std::string& name)
{
    const int layer = document.CurrentLayer;
    if (name.empty() || layer < 0 || layer >= layerCount(document))
        return false;
    Layer& row = document.Layers[static_cast<std::size_t>(layer)];
    document.Undo.PushUndo(ukLayerRename, layer, TLayerCode{layer, row.Name});
    row.Name = oneLineName(name);
    row.Visible = true;
    document.Undo.UndoChanged(true);
    return true;
}

void SetAllLayersVisible(LabelDocument& document, bool visible)
{
    for (Layer& row : document.Layers)
        row.Visible = visible;
}

void ChooseLayer(LabelDocument& document, int row)
{
    if (row < 0 || row >= layerCount(document))
        return;
    document.SelectedIndex = -1;
    document.CurrentLayer = row;
}

bool MoveSelectedToLayer(LabelDocument& document, int layer)
{
    if (!HasSelection(document))
        return false;
    const int index = document.SelectedIndex;
    document.Undo.PushPropertyUndo(ukLayerMove, index);
    // Out-of-range targets go to the nearest layer: with three layers, 5 becomes 2 and -1 becomes
    // 0.
    document.Header(index).Layer = std::clamp(layer, 0, layerCount(document) - 1);
    document.Undo.UndoChanged(true);
    return true;
}

bool MoveSelectedInStack(LabelDocument& document, StackMove move)
{
    if (!HasSelection(document) || document.ItemCount() < 2)
        return false;
    const int from = document.SelectedIndex;
    const int last = document.ItemCount() - 1;
    // Items are kept in drawing order, so the front is the last index. One step forward from there
    // gives last + 1, one step back from 0 gives -1, and the range check below rejects both.
    int to = from;
    switch (move) {
    case StackMove::ToFront: to = last; break;
    case StackMove::OneForward: to = from + 1; break;
    case StackMove::OneBackward: to = from - 1; break;
    case StackMove::ToBack: to = 0; break;
    }
    // Only bringing to the front records an item that is already there.
    if (to < 0 || to > last || (to == from && move != StackMove::ToFront))
        return false;
    document.Undo.PushUndo(ukStackOrder, from, static_cast<int32_t>(to));
    document.MoveItem(from, to);
    document.SelectedIndex = to;
    document.Undo.UndoChanged(true);
    return true;
}

void DeleteLayerRow(LabelDocument& document, int index)
{
    if (index <= 0 || index >= layerCount(document))
        return;
    // Deleting row 1 of four moves items on layers 2 and 3 to 1 and 2. Items on the deleted layer
    // keep their number and would land on its successor, so DeleteCurrentLayer removes them first.
    for (int i = 0; i < document.ItemCount(); ++i)
        if (document.Header(i).Layer > index)
            --document.Header(i).Layer;
    document.Layers.erase(document.Layers.begin() + index);
}

void RestoreLayerRow(LabelDocument& document, int index, const std::string& name)
{
    index = std::clamp(index, 0, layerCount(document));
    // The reverse shift of DeleteLayerRow: restoring row 1 moves items on layers 1 and 2 to 2 and
    // 3, so the returning layer starts without items. It becomes visible and current.
    for (int i = 0; i < document.ItemCount(); ++i)
        if (document.Header(i).Layer >= index)
            ++document.Header(i).Layer;
    document.Layers.insert(document.Layers.begin() + index, Layer{name, true});
    document.CurrentLayer = index;
}

}  // namespace pendra
