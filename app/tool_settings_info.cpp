// pendra-tool info SETTINGS.opt: the editor's settings file's fields by name, or the print
// position presets of a first-generation settings file, which shares the extension: the
// editor's file is never longer than 100 bytes, the other always is.
#include "app/tool_command.h"
#include "document/first_generation_settings.h"
#include "document/settings_file.h"
#include "platform/file_io.h"
#include "platform/sjis.h"

#include <QJsonArray>
#include <QJsonObject>
#include <type_traits>

namespace pendra::tool {
namespace {

QJsonObject editorSettingsInfo(const QByteArray& bytes)
{
    // Fields beyond the end of a short file show the defaults, as the editor would use them.
    EditorSettings settings;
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

QJsonObject rectInfo(const PresetRect& r)
{
    return QJsonObject{{QStringLiteral("Left"), r.Left},
                       {QStringLiteral("Top"), r.Top},
                       {QStringLiteral("Right"), r.Right},
                       {QStringLiteral("Bottom"), r.Bottom}};
}

QJsonObject firstGenerationInfo(const QByteArray& bytes)
{
    QJsonArray presets;
    for (const FirstGenerationPreset& p : ReadFirstGenerationSettings(bytes))
        presets.append(QJsonObject{{QStringLiteral("Name"), sjisToPrintable(p.Name)},
                                   {QStringLiteral("Upper"), rectInfo(p.Upper)},
                                   {QStringLiteral("Lower"), rectInfo(p.Lower)}});
    return QJsonObject{{QStringLiteral("FirstGeneration"), true}, {QStringLiteral("Presets"), presets}};
}

QJsonValue readSettingsInfo(const QString& path, const QStringList&)
{
    const QByteArray bytes = readFile(path, kMostFirstGenerationSettingsBytes);
    if (IsFirstGenerationSettings(bytes))
        return firstGenerationInfo(bytes);
    return editorSettingsInfo(bytes);
}

}  // namespace

PENDRA_INFO_FORMAT(".opt", readSettingsInfo);

}  // namespace pendra::tool
