// pendra-tool info SETTINGS.opt: the settings file's fields by name.
#include "app/tool_command.h"
#include "document/settings_file.h"
#include "platform/file_io.h"

#include <QJsonObject>
#include <type_traits>

namespace pendra::tool {
namespace {

QJsonValue readSettingsInfo(const QString& path, const QStringList&)
{
    // Fields beyond the end of a short file show the defaults, as the editor would use them.
    EditorSettings settings;
    const QByteArray bytes = readFile(path, kSettingsFileSize);
    decodeSettings(bytes, settings);
    QJsonObject o;
    o[QStringLiteral("FileSize")] = static_cast<qint64>(bytes.size());
    forEachSettingsField(settings, [&](const char* name, std::size_t, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<T, bool>)
            o[QLatin1String(name)] = field;
        else
            o[QLatin1String(name)] = static_cast<qint64>(field);
    });
    return o;
}

}  // namespace

PENDRA_INFO_FORMAT(".opt", readSettingsInfo);

}  // namespace pendra::tool
