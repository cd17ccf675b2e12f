/*
 * Reads names and marks straight from the document and keeps only a row count of its own. That
 * count is what the views were last told, so after construction it changes only inside a reset.
 */
#include "editor/layer_list_model.h"

#include "document/editor_document.h"
#include "platform/sjis.h"

namespace pendra {

LayerListModel::LayerListModel(EditorDocument& document, QObject* parent)
    : QAbstractListModel(parent), document_(document), rows_(static_cast<int>(document.label().Layers.size()))
{
    connect(&document_, &EditorDocument::layersChanged, this, &LayerListModel::layersChanged);
}

void LayerListModel::layersChanged()
{
    const int rows = static_cast<int>(document_.label().Layers.size());
    // Going from 3 layers to 4 resets the list, which drops the view's current row; a rename keeps
    // 3 and refreshes rows 0 to 2.
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows_ > 0) {
        emit dataChanged(index(0), index(rows_ - 1));
    }
}

int LayerListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant LayerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const Layer& layer = document_.label().Layers.at(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole: return sjisToUnicode(layer.Name);
    case Qt::CheckStateRole: return layer.Visible ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool LayerListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rows_)
        return false;
    // No dataChanged is emitted here: the repaint depends on the document's layersChanged signal.
    // A partly checked value counts as unchecked.
    document_.setLayerVisible(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags LayerListModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

}  // namespace pendra
