// Layers in the editor window: the layer list (choosing the current layer, showing and
// hiding), the Layer commands, moving the selected item to a layer and in the stacking
// order, and the layer overview.
#include "controls/user_dialogs.h"
#include "document/edit_ops.h"
#include "document/layer_ops.h"
#include "editor/layer_dialog.h"
#include "editor/layer_overview.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"
#include "editor/text_dialog.h"
#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "platform/wait_cursor.h"
#include "render/label_canvas.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

namespace pendra {

void TMainForm::CreateLayerCommands()
{
    LayerList->setObjectName(QStringLiteral("LayerList"));
    // A click chooses a row even when it is the current one already.
    connect(LayerList, &QListWidget::currentRowChanged, this, &TMainForm::LayerListClick);
    connect(LayerList, &QListWidget::itemClicked, this, &TMainForm::LayerListClick);
    connect(LayerList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { LayerListClickCheck(LayerList->row(item)); });
    LayerList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LayerList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { LayerListMenu->popup(LayerList->viewport()->mapToGlobal(p)); });

}

void TMainForm::LayerListClick()
{
    const int row = LayerList->currentRow();
    if (row < 0)
        return;
    if (View.MarksShown)
        ToggleSelectionMarks();
    ChooseLayer(Document, row);
    SyncControls();
}

void TMainForm::LayerListClickCheck(int row)
{
    if (row < 0 || row >= static_cast<int>(Document.Layers.size()))
        return;
    Document.Layers[static_cast<std::size_t>(row)].Visible = LayerList->item(row)->checkState() == Qt::Checked;
    RefreshCanvas();
}

void TMainForm::A1Click()
{
    SetAllLayersVisible(Document, true);
    ShowLayers();
    RefreshCanvas();
}

void TMainForm::C1Click()
{
    SetAllLayersVisible(Document, false);
    ShowLayers();
    RefreshCanvas();
}

void TMainForm::mLayerAddClick()
{
    TTextDlg dlg(Dialogs, this);
    dlg.Edit1->setText(sjisToUnicode(NewLayerName(Document)));
    if (Dialogs.exec(dlg) == QDialog::Accepted && AddLayer(Document, unicodeToSjis(dlg.Edit1->text())))
        ShowLayers();
}

void TMainForm::mLayerDeleteClick()
{
    if (const QString refusal = LayerDeleteRefusal(Document); !refusal.isEmpty()) {
        Dialogs.notice(this, refusal);
        return;
    }
    if (!Dialogs.confirm(this, LayerDeleteQuestion()))
        return;
    {
        const WaitCursor cursor;
        DeleteCurrentLayer(Document);
    }
    ShowLayers();
    SyncControls();
    RefreshCanvas();
}

void TMainForm::mLayerNameChangeClick()
{
    TTextDlg dlg(Dialogs, this);
    dlg.Edit1->setText(sjisToUnicode(Document.Layers.at(static_cast<std::size_t>(Document.CurrentLayer)).Name));
    if (Dialogs.exec(dlg) != QDialog::Accepted || !RenameCurrentLayer(Document, unicodeToSjis(dlg.Edit1->text())))
        return;
    ShowLayers();
    // A hidden layer became visible: its items show at once.
    RefreshCanvas();
}

void TMainForm::mLayerAllViewClick()
{
    if (Document.ItemCount() == 0) {
        Dialogs.notice(this, QStringLiteral("表示する図形がありません。"));
        return;
    }
    TLayerForm form(this);
    try {
        form.ShowLayers(Document, View.WorkspaceColor, View.PixelsPerInch);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    Dialogs.exec(form);
}

void TMainForm::pLayerMoveClick()
{
    const bool selectTool = View.CurrentTool == tkSelect;
    if (!HasSelection(Document, selectTool))
        return;
    TLayerDlg dlg(Dialogs, this);
    dlg.Setup(Document.CurrentLayer, static_cast<int>(Document.Layers.size()));
    if (Dialogs.exec(dlg) == QDialog::Accepted && MoveSelectedToLayer(Document, selectTool, dlg.Layer()))
        RefreshCanvas();
}

void TMainForm::MoveInStack(StackMove move)
{
    if (MoveSelectedInStack(Document, View.CurrentTool == tkSelect, move))
        RefreshCanvas();
}

void TMainForm::pOderFirstClick() { MoveInStack(StackMove::ToFront); }
void TMainForm::pOderBufferClick() { MoveInStack(StackMove::OneForward); }
void TMainForm::pOderAfterClick() { MoveInStack(StackMove::OneBackward); }
void TMainForm::pOderLastClick() { MoveInStack(StackMove::ToBack); }

}  // namespace pendra
