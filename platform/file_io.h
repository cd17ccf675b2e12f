#pragma once
// Reading whole files and writing them safely, with errors that say in Japanese why the
// system refused (not found, no permission, not a folder, disk full, ...).
#include <QByteArray>
#include <QString>
#include <limits>

namespace pendra {

// The file's bytes, at most `maxBytes` of them. Fails with a PendraError naming the file
// and the reason; its kind is FileNotFound when the file or a folder on its path is missing.
QByteArray readFile(const QString& path, qint64 maxBytes = std::numeric_limits<qint64>::max());

// Writes through a temporary file in the same folder, flushed to the disk and renamed over
// `path`, so that a failed write leaves the previous file as it was. A symbolic link is
// written through to its target, and a replaced file keeps its permissions. Fails with a
// PendraError naming the file and the reason.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// The Japanese reason for the system error number `error`.
QString fileErrorReason(int error);

}  // namespace pendra
