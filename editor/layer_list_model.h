#pragma once
// The document's layers as a list: one row per layer, its name and its visibility as the
// row's check mark. Unchecking a row hides the layer (recording nothing); the rows follow
// every change of the document's layers.
#include <QAbstractListModel>

namespace pendra {

class EditorDocument;

class LayerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LayerListModel(EditorDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The document's layers changed: a new number of rows resets the list, else the rows
    // show their new names and marks.
    void layersChanged();

    EditorDocument& document_;
    int rows_ = 0;
};

}  // namespace pendra
