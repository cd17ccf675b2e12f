#pragma once
// The print layout as a document: the sheet and its placements (a `Layout`), the name of
// each placement's row, the selected placement, the label sheet product the placements
// were laid out on, the file name and the saved-state mark, with an undo history in which
// every change of the layout is one step. The print layout window, its sheet and its
// placement list are views: they read the document and follow its signals. No widgets.
#include "printing/layout_file.h"
#include "printing/product_layout.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QItemSelectionModel;

namespace pendra {

// The kinds of change of a layout, each with its name in the Undo and Redo captions.
enum class LayoutChange : uint8_t { Add, Delete, Duplicate, Load, Clear, DeleteAll, Move, PaperSize, PaperWay, Product };
QString LayoutChangeName(LayoutChange change);

class LayoutDocument : public QObject {
    Q_OBJECT
public:
    // Placements hold their items at `pixelsPerInch`, the window's.
    explicit LayoutDocument(int pixelsPerInch, QObject* parent = nullptr);
    ~LayoutDocument() override;

    int pixelsPerInch() const { return ppi_; }

    // The layout: the sheet and the placements in drawing and printing order.
    const Layout& layout() const { return layout_; }
    int count() const { return static_cast<int>(layout_.Placements.size()); }
    const TPendraBox& placement(int index) const { return *layout_.Placements.at(index); }
    TPaperKind paperKind() const { return layout_.PaperKind; }
    TPaperWay paperWay() const { return layout_.PaperWay; }
    SheetSize sheet() const { return layout_.Sheet; }
    // The layout as the layout file holds it.
    QByteArray bytes() const;
    // The product the placements were laid out on last, for the outlines of the print.
    const std::optional<LabelProduct>& product() const { return product_; }

    // The placement list: one row per placement, named "ﾗﾍﾞﾙﾃﾞｰﾀ" and the number it was
    // given when it was made; its current row is the selection, both ways.
    QAbstractItemModel* rows() const;
    QItemSelectionModel* rowSelection() const;
    QString rowName(int index) const;

    // The selected placement, −1 and null for none.
    int selectedIndex() const { return selected_; }
    const TPendraBox* selected() const;
    void select(int index);

    // The layout's file name, empty for a new layout.
    const QString& fileName() const { return fileName_; }
    // Modified means "differs from the file": a change and its undo leave it unmodified.
    bool isModified() const;
    // The layout was written to `fileName`.
    void markSaved(const QString& fileName);

    // Replaces the whole layout, forgets the history and the product and selects nothing:
    // a new layout (no file name), a layout read from its file, or a recovered one, which
    // is `modified` under its own file's name.
    void reset(Layout layout = {}, const QString& fileName = {}, bool modified = false);

    // An empty placement at the document's resolution and the window's zoom.
    std::unique_ptr<TPendraBox> newPlacement() const;
    // The window's zoom, carried by every placement.
    void setZoom(int percent);

    // The changes of the layout, each one step of the history. A change of a placement
    // the layout does not hold does nothing.
    // Appends a placement with a new row and selects it.
    void add(std::unique_ptr<TPendraBox> box);
    // A copy of a placement 5 pixels right and down, appended and selected.
    void duplicate(int index);
    // Removes a placement and selects nothing.
    void remove(int index);
    // A label file read into a placement; a file refused or unreadable fails with a
    // PendraError and changes nothing.
    void loadLabel(int index, const QString& path);
    // The placement's label cleared: no items, not printed.
    void clearLabel(int index);
    // Removes every placement, if there is one, and selects nothing.
    void removeAll();
    // A placement at whole millimetres (typed), or at sheet pixels (dragged) with its
    // millimetres truncated. Nothing is recorded when it stays where it is.
    void moveTo(int index, int32_t leftMm, int32_t topMm);
    void moveToPixels(int index, int32_t left, int32_t top);
    // The paper kind, orientation and sheet size; nothing is recorded when they stay.
    void setPaper(TPaperKind kind, TPaperWay way, SheetSize sheet);
    // Every placement replaced by `boxes`, on the product's paper, nothing selected.
    void layOutOnProduct(std::vector<std::unique_ptr<TPendraBox>> boxes, const ProductPaperKind& paper,
                         const LabelProduct& product);

    // The undo history. Undo and Redo select nothing.
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // 元に戻す"name" and やり直し"name", with "なし" when there is nothing to take back or to
    // bring back.
    QString undoCaption() const;
    QString redoCaption() const;
    void undo();
    void redo();
    // The most undo and redo steps kept together; 0 keeps all. Empties the history.
    void setUndoLimit(int steps);
    int undoLimit() const { return history_.undoLimit(); }

signals:
    // The layout changed: a change, its undo or redo, or a reset.
    void changed();
    // The paper kind, orientation or sheet size changed.
    void paperChanged();
    void productChanged();
    void selectionChanged();
    void modifiedChanged(bool modified);
    // What Undo and Redo would do changed.
    void historyChanged();
    void fileNameChanged();

private:
    class Rows;
    class Command;
    class Insertion;
    class ContentSwap;
    class Move;
    class PaperChange;
    class LayoutSwap;
    struct Entry;
    struct Paper;

    bool holds(int index) const { return index >= 0 && index < count(); }
    // The placement primitives the history's steps are made of; each keeps the rows of
    // the list in step and gives what it puts in the window's zoom.
    void insertEntry(int index, Entry entry);
    Entry takeEntry(int index);
    void swapEntries(std::vector<Entry>& entries);
    Paper paper() const;
    void setPaperState(const Paper& paper);
    // Runs a change, an undo or a redo, then signals what changed.
    void apply(const std::function<void()>& change);
    void push(std::unique_ptr<QUndoCommand> command);

    const int ppi_;
    Layout layout_;
    std::vector<int> rowNumbers_;  // beside layout_.Placements
    std::optional<LabelProduct> product_;
    int productRevision_ = 0;  // counts the product's changes
    int selected_ = -1;
    int zoom_ = 100;
    QString fileName_;
    QUndoStack history_;
    std::unique_ptr<Rows> rows_;
    std::unique_ptr<QItemSelectionModel> rowSelection_;
    bool followingRows_ = false;
};

}  // namespace pendra
