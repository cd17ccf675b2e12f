// pendra-tool info SETTINGS.opt: the settings file's fields by name.
#include "app/tool_command.h"
#include "document/settings_file.h"
#include "platform/error.h"

#include <QFile>
#include <QJsonObject>
#include <type_traits>

namespace pendra::tool {
namespace {

QJsonValue readSettingsInfo(const QString& path, const QStringList&)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw PendraError(QStringLiteral("設定ファイルを開けません: %1").arg(path));
    // Fields beyond the end of a short file show the defaults, as the editor would use them.
    EditorSettings settings;
    const QByteArray bytes = f.read(kSettingsFileSize);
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
