#pragma once
// The Edit commands as operations on the document: Delete, Duplicate, Copy, Cut and
// Paste. Each pushes its undo entry and runs UndoChanged(true) when it changes the
// document; the window repaints and loads its controls afterwards. The commands on the
// selected item act on it whatever tool the window has: the window decides when they run.
#include "document/label_document.h"
#include "document/undo_history.h"
#include "platform/picture_file.h"

#include <QByteArray>
#include <QPoint>
#include <memory>

namespace pendra {

// The condition of every command on the selected item: an item is selected.
bool HasSelection(const LabelDocument& document);

// The entry kinds that insert and delete an item of each kind.
UndoKind InsertUndoKind(ItemKind kind);
UndoKind DeleteUndoKind(ItemKind kind);

// Pushes the delete entry of the item at `index`: a copy whose Tag holds its layer, or for
// a shape the shape record with the layer.
void PushDeleteEntry(LabelDocument& document, int index);

bool DeleteSelected(LabelDocument& document);
// A copy 5 label units right and down of the selected item, on its layer, selected.
bool DuplicateSelected(LabelDocument& document);

// The clipboard block of an item: its object stream; a line's block then carries its
// StartPoint and EndPoint as four int32 (start x, start y, end x, end y).
QByteArray ClipboardBlock(const TLabelItem& item);
// Reads an item of `kind` from the start of a block; bytes after what the item needs are
// ignored. Fails with a PendraError.
std::unique_ptr<TLabelItem> ReadClipboardBlock(ItemKind kind, const QByteArray& block);

// Leaves the selected item on the clipboard as the only format. The window then enables
// Paste.
bool CopySelected(const LabelDocument& document);
bool CutSelected(LabelDocument& document);

// What a new picture takes from the window: the current shape style, the transparency
// check box, and the label's pixels per inch for a picture that states its physical size.
struct PasteSettings {
    TDrawStyle ShapeStyle = dsRect;
    bool Scan = false;
    int PixelsPerInch = 96;
};
// Appends a new item on the current layer and records its insertion; the selection stays
// as it was. Returns its index.
int InsertNewItem(LabelDocument& document, std::unique_ptr<TLabelItem> item);

// The format code of an image holding `picture`.
PictureFormat FormatCodeOf(const Picture& picture);

// A new image with its top-left corner at `at` (label units) on the current layer,
// recorded as an insertion; the selection stays as it was. It takes the picture's physical
// size where its file states one, else its pixel size; a picture with see-through pixels is
// made transparent at the corner that holds their colour. Returns its index.
int InsertPicture(LabelDocument& document, LoadedPicture picture, const PasteSettings& settings, QPoint at = {});

// Pastes a picture of another program as a new image at 0, 0, or an item of this
// program 5 label units right and down of where it was copied; it goes on the current
// layer and becomes the selection. False when the clipboard offers nothing to paste.
// Fails with a PendraError (the document unchanged) when the data does not read.
bool Paste(LabelDocument& document, const PasteSettings& settings);

}  // namespace pendra
