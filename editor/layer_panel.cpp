/*
 * Links the layer list and the document in both directions. A row chosen in the view leaves as
 * layerChosen, and the document's own layer is not set here. A change of the current layer comes
 * back through showCurrentLayer, which moves the row without reporting a choice.
 */
#include "editor/layer_panel.h"

#include "controls/action_table.h"
#include "document/editor_document.h"
#include "editor/layer_list_model.h"

#include <QGridLayout>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace pendra {

LayerPanel::LayerPanel(EditorDocument& document, const ActionTable& actions, QMenu* contextMenu, QWidget* parent)
    : QGroupBox(QStringLiteral("ﾚｲﾔ"), parent), document_(document)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    model_ = new LayerListModel(document, this);
    view_ = new QListView(this);
    view_->setObjectName(QStringLiteral("LayerList"));
    view_->setModel(model_);
    column->addWidget(view_, 1);
    // The selection model comes with setModel, so this has to follow it. Clicking a row that is
    // not current emits layerChosen twice, here and from clicked.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        if (!showing_ && index.isValid())
            emit layerChosen(index.row());
    });
    // A click chooses a row even when it is the current one already.
    connect(view_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit layerChosen(index.row()); });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this, contextMenu](const QPoint& p) { contextMenu->popup(view_->viewport()->mapToGlobal(p)); });
    // A reset clears the current row. Connected after setModel, this runs once the view has
    // handled the reset itself.
    connect(model_, &QAbstractItemModel::modelReset, this, &LayerPanel::showCurrentLayer);
    connect(&document_, &EditorDocument::currentLayerChanged, this, &LayerPanel::showCurrentLayer);

    auto* buttons = new QGridLayout;
    int i = 0;
    for (const char* name : {"mLayerAdd", "mLayerDelete", "mLayerNameChange", "mLayerAllView"}) {
        QToolButton* b = actions.button(this, name);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b, i / 2, i % 2);
        ++i;
    }
    column->addLayout(buttons);
    showCurrentLayer();
}

int LayerPanel::currentRow() const { return view_->currentIndex().row(); }

// Leaves showing_ false, so a move to another row is reported as a choice.
void LayerPanel::setCurrentRow(int row) { view_->setCurrentIndex(model_->index(row)); }

void LayerPanel::showCurrentLayer()
{
    // currentRowChanged is emitted before setCurrentIndex returns, so the flag covers it.
    showing_ = true;
    view_->setCurrentIndex(model_->index(document_.currentLayer()));
    showing_ = false;
}

}  // namespace pendra
