#pragma once
// The editor-side document: the label document with the file it belongs to, its saved-state
// mark (the undo history's), the selection and the current layer. Every change runs a
// document operation through it (each operation records its own undo entry), and it
// signals what changed; the window and its parts observe it. Nothing here knows a widget.
#include "document/label_document.h"
#include "document/label_file.h"
#include "document/label_ops.h"

#include <QObject>
#include <QString>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace pendra {

class EditorDocument : public QObject, private UndoObserver {
    Q_OBJECT
public:
    explicit EditorDocument(QObject* parent = nullptr);
    ~EditorDocument() override;

    const LabelDocument& label() const { return *label_; }
    // The renderers draw from the label and measure its texts on the way (their bounds and
    // arcs), which changes nothing a file or an undo entry holds.
    LabelDocument& labelToDraw() { return *label_; }

    // Runs a document operation (a function of document/ taking the label first, as
    // ChangeDrawStyle or DeleteSelected) and signals what it changed, also when it fails.
    template <class R, class... Params, class... Args>
    R change(R (*operation)(LabelDocument&, Params...), Args&&... args)
    {
        const Observed before = observe();
        try {
            if constexpr (std::is_void_v<R>) {
                operation(*label_, std::forward<Args>(args)...);
                signalChanges(before);
            } else {
                R result = operation(*label_, std::forward<Args>(args)...);
                signalChanges(before);
                return result;
            }
        } catch (...) {
            signalChanges(before);
            throw;
        }
    }

    // The file Save writes, empty while the label is untitled; the path it was read from or
    // written to (an imported first-generation file's own); whether Save converts an import.
    const QString& fileName() const { return fileName_; }
    const QString& path() const { return path_; }
    bool isImported() const { return imported_; }
    // The label now belongs to the file at `path`, or to none when it is empty; an
    // `imported` first-generation file is saved beside it in the current format.
    void setPath(const QString& path, bool imported = false);
    // Differs from what was last read or written.
    bool isModified() const { return label_->Modified(); }
    // Save is needed while the label is modified or not yet in its file (untitled, or an
    // import not yet converted).
    bool needsSave() const { return isModified() || fileName_.isEmpty() || imported_; }

    // A label file of either generation read in place of the label (document/label_file.h);
    // the path stays for the window to take. Fails with a PendraError.
    OpenResult open(const QString& path, int ppi);
    // A recovery copy of a label read in place of the label, modified, belonging to the
    // file it was copied from (`fileName`, empty for none). Fails with a PendraError as
    // open() does for a damaged file: what was read stays, modified and untitled.
    void restore(const QString& copy, const QString& fileName, int ppi);
    // Writes the label to `path`, which it then belongs to. Fails with a PendraError, the
    // document unchanged.
    void save(const QString& path);
    // An untitled new label (document/label_ops.h).
    void newLabel(const LabelSetup& setup, int ppi);
    // A label made elsewhere (read on another thread, as open reads one) in place of the
    // label, with its undo history and saved-state mark: the observers hear of it as of a
    // file read. The undo depth stays; the path stays for the window to take.
    void replaceLabel(std::unique_ptr<LabelDocument> label);

    int selectedIndex() const { return label_->SelectedIndex; }
    // The selected item, or null.
    const TLabelItem* selectedItem() const;
    // Selects the item at `index`, or nothing for -1.
    void select(int index);
    int currentLayer() const { return label_->CurrentLayer; }
    // A layer chosen: it becomes current, and nothing stays selected.
    void chooseLayer(int layer);
    // Visibility records nothing and does not mark the label modified.
    void setLayerVisible(int layer, bool visible);
    void setAllLayersVisible(bool visible);

    // Undo and Redo: their commands' state, the newest entry taken back or the last one
    // taken back made again (failing with a PendraError when a picture cannot be turned:
    // the entry is gone all the same), the depth of both together.
    bool canUndo() const { return label_->Undo.Count() > 0; }
    QString undoCaption() const { return label_->Undo.Caption(); }
    void undo();
    bool canRedo() const { return label_->Undo.CanRedo(); }
    QString redoCaption() const { return label_->Undo.RedoCaption(); }
    void redo();
    int undoDepth() const { return label_->Undo.UndoDepth; }
    // The entries beyond a lower depth go at once.
    void setUndoDepth(int depth);

signals:
    // What the label shows changed: its items, background, size or layers' visibility.
    void changed();
    // The layers' names, number or visibility.
    void layersChanged();
    void currentLayerChanged(int layer);
    void selectionChanged(int index);
    void modifiedChanged(bool modified);
    // The Undo and Redo commands' state and caption (元に戻す"name", やり直し"name").
    void undoCommandChanged(bool enabled, const QString& caption);
    void redoCommandChanged(bool enabled, const QString& caption);
    // The path and the file name; Save's need follows them and the modified mark.
    void pathChanged(const QString& path);

private:
    // What a change is told apart by.
    struct Observed {
        int notices = 0;
        int selected = -1;
        int currentLayer = 0;
        std::vector<Layer> layers;
        LabelKind kind = lkCD;
        int32_t widthPx = 0, heightPx = 0, innerPx = 0;
    };
    Observed observe() const;
    void signalChanges(const Observed& before);

    void UndoCommandChanged(bool enabled, const QString& caption) override;
    void RedoCommandChanged(bool enabled, const QString& caption) override;
    void ModifiedChanged(bool modified) override;

    std::unique_ptr<LabelDocument> label_;
    QString fileName_;
    QString path_;
    bool imported_ = false;
    bool modified_ = false;
    int notices_ = 0;  // what the undo history told since the start
};

}  // namespace pendra
