// pendra-tool info FILE.dat: the easy print presets file as JSON, each distance a number
// where its line reads as one and the line's text otherwise.
#include "app/tool_command.h"
#include "document/easy_print_presets.h"
#include "platform/sjis.h"
#include "platform/whole_number.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pendra::tool {
namespace {

QJsonValue readPresetsInfo(const QString& path, const QStringList&)
{
    const PresetLines lines = loadPresetsFile(path);
    const char* const fields[] = {"Name", "UpperLeft", "UpperTop", "LowerLeft", "LowerTop"};
    QJsonArray presets;
    for (int p = 0; p < kPresetCount; ++p) {
        QJsonObject preset;
        for (int k = 0; k < kLinesPerPreset; ++k) {
            const QString text = sjisToUnicode(lines[p * kLinesPerPreset + k]);
            const std::optional<int32_t> number = k > 0 ? WholeNumber(text) : std::nullopt;
            preset[QLatin1String(fields[k])] = number ? QJsonValue(*number) : QJsonValue(text);
        }
        presets.append(preset);
    }
    return QJsonObject{{QStringLiteral("Presets"), presets}};
}

}  // namespace

PENDRA_INFO_FORMAT(".dat", readPresetsInfo);

}  // namespace pendra::tool
