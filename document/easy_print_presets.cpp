#include "document/easy_print_presets.h"

#include "platform/error.h"
#include "platform/file_io.h"

namespace pendra {

namespace {

QString damaged(const QString& why) { return QStringLiteral("簡易印刷の設定ファイルが不正です: %1").arg(why); }

}  // namespace

PresetLines DefaultPresets()
{
    return {"User1", "8", "23", "80", "151",
            "User2", "8", "23", "80", "151",
            "User3", "8", "23", "80", "151",
            "User4", "8", "23", "80", "151",
            "User5", "8", "23", "80", "151"};
}

PresetLines readPresets(const QByteArray& bytes)
{
    PresetLines lines;
    qsizetype at = 0;
    for (int n = 0; n < kPresetLineCount; ++n) {
        if (at >= bytes.size())
            throw PendraError(damaged(QStringLiteral("%1 行しかありません (%2 行が必要です)").arg(n).arg(kPresetLineCount)));
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') {
            if (end - at == kMostPresetLineBytes)
                throw PendraError(damaged(QStringLiteral("%1 行目が %2 バイトより長いです").arg(n + 1).arg(kMostPresetLineBytes)));
            ++end;
        }
        // Every line is written with its end: one without is a file cut short, whose last
        // number ("151" cut to "1") cannot be trusted.
        if (end == bytes.size())
            throw PendraError(damaged(QStringLiteral("%1 行目の途中で終わっています").arg(n + 1)));
        lines[n].assign(bytes.constData() + at, static_cast<std::size_t>(end - at));
        // CR LF ends a line as one break.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        at = end + 1;
    }
    return lines;
}

QByteArray writePresets(const PresetLines& lines)
{
    QByteArray bytes;
    // A line holding a break of its own would come back as two lines and shift those after it.
    for (const std::string& line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append("\r\n");
    }
    return bytes;
}

PresetLines loadPresetsFile(const QString& path)
{
    // 25 lines of the longest kind with their ends: a longer line shows within them.
    return readPresets(readFile(path, kPresetLineCount * (kMostPresetLineBytes + 2)));
}

void savePresetsFile(const QString& path, const PresetLines& lines) { writeFileAtomically(path, writePresets(lines)); }

}  // namespace pendra
