#pragma once
// The characters of a CP932 text as the text renderers walk them (a lead byte and its
// follower form one character), each converted to Unicode for drawing and measuring.
#include <QString>
#include <string_view>
#include <vector>

namespace pendra {

struct TextCharacter {
    QString text;
    bool twoByte;  // full-width: a lead byte and its follower
};

std::vector<TextCharacter> TextCharacters(std::string_view cp932);

}  // namespace pendra
