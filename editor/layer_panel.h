#pragma once
// The layer panel at the bottom of the tool palette ("ﾚｲﾔ"): the layer list over the
// document's layers (the system's LayerList: check marks show and hide layers, the chosen
// row is the current layer), its context menu and the buttons of the Layer commands.
#include <QGroupBox>

class QListView;
class QMenu;

namespace pendra {

class ActionTable;
class EditorDocument;
class LayerListModel;

class LayerPanel : public QGroupBox {
    Q_OBJECT
public:
    LayerPanel(EditorDocument& document, const ActionTable& actions, QMenu* contextMenu, QWidget* parent = nullptr);

    LayerListModel& model() const { return *model_; }
    QListView* view() const { return view_; }
    // The row shown as chosen; choosing one is as a click on it.
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    // A row chosen by the user, also the one that is chosen already (LayerListClick).
    void layerChosen(int row);

private:
    // The chosen row follows the document's current layer, without a choice of the user.
    void showCurrentLayer();

    EditorDocument& document_;
    LayerListModel* model_;
    QListView* view_;
    bool showing_ = false;
};

}  // namespace pendra
