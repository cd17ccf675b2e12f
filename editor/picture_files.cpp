/*
 * One table ties file extensions to format codes and PictureFormatCode searches it, while the
 * dialog's filter spells the extensions out again, so a new one has to be added in both places.
 */
#include "editor/picture_files.h"

#include <array>
#include <utility>

namespace pendra {

namespace {

constexpr std::array<std::pair<const char*, uint8_t>, 6> kPictureFiles = {
    {{"bmp", 0}, {"ico", 1}, {"jpg", 2}, {"jpeg", 2}, {"emf", 3}, {"wmf", 4}}};

}  // namespace

QString PictureOpenFilter()
{
    return QStringLiteral("すべてのﾌｧｲﾙ (*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf)|*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf|"
                          "JPEG Image File (*.jpeg)|*.jpeg|JPEG Image File (*.jpg)|*.jpg|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|"
                          "ｱｲｺﾝ (*.ico)|*.ico|ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)|*.emf|ﾒﾀﾌｧｲﾙ (*.wmf)|*.wmf");
}

std::optional<uint8_t> PictureFormatCode(const QString& suffix)
{
    // The comparison is case-sensitive: "jpg" gives 2, "JPG" gives none.
    for (const auto& [extension, code] : kPictureFiles)
        if (suffix == QLatin1String(extension))
            return code;
    return std::nullopt;
}

}  // namespace pendra
