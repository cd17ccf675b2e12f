#pragma once
// Reading whole files and writing them safely, with errors that say in Japanese why the
// system refused (not found, no permission, not a folder, disk full, ...).
#include <QByteArray>
#include <QString>
#include <limits>
#include <utility>
#include <vector>

namespace pendra {

// The file's bytes, at most `maxBytes` of them. Fails with a PendraError naming the file
// and the reason; its kind is FileNotFound when the file or a folder on its path is missing.
QByteArray readFile(const QString& path, qint64 maxBytes = std::numeric_limits<qint64>::max());

// Writes through a temporary file in the same folder, flushed to the disk and renamed over
// `path`, so that a failed write leaves the previous file as it was. A symbolic link is
// written through to its target, and a replaced file keeps its permissions. The temporary
// files that earlier writes of the same file left when they were cut short (a kill, a power
// cut) are removed first, once no running process owns them. Fails with a PendraError naming
// the file and the reason.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// Writes every file or none: each is written to a temporary file first, and only when all
// are on the disk are they renamed into place; should a rename fail, the files replaced
// before it get their previous content back. A symbolic link among them is replaced, not
// written through. Fails with a PendraError naming the file and the reason.
void writeFilesAtomically(const std::vector<std::pair<QString, QByteArray>>& files);

// The Japanese reason for the system error number `error`.
QString fileErrorReason(int error);

}  // namespace pendra
