#include "render/text_characters.h"

#include "platform/sjis.h"

namespace pendra {

std::vector<TextCharacter> TextCharacters(std::string_view cp932)
{
    const std::vector<std::string> bytes = splitCharacters(cp932);
    std::vector<TextCharacter> chars;
    chars.reserve(bytes.size());
    // Every CP932 character becomes one UTF-16 unit; the whole text is converted at once
    // unless bad bytes break that correspondence.
    const QString whole = sjisToUnicode(cp932);
    const bool oneToOne = static_cast<size_t>(whole.size()) == bytes.size();
    for (size_t i = 0; i < bytes.size(); ++i)
        chars.push_back({oneToOne ? QString(whole[static_cast<qsizetype>(i)]) : sjisToUnicode(bytes[i]),
                         bytes[i].size() == 2});
    return chars;
}

}  // namespace pendra
