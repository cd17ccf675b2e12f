#pragma once
// Whole-file reading and safe writing of the document's files.
#include <QByteArray>
#include <QString>

namespace pendra {

// Fails with a PendraError naming the file.
QByteArray ReadWholeFile(const QString& path);
// Writes through a temporary file in the same folder renamed over `path`, so that a failed
// write leaves the previous file as it was. Fails with a PendraError.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace pendra
