#pragma once
// The label file (".vrx"): label kind and sizes, the items with their layers, the
// background and the layer names. First-generation files (".vrf") are imported.
#include "document/label_document.h"
#include "platform/bytes.h"

#include <QByteArray>
#include <QString>

namespace pendra {

class PixelBudget;

// The bytes of a label file holding `document`.
QByteArray WriteLabelFile(const LabelDocument& document);
// Replaces the document's content by the file's bytes; pixel sizes at `ppi`. On an error
// (a PendraError) the document holds what was read up to that point. An item whose layer
// index names no layer is put on the base layer; a file without layer names gets the base
// layer; a label kind or item kind without a meaning, and a text record string whose size
// is not 1 to 256, fail.
void ReadLabelFile(const QByteArray& bytes, LabelDocument& document, int ppi);

// The parts of a label file that the layout file's placement records hold too: every
// item with its kind and layer, and the background. Items are appended; their shapes are
// charged to `budget` and prepared.
void WriteLabelItems(ByteWriter& out, const LabelDocument& document);
void ReadLabelItems(ByteReader& in, LabelDocument& document, int32_t lastIndex, PixelBudget& budget);
void WriteLabelBackground(ByteWriter& out, const LabelDocument& document);
void ReadLabelBackground(ByteReader& in, LabelDocument& document);

// Writes the document to `path` through a temporary file in the same folder, renamed
// over the target, then clears Modified. Fails with a PendraError.
void SaveLabelFile(LabelDocument& document, const QString& path);

enum class OpenResult { Opened, Imported, Refused };
// By the extension, exactly as written: ".vrx" is read, ".vrf" imported; any other is
// refused with the document unchanged. A read clears Modified. Fails with a PendraError:
// the document is unchanged when the file cannot be read at all; when its content is bad
// (ErrorKind::DamagedLabel) the document holds what was read, for the user to salvage,
// and is marked modified, as it matches no file.
OpenResult OpenLabelFile(LabelDocument& document, const QString& path, int ppi);

// A recovery copy of a label (a label file) read in place of the label and marked
// modified: it matches no file. Fails with a PendraError, the document holding what was
// read.
void RestoreLabelFile(LabelDocument& document, const QString& path, int ppi);

// The message shown for a file whose extension is neither.
QString notLabelFileMessage();

}  // namespace pendra
