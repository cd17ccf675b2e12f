#include "platform/sjis.h"

#include <cerrno>
#include <iconv.h>
#include <memory>

namespace pendra {

namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts with iconv. At an unconvertible input sequence, `badLength` tells how many
// bytes to skip (given the first of them), `replacement` is written, and the walk goes on.
template <typename BadLength>
std::string convert(const char* to, const char* from, std::string_view input, BadLength badLength,
                    std::string_view replacement)
{
    iconv_t raw = iconv_open(to, from);
    if (raw == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    std::unique_ptr<void, IconvCloser> cd(raw);
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t oLeft = sizeof buffer;
        std::size_t r = iconv(raw, &in, &inLeft, &o, &oLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            std::size_t skip = std::min(badLength(static_cast<unsigned char>(*in)), inLeft);
            in += skip;
            inLeft -= skip;
            out.append(replacement);
            iconv(raw, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

}  // namespace

QString sjisToUnicode(std::string_view cp932)
{
    return QString::fromUtf8(convert("UTF-8", "CP932", cp932, [](unsigned char) -> std::size_t { return 1; },
                                     "\xEF\xBF\xBD"));
}

std::string unicodeToSjis(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    // A character CP932 lacks is skipped whole; its UTF-8 length follows from its first byte.
    auto utf8Length = [](unsigned char lead) -> std::size_t {
        return lead < 0xC0 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    };
    return convert("CP932", "UTF-8", std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                   utf8Length, "?");
}

std::size_t charLengthAt(std::string_view text, std::size_t pos)
{
    if (pos + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[pos])))
        return 2;
    return 1;
}

std::vector<std::string> splitCharacters(std::string_view text)
{
    std::vector<std::string> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = charLengthAt(text, pos);
        chars.emplace_back(text.substr(pos, len));
        pos += len;
    }
    return chars;
}

std::string toShortString(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t len = charLengthAt(text, end);
        if (end + len > 255)
            break;
        end += len;
    }
    return std::string(text.substr(0, end));
}

}  // namespace pendra
