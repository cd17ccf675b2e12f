/*
 * Turns a recovery record into JSON text and back, checking the fields as it reads them. Two
 * helpers fetch strings and whole numbers, and the first mismatch throws, so a caller gets either
 * a complete record or a PendraError, never a half-filled one. The kind is settled before the
 * copy's name, because the name's extension is checked against it. Writer and reader share field
 * names and value forms, so a change to one needs the same in the other.
 */
#include "platform/recovery_record.h"

#include "platform/error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace pendra {

namespace {

// JSON numbers are doubles: integers are exact up to 2^53.
constexpr double kLargestExact = 9007199254740992.0;

[[noreturn]] void damaged(const QString& reason)
{
    throw PendraError(QStringLiteral("復元用の記録が壊れています: ") + reason);
}

// A missing field gives an undefined value, which is no string and so fails too. An empty string
// passes, as the file name of an untitled document needs.
QString text(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        damaged(QStringLiteral("%1 が文字列ではありません。").arg(QLatin1String(name)));
    return value.toString();
}

qint64 whole(const QJsonObject& object, const char* name, double least, double most)
{
    const QJsonValue value = object.value(QLatin1String(name));
    const double number = value.toDouble(-1);
    // The range test stands before the cast, since casting a double that qint64 cannot hold is
    // undefined behaviour. The cast drops any fraction, so 3.5 becomes 3, differs from the number
    // read and is refused.
    if (!value.isDouble() || number < least || number > most || number != static_cast<double>(static_cast<qint64>(number)))
        damaged(QStringLiteral("%1 が範囲内の整数ではありません。").arg(QLatin1String(name)));
    return static_cast<qint64>(number);
}

}  // namespace

QString recoverySuffix(RecoveryKind kind)
{
    return kind == RecoveryKind::Label ? QStringLiteral(".vrx") : QStringLiteral(".vpf");
}

bool isRecoveryToken(const QString& name)
{
    static const QRegularExpression token(QStringLiteral("^[0-9a-z]{1,16}$"));
    return token.match(name).hasMatch();
}

QByteArray writeRecoveryRecord(const RecoveryRecord& record)
{
    QJsonObject object;
    object[QLatin1String("file")] = record.fileName;
    object[QLatin1String("kind")] = record.kind == RecoveryKind::Label ? QStringLiteral("label") : QStringLiteral("layout");
    object[QLatin1String("time")] = record.time.toUTC().toString(Qt::ISODateWithMs);
    object[QLatin1String("pid")] = static_cast<double>(record.pid);
    object[QLatin1String("copy")] = record.copy;
    object[QLatin1String("size")] = static_cast<double>(record.copySize);
    object[QLatin1String("sha256")] = QString::fromLatin1(record.copySha256.toHex());
    return QJsonDocument(object).toJson();
}

RecoveryRecord readRecoveryRecord(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        damaged(QStringLiteral("%1 バイト目が JSON として読めません。").arg(error.offset));
    if (!document.isObject())
        damaged(QStringLiteral("JSON のオブジェクトではありません。"));
    const QJsonObject object = document.object();

    RecoveryRecord record;
    record.fileName = text(object, "file");
    const QString kind = text(object, "kind");
    if (kind == QLatin1String("label"))
        record.kind = RecoveryKind::Label;
    else if (kind == QLatin1String("layout"))
        record.kind = RecoveryKind::Layout;
    else
        damaged(QStringLiteral("kind が label でも layout でもありません。"));
    // In UTC, and within the years the text form can hold.
    record.time = QDateTime::fromString(text(object, "time"), Qt::ISODateWithMs).toUTC();
    // The year is tested after the change to UTC: 9999-12-31T23:30:00.000-01:00 falls in the year
    // 10000 there and is refused.
    if (!record.time.isValid() || record.time.date().year() < 1 || record.time.date().year() > 9999)
        damaged(QStringLiteral("time が日時ではありません。"));
    record.pid = whole(object, "pid", 1, 2147483647.0);
    record.copy = text(object, "copy");
    record.copySize = whole(object, "size", 0, kLargestExact);
    const QString sha256 = text(object, "sha256");
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    // Without a copy, size and checksum must be empty as well; the record is returned here because
    // an empty name would fail the pattern below.
    if (record.copy.isEmpty()) {
        if (record.copySize != 0 || !sha256.isEmpty())
            damaged(QStringLiteral("コピーのない記録に size か sha256 があります。"));
        return record;
    }
    // The name is joined to the folder's path, and the copy may be removed: it must be
    // one of the folder's own, never a path.
    static const QRegularExpression copy(QStringLiteral("^[0-9a-z]{1,16}-[0-9]{1,9}(\\.vrx|\\.vpf)$"));
    const QRegularExpressionMatch match = copy.match(record.copy);
    // Group 1 is the extension, so a layout record naming k3-7.vrx fits the pattern but fails
    // here, where .vpf is needed.
    if (!match.hasMatch() || match.captured(1) != recoverySuffix(record.kind))
        damaged(QStringLiteral("copy が復元用のコピーの名前ではありません。"));
    if (!hex.match(sha256).hasMatch())
        damaged(QStringLiteral("sha256 が 64 桁の 16 進数ではありません。"));
    record.copySha256 = QByteArray::fromHex(sha256.toLatin1());
    return record;
}

}  // namespace pendra
