/*
 * Converts the editor's settings to and from their fixed byte layout and moves those bytes to and
 * from disk. Both directions walk the same field list, so they cannot disagree on an offset.
 * Decoding overwrites just what the bytes supply, so a caller fills in its defaults first.
 */
#include "document/settings_file.h"

#include "platform/error.h"
#include "platform/file_io.h"

#include <type_traits>

namespace pendra {

void decodeSettings(const QByteArray& bytes, EditorSettings& settings)
{
    const auto size = static_cast<std::size_t>(std::min<qsizetype>(bytes.size(), kSettingsFileSize));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    forEachSettingsField(settings, [&](const char*, std::size_t offset, auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        // The field's last byte must lie inside the data: with 40 bytes, WorkspaceColor (36 to 39)
        // is read, while ToolPaletteAlign at 40 keeps its present value.
        if (offset + sizeof(T) > size)
            return;
        if constexpr (std::is_same_v<T, bool>) {
            field = data[offset] != 0;
        } else if constexpr (sizeof(T) == 1) {
            field = data[offset];
        } else {
            // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by
            // 24 would not fit a signed int.
            uint32_t v = data[offset] | (data[offset + 1] << 8) | (data[offset + 2] << 16) |
                         (static_cast<uint32_t>(data[offset + 3]) << 24);
            field = static_cast<T>(v);
        }
    });
}

QByteArray encodeSettings(const EditorSettings& settings)
{
    // The first field starts at offset 9, so bytes 0 to 8 stay zero.
    QByteArray bytes(kSettingsFileSize, '\0');
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    forEachSettingsField(settings, [&](const char*, std::size_t offset, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (sizeof(T) == 1) {
            data[offset] = static_cast<unsigned char>(field);
        } else {
            auto v = static_cast<uint32_t>(field);
            for (int i = 0; i < 4; ++i)
                data[offset + i] = static_cast<unsigned char>(v >> (8 * i));
        }
    });
    return bytes;
}

int32_t acceptPixelsPerInch(int32_t current, int32_t fileValue, int32_t screen)
{
    if (fileValue == 0)
        return screen;
    // Negative values are refused as well: they would give labels of negative size.
    if (fileValue < 36)
        return current;
    return fileValue;
}

bool readSettingsFile(const QString& path, EditorSettings& settings)
{
    try {
        // Decoding starts after the read has succeeded, so a failed read leaves `settings`
        // untouched.
        decodeSettings(readFile(path, kSettingsFileSize), settings);
        return true;
    } catch (const PendraError& e) {
        if (e.kind() == ErrorKind::FileNotFound)
            return false;
        throw;
    }
}

void writeSettingsFile(const QString& path, const EditorSettings& settings)
{
    writeFileAtomically(path, encodeSettings(settings));
}

}  // namespace pendra
