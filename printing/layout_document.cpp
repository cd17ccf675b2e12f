/*
 * Holds a print layout (placements, paper and product) and makes its edits undoable. An edit
 * builds a command and gives it to push; the undo stack runs the command's redo at once, and that
 * calls insertEntry, takeEntry, swapEntries or setPaperState, or changes one placement in place.
 * These helpers leave the paper, product and layout signals to apply, which wraps each change and
 * reports once it is complete. Commands address placements by index, which holds because steps are
 * undone and redone strictly in order; a change outside the history, as in reset, must therefore
 * clear it. The row model and its selection mirror the placements and `selected_`.
 */
#include "printing/layout_document.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSize>

namespace pendra {

namespace {

// The placement list's rows are of one fixed height.
constexpr int kRowHeight = 16;
// A duplicate lies this many sheet pixels right of and below its original.
constexpr int kDuplicateOffset = 5;

}  // namespace

// The name becomes the command's text, which undoCaption and redoCaption show. A value outside the
// enum gives an empty string.
QString LayoutChangeName(LayoutChange change)
{
    switch (change) {
    case LayoutChange::Add: return QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの追加");
    case LayoutChange::Delete: return QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの削除");
    case LayoutChange::Duplicate: return QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの複製");
    case LayoutChange::Load: return QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの読込");
    case LayoutChange::Clear: return QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀのｸﾘｱ");
    case LayoutChange::DeleteAll: return QStringLiteral("すべてのﾗﾍﾞﾙﾃﾞｰﾀの削除");
    case LayoutChange::Move: return QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀの位置変更");
    case LayoutChange::PaperSize: return QStringLiteral("用紙ｻｲｽﾞの変更");
    case LayoutChange::PaperWay: return QStringLiteral("用紙の向きの変更");
    case LayoutChange::Product: return QStringLiteral("製品から配置");
    }
    return {};
}

// A placement and the number of its row's name.
struct LayoutDocument::Entry {
    std::unique_ptr<TPendraBox> box;
    // Travels with the box through undo and redo and is not its index: when the middle one of rows
    // 1, 2 and 3 is taken out, the others are still named 1 and 3.
    int number = 0;
};

// Compared as a whole, so apply can tell whether a change touched the paper and setPaper can drop
// a request that alters nothing.
struct LayoutDocument::Paper {
    TPaperKind kind = pkA4;
    TPaperWay way = pwVert;
    SheetSize sheet;
    bool operator==(const Paper&) const = default;
};

// The placements as a flat list for item views. It keeps no data of its own and reads the document
// live, so rows may be added or removed only inside inserting, removing or resetting, or attached
// views and the selection model would hold stale indexes.
class LayoutDocument::Rows : public QAbstractListModel {
public:
    explicit Rows(const LayoutDocument& document) : document_(document) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : document_.count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= document_.count())
            return {};
        if (role == Qt::DisplayRole)
            return document_.rowName(index.row());
        // The zero width leaves only the row's height fixed by the model.
        if (role == Qt::SizeHintRole)
            return QSize(0, kRowHeight);
        return {};
    }

    template <class Change> void inserting(int row, Change&& change)
    {
        beginInsertRows({}, row, row);
        change();
        endInsertRows();
    }
    template <class Change> void removing(int row, Change&& change)
    {
        beginRemoveRows({}, row, row);
        change();
        endRemoveRows();
    }
    template <class Change> void resetting(Change&& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    const LayoutDocument& document_;
};

// One step of the history, named for the Undo and Redo captions.
class LayoutDocument::Command : public QUndoCommand {
public:
    Command(LayoutDocument& document, LayoutChange change) : QUndoCommand(LayoutChangeName(change)), document_(document) {}

protected:
    LayoutDocument& document_;
};

// A placement put in at an index, or taken out of it; the step holds it while it is out.
class LayoutDocument::Insertion : public Command {
public:
    // Puts `entry` in at `index`.
    Insertion(LayoutDocument& document, LayoutChange change, int index, Entry entry)
        : Command(document, change), index_(index), held_(std::move(entry)), inserting_(true)
    {
    }
    // Takes the placement at `index` out.
    Insertion(LayoutDocument& document, LayoutChange change, int index)
        : Command(document, change), index_(index), inserting_(false)
    {
    }
    // Undo is the same pair the other way round, so one class serves adding, duplicating and
    // deleting.
    void redo() override { inserting_ ? putIn() : takeOut(); }
    void undo() override { inserting_ ? takeOut() : putIn(); }

private:
    // Moves the box into the document, leaving `held_` without one until takeOut fills it again.
    // Each box thus has one owner at a time, and a step dropped from the history frees the box it
    // still holds.
    void putIn() { document_.insertEntry(index_, std::move(held_)); }
    void takeOut() { held_ = document_.takeEntry(index_); }

    int index_;
    Entry held_;
    bool inserting_;
};

// A placement's label exchanged with the one the step holds.
class LayoutDocument::ContentSwap : public Command {
public:
    ContentSwap(LayoutDocument& document, LayoutChange change, int index, std::unique_ptr<TPendraBox> other)
        : Command(document, change), index_(index), other_(std::move(other))
    {
    }
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    // An exchange is its own inverse, so redo and undo are the same call. The placement object
    // stays in the list, which is why the rows need no notice.
    void swap() { document_.layout_.Placements.at(index_)->SwapLabel(*other_); }

    int index_;
    std::unique_ptr<TPendraBox> other_;
};

// Keeps both positions in full rather than a distance, so undo restores exactly the earlier one.
class LayoutDocument::Move : public Command {
public:
    Move(LayoutDocument& document, int index, BoxPosition from, BoxPosition to)
        : Command(document, LayoutChange::Move), index_(index), from_(from), to_(to)
    {
    }
    void redo() override { document_.layout_.Placements.at(index_)->SetPosition(to_); }
    void undo() override { document_.layout_.Placements.at(index_)->SetPosition(from_); }

private:
    int index_;
    BoxPosition from_;
    BoxPosition to_;
};

// Changes the paper alone; the placements keep their positions.
class LayoutDocument::PaperChange : public Command {
public:
    PaperChange(LayoutDocument& document, LayoutChange change, Paper from, Paper to)
        : Command(document, change), from_(from), to_(to)
    {
    }
    void redo() override { document_.setPaperState(to_); }
    void undo() override { document_.setPaperState(from_); }

private:
    Paper from_;
    Paper to_;
};

// Every placement, the paper and the product exchanged with those the step holds.
class LayoutDocument::LayoutSwap : public Command {
public:
    LayoutSwap(LayoutDocument& document, LayoutChange change, std::vector<Entry> entries, Paper paper,
               std::optional<LabelProduct> product)
        : Command(document, change), entries_(std::move(entries)), paper_(paper), product_(std::move(product))
    {
    }
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    // After each run the step holds what the document had before, so the next run, undo or redo,
    // brings it back.
    void swap()
    {
        document_.swapEntries(entries_);
        const Paper paper = document_.paper();
        document_.setPaperState(paper_);
        paper_ = paper;
        std::swap(document_.product_, product_);
        // Counted up on undo too: apply compares the number before and after to decide on
        // productChanged.
        ++document_.productRevision_;
    }

    std::vector<Entry> entries_;
    Paper paper_;
    std::optional<LabelProduct> product_;
};

LayoutDocument::LayoutDocument(int pixelsPerInch, QObject* parent)
    : QObject(parent), ppi_(pixelsPerInch), rows_(std::make_unique<Rows>(*this)),
      rowSelection_(std::make_unique<QItemSelectionModel>(rows_.get()))
{
    // A row chosen in the list selects its placement.
    connect(rowSelection_.get(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // `followingRows_` is set while select itself moves the current row, so only a change from
        // the list is answered. An invalid row is ignored, so the list cannot clear the document's
        // selection.
        if (!followingRows_ && current.isValid())
            select(current.row());
    });
    connect(&history_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

LayoutDocument::~LayoutDocument()
{
    // The history's own end reports on a document that is going.
    history_.blockSignals(true);
}

// The product and the rows' numbers are not written, so a layout read back is numbered from 1 and
// has no product.
QByteArray LayoutDocument::bytes() const
{
    return WriteLayoutFile(layout_.PaperKind, layout_.PaperWay, layout_.Sheet, layout_.Placements);
}

QAbstractItemModel* LayoutDocument::rows() const { return rows_.get(); }

QItemSelectionModel* LayoutDocument::rowSelection() const { return rowSelection_.get(); }

QString LayoutDocument::rowName(int index) const
{
    return QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ%1").arg(rowNumbers_.at(index));
}

const TPendraBox* LayoutDocument::selected() const { return holds(selected_) ? layout_.Placements[selected_].get() : nullptr; }

// An index out of range means no selection, kept as -1. Selecting what is already selected sends
// no signal.
void LayoutDocument::select(int index)
{
    if (index < 0 || index >= count())
        index = -1;
    if (index == selected_)
        return;
    selected_ = index;
    {
        const QScopedValueRollback following(followingRows_, true);
        rowSelection_->setCurrentIndex(index >= 0 ? rows_->index(index) : QModelIndex(),
                                       QItemSelectionModel::ClearAndSelect);
    }
    emit selectionChanged();
}

bool LayoutDocument::isModified() const { return !history_.isClean(); }

// Makes the present step the clean one: undoing past it marks the document modified, and coming
// back to it clears that again.
void LayoutDocument::markSaved(const QString& fileName)
{
    history_.setClean();
    if (fileName != fileName_) {
        fileName_ = fileName;
        emit fileNameChanged();
    }
}

// Replaces the whole layout without an undo step, as for a new or loaded file. The file name
// follows after apply, so its listeners already find the new layout.
void LayoutDocument::reset(Layout layout, const QString& fileName, bool modified)
{
    apply([&] {
        select(-1);
        // The old steps hold indexes into the placements about to go.
        history_.clear();
        std::vector<Entry> entries;
        // The size is read before the entry is added, so the first box gets 0 + 1 = 1.
        for (auto& box : layout.Placements)
            entries.push_back({std::move(box), static_cast<int>(entries.size()) + 1});
        // `entries` now holds the former placements, which are freed when this block ends.
        swapEntries(entries);
        setPaperState({layout.PaperKind, layout.PaperWay, layout.Sheet});
        if (product_) {
            product_.reset();
            ++productRevision_;
        }
        // An emptied history counts as clean; this makes the document modified although there is
        // nothing to undo.
        if (modified)
            history_.resetClean();
    });
    if (fileName != fileName_) {
        fileName_ = fileName;
        emit fileNameChanged();
    }
}

std::unique_ptr<TPendraBox> LayoutDocument::newPlacement() const
{
    auto box = std::make_unique<TPendraBox>();
    box->PixelsPerInch = ppi_;
    box->SetZoomSize(zoom_);
    return box;
}

// Reaches only the placements in the layout. Those held by undo steps get the current zoom when
// insertEntry or swapEntries puts them back. It is no undo step and sends no signal.
void LayoutDocument::setZoom(int percent)
{
    zoom_ = percent;
    for (const auto& box : layout_.Placements)
        box->SetZoomSize(percent);
}

void LayoutDocument::add(std::unique_ptr<TPendraBox> box)
{
    const int index = count();
    push(std::make_unique<Insertion>(*this, LayoutChange::Add, index, Entry{std::move(box), index + 1}));
    // Comes after the push, because insertEntry clears the selection.
    select(index);
}

void LayoutDocument::duplicate(int index)
{
    if (!holds(index))
        return;
    const TPendraBox& original = placement(index);
    std::unique_ptr<TPendraBox> copy = newPlacement();
    copy->Assign(original);
    // An original at (100, 40) gives a copy at (105, 45).
    copy->MoveToPixels(original.Left + kDuplicateOffset, original.Top + kDuplicateOffset);
    const int at = count();
    push(std::make_unique<Insertion>(*this, LayoutChange::Duplicate, at, Entry{std::move(copy), at + 1}));
    select(at);
}

// Leaves nothing selected; an index without a placement adds no step.
void LayoutDocument::remove(int index)
{
    if (holds(index))
        push(std::make_unique<Insertion>(*this, LayoutChange::Delete, index));
}

void LayoutDocument::loadLabel(int index, const QString& path)
{
    if (!holds(index))
        return;
    std::unique_ptr<TPendraBox> loaded = newPlacement();
    // Loads into a separate box first: if this throws, neither the layout nor the history has been
    // touched.
    loaded->LoadLabel(path);
    push(std::make_unique<ContentSwap>(*this, LayoutChange::Load, index, std::move(loaded)));
}

void LayoutDocument::clearLabel(int index)
{
    if (!holds(index))
        return;
    std::unique_ptr<TPendraBox> cleared = newPlacement();
    // Cleared on a copy, so that the swap leaves the untouched label in the undo step.
    cleared->Assign(placement(index));
    cleared->ClearLabel();
    push(std::make_unique<ContentSwap>(*this, LayoutChange::Clear, index, std::move(cleared)));
}

void LayoutDocument::removeAll()
{
    // One step for all the placements; the present paper and product are passed in so that both
    // stay.
    if (count() > 0)
        push(std::make_unique<LayoutSwap>(*this, LayoutChange::DeleteAll, std::vector<Entry>{}, paper(), product_));
}

void LayoutDocument::moveTo(int index, int32_t leftMm, int32_t topMm)
{
    if (!holds(index))
        return;
    const TPendraBox& box = placement(index);
    const BoxPosition to = TPendraBox::PositionAtMm(box.PixelsPerInch, leftMm, topMm);
    // Compared after conversion, so a move that ends on the same position leaves no empty step.
    // Unlike adding or removing, a move keeps the selection.
    if (to != box.Position())
        push(std::make_unique<Move>(*this, index, box.Position(), to));
}

void LayoutDocument::moveToPixels(int index, int32_t left, int32_t top)
{
    if (!holds(index))
        return;
    const TPendraBox& box = placement(index);
    const BoxPosition to = TPendraBox::PositionAtPixels(box.PixelsPerInch, left, top);
    if (to != box.Position())
        push(std::make_unique<Move>(*this, index, box.Position(), to));
}

void LayoutDocument::setPaper(TPaperKind kind, TPaperWay way, SheetSize sheet)
{
    const Paper from = paper(), to{kind, way, sheet};
    if (to == from)
        return;
    // Affects only the step's caption: the same kind going from 210 x 297 to 297 x 210 is named a
    // change of direction, another size a change of size.
    const bool turnedOnly = from.kind == to.kind && from.sheet == Turned(to.sheet);
    push(std::make_unique<PaperChange>(*this, turnedOnly ? LayoutChange::PaperWay : LayoutChange::PaperSize, from, to));
}

// Replaces placements, paper and product in a single step, so one undo brings back the whole
// former layout. The boxes are numbered from 1 in the order given.
void LayoutDocument::layOutOnProduct(std::vector<std::unique_ptr<TPendraBox>> boxes, const ProductPaperKind& paper,
                                     const LabelProduct& product)
{
    std::vector<Entry> entries;
    for (auto& box : boxes)
        entries.push_back({std::move(box), static_cast<int>(entries.size()) + 1});
    push(std::make_unique<LayoutSwap>(*this, LayoutChange::Product, std::move(entries),
                                      Paper{paper.PaperKind, paper.PaperWay, paper.Sheet}, product));
}

QString LayoutDocument::undoCaption() const
{
    return QStringLiteral("元に戻す\"%1\"").arg(canUndo() ? history_.undoText() : QStringLiteral("なし"));
}

QString LayoutDocument::redoCaption() const
{
    return QStringLiteral("やり直し\"%1\"").arg(canRedo() ? history_.redoText() : QStringLiteral("なし"));
}

void LayoutDocument::undo()
{
    if (!canUndo())
        return;
    // Cleared for every kind of step, also for a move, which would not do it by itself, and before
    // the layout changes, so no listener keeps a placement that is about to go.
    select(-1);
    apply([this] { history_.undo(); });
}

void LayoutDocument::redo()
{
    if (!canRedo())
        return;
    select(-1);
    apply([this] { history_.redo(); });
}

// Every undo and redo step is lost, but the modified state is kept: it is read before clear, which
// makes the history clean, and restored afterwards.
void LayoutDocument::setUndoLimit(int steps)
{
    // The limit takes only an empty history.
    const bool modified = isModified();
    history_.clear();
    // Qt takes 0 as no limit, so a negative number also means unlimited.
    history_.setUndoLimit(std::max(0, steps));
    if (modified)
        history_.resetClean();
    emit historyChanged();
}

void LayoutDocument::insertEntry(int index, Entry entry)
{
    select(-1);
    // The zoom may have changed while the step held this box.
    entry.box->SetZoomSize(zoom_);
    rows_->inserting(index, [&] {
        // `Placements` and `rowNumbers_` run in parallel, so both change inside the same model
        // notice.
        layout_.Placements.insert(layout_.Placements.begin() + index, std::move(entry.box));
        rowNumbers_.insert(rowNumbers_.begin() + index, entry.number);
    });
}

LayoutDocument::Entry LayoutDocument::takeEntry(int index)
{
    // Done before the row goes: the selection model would otherwise move its current row to a
    // neighbour, and the document would select that one during the removal.
    select(-1);
    Entry entry;
    rows_->removing(index, [&] {
        entry = {std::move(layout_.Placements.at(index)), rowNumbers_.at(index)};
        layout_.Placements.erase(layout_.Placements.begin() + index);
        rowNumbers_.erase(rowNumbers_.begin() + index);
    });
    return entry;
}

// Exchanges all placements with `entries`, which then holds the former ones with their numbers.
// The two lists may differ in length, so the model is reset rather than changed row by row.
void LayoutDocument::swapEntries(std::vector<Entry>& entries)
{
    select(-1);
    rows_->resetting([&] {
        std::vector<Entry> were;
        for (std::size_t i = 0; i < layout_.Placements.size(); ++i)
            were.push_back({std::move(layout_.Placements[i]), rowNumbers_[i]});
        layout_.Placements.clear();
        rowNumbers_.clear();
        for (Entry& entry : entries) {
            entry.box->SetZoomSize(zoom_);
            layout_.Placements.push_back(std::move(entry.box));
            rowNumbers_.push_back(entry.number);
        }
        entries = std::move(were);
    });
}

LayoutDocument::Paper LayoutDocument::paper() const { return {layout_.PaperKind, layout_.PaperWay, layout_.Sheet}; }

// Sends no signal; callers run inside apply, which compares the paper before and after.
void LayoutDocument::setPaperState(const Paper& paper)
{
    layout_.PaperKind = paper.kind;
    layout_.PaperWay = paper.way;
    layout_.Sheet = paper.sheet;
}

// The order of the signals matters: paperChanged comes before changed, so the sheet's view has its
// new size when it redraws. The last two are sent even if nothing differs, and none of these if
// `change` throws.
void LayoutDocument::apply(const std::function<void()>& change)
{
    const Paper paperBefore = paper();
    const int productBefore = productRevision_;
    change();
    if (paper() != paperBefore)
        emit paperChanged();
    if (productRevision_ != productBefore)
        emit productChanged();
    emit changed();
    emit historyChanged();
}

// The stack takes ownership and calls redo within its push, so a command must not make its change
// while being built. Steps that were undone are dropped.
void LayoutDocument::push(std::unique_ptr<QUndoCommand> command)
{
    apply([&] { history_.push(command.release()); });
}

}  // namespace pendra
