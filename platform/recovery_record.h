#pragma once
// The small record beside each recovery copy of an unsaved document: the document's file
// name, its kind, when the copy was written, the writing process, and the copy's name, size
// and checksum, so that a damaged or truncated copy is recognised before it is offered.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace pendra {

enum class RecoveryKind : uint8_t { Label, Layout };

// The extension of a copy of that kind, with its dot: ".vrx" or ".vpf".
QString recoverySuffix(RecoveryKind kind);

struct RecoveryRecord {
    QString fileName;  // the document's file; empty when it has none
    RecoveryKind kind = RecoveryKind::Label;
    QDateTime time;    // when the copy was written, in UTC
    qint64 pid = 0;    // the editor that wrote it
    // The copy's name in the recovery folder: the record's token, "-", its number and the
    // kind's extension. Empty before the first copy is on the disk.
    QString copy;
    qint64 copySize = 0;
    QByteArray copySha256;  // 32 bytes, or empty with `copy`
};

// The record as JSON text.
QByteArray writeRecoveryRecord(const RecoveryRecord& record);
// The record the bytes hold. Anything else (not JSON, a field missing or of the wrong type,
// a copy name that is not one of the folder's own) fails with a PendraError whose message
// says in Japanese what was wrong.
RecoveryRecord readRecoveryRecord(const QByteArray& bytes);

// Whether `name` is a token the recovery folder's files begin with: 1 to 16 digits or
// lower-case letters.
bool isRecoveryToken(const QString& name);

}  // namespace pendra
