/*
 * Reads and writes whole files in one call each, turning a failure into a PendraError that carries
 * the path and Qt's own error text.
 */
#include "document/file_io.h"

#include "platform/error.h"

#include <QFile>
#include <QSaveFile>

namespace pendra {

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PendraError(QStringLiteral("ファイル %1 を開けません。\n%2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got when reading fails midway, so only the error state tells a
    // partial result from a full one.
    if (file.error() != QFileDevice::NoError)
        throw PendraError(QStringLiteral("ファイル %1 を読み込めません。\n%2").arg(path, file.errorString()));
    return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // A short write also counts as failure and skips commit, the step that replaces the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PendraError(QStringLiteral("ファイル %1 に書き込めません。\n%2").arg(path, file.errorString()));
}

}  // namespace pendra
