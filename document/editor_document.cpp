/*
 * Wraps a label document and turns changes made to it into Qt signals. An operation runs between
 * two observations of the label, and the differences decide which signals go out. The undo history
 * reports through the observer callbacks, whose count reveals item edits that the compared fields
 * do not show. The file path is kept apart from the label and set once the label operation has
 * finished.
 */
#include "document/editor_document.h"

#include "document/layer_ops.h"

namespace pendra {

namespace {

// change() takes a function with the label as first parameter, so these give member calls and
// field writes that form.
void undoLast(LabelDocument& d) { d.Undo.UndoLast(); }
void redoLast(LabelDocument& d) { d.Undo.RedoLast(); }
void selectItem(LabelDocument& d, int index) { d.SelectedIndex = index; }
void trimUndo(LabelDocument& d, int depth)
{
    // The depth is set first because TrimToDepth takes no argument and works from it.
    d.Undo.UndoDepth = depth;
    d.Undo.TrimToDepth();
}
void setVisible(LabelDocument& d, int layer, bool visible)
{
    d.Layers.at(static_cast<std::size_t>(layer)).Visible = visible;
}

}  // namespace

EditorDocument::EditorDocument(QObject* parent) : QObject(parent), label_(std::make_unique<LabelDocument>())
{
    label_->Undo.Observer = this;
}

// Detached before the members are destroyed, so the history cannot call back into an object that
// is going away.
EditorDocument::~EditorDocument() { label_->Undo.Observer = nullptr; }

EditorDocument::Observed EditorDocument::observe() const
{
    // The values follow the declaration order of Observed. The layers are copied, so later edits
    // do not alter an earlier observation.
    return {notices_, label_->SelectedIndex, label_->CurrentLayer, label_->Layers, label_->Kind,
            label_->LabelWidthPx, label_->LabelHeightPx, label_->InnerDiameterPx};
}

void EditorDocument::signalChanges(const Observed& before)
{
    const Observed after = observe();
    const bool layers = after.layers != before.layers;
    const bool shape = after.kind != before.kind || after.widthPx != before.widthPx ||
                       after.heightPx != before.heightPx || after.innerPx != before.innerPx;
    if (layers)
        emit layersChanged();
    if (after.currentLayer != before.currentLayer)
        emit currentLayerChanged(after.currentLayer);
    if (after.selected != before.selected)
        emit selectionChanged(after.selected);
    // A new selection or current layer alone does not raise changed().
    if (layers || shape || after.notices != before.notices)
        emit changed();
}

void EditorDocument::UndoCommandChanged(bool enabled, const QString& caption)
{
    // Only the undo side is counted; signalChanges compares the count for inequality.
    ++notices_;
    emit undoCommandChanged(enabled, caption);
}

void EditorDocument::RedoCommandChanged(bool enabled, const QString& caption)
{
    emit redoCommandChanged(enabled, caption);
}

void EditorDocument::ModifiedChanged(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void EditorDocument::setPath(const QString& path, bool imported)
{
    path_ = path;
    imported_ = imported && !path.isEmpty();
    // Exactly four characters are replaced, a dot and a three-letter extension: "disc.abc" gives
    // "disc.vrx". path_ keeps the imported name.
    fileName_ = imported_ ? path.chopped(4) + QStringLiteral(".vrx") : path;
    emit pathChanged(path_);
}

OpenResult EditorDocument::open(const QString& path, int ppi) { return change(OpenLabelFile, path, ppi); }

void EditorDocument::restore(const QString& copy, const QString& fileName, int ppi)
{
    try {
        change(RestoreLabelFile, copy, ppi);
    } catch (...) {
        // The label may already be partly replaced, so it must not stay tied to the former file,
        // which Save would overwrite.
        setPath(QString());
        throw;
    }
    setPath(fileName);
}

// Writing changes only the saved-state mark, which the undo history reports.
void EditorDocument::save(const QString& path)
{
    SaveLabelFile(*label_, path);
    // Reached only when writing succeeded; an exception leaves the old path in place.
    setPath(path);
}

void EditorDocument::newLabel(const LabelSetup& setup, int ppi)
{
    change(NewLabel, setup, ppi);
    setPath(QString());
}

void EditorDocument::replaceLabel(std::unique_ptr<LabelDocument> label)
{
    const Observed before = observe();
    // The depth is carried over while the old label still exists, and trimming happens before this
    // object observes the new history.
    label->Undo.UndoDepth = label_->Undo.UndoDepth;
    label->Undo.TrimToDepth();
    label_->Undo.Observer = nullptr;
    label_ = std::move(label);
    label_->Undo.Observer = this;
    // Whatever the new history reported earlier was not heard here, so its state is announced by
    // hand. This call also raises the notice count, so changed() goes out even if both labels
    // compare equal.
    UndoCommandChanged(canUndo(), undoCaption());
    RedoCommandChanged(canRedo(), redoCaption());
    ModifiedChanged(isModified());
    signalChanges(before);
}

const TLabelItem* EditorDocument::selectedItem() const
{
    const int i = label_->SelectedIndex;
    return i >= 0 && i < label_->ItemCount() ? &label_->Item(i) : nullptr;
}

void EditorDocument::select(int index) { change(selectItem, index); }

void EditorDocument::chooseLayer(int layer) { change(ChooseLayer, layer); }

void EditorDocument::setLayerVisible(int layer, bool visible)
{
    // A layer out of range is ignored here; setVisible's at() would throw.
    if (layer >= 0 && layer < static_cast<int>(label_->Layers.size()))
        change(setVisible, layer, visible);
}

void EditorDocument::setAllLayersVisible(bool visible) { change(SetAllLayersVisible, visible); }

void EditorDocument::undo() { change(undoLast); }

void EditorDocument::redo() { change(redoLast); }

void EditorDocument::setUndoDepth(int depth) { change(trimUndo, depth); }

}  // namespace pendra
