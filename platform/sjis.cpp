/*
 * Converts between CP932 bytes and Unicode through iconv, and walks CP932 text character by
 * character. Each thread builds its own converter for a direction on first use and keeps it for
 * later calls. The functions that split, cut or print bytes step by charLengthAt() from the start
 * of the text, so they agree on where its characters begin.
 */
#include "platform/sjis.h"

#include "platform/iconv_converter.h"

#include <QList>

namespace pendra {

QString sjisToUnicode(std::string_view cp932)
{
    thread_local const IconvConverter toUnicode("UTF-8", "CP932");
    return QString::fromUtf8(toUnicode.convert(cp932, [](unsigned char) -> std::size_t { return 1; }, "\xEF\xBF\xBD"));
}

std::string unicodeToSjis(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    // A character CP932 lacks is skipped whole; its UTF-8 length follows from its first byte.
    auto utf8Length = [](unsigned char lead) -> std::size_t {
        return lead < 0xC0 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    };
    thread_local const IconvConverter toSjis("CP932", "UTF-8");
    return toSjis.convert(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), utf8Length, "?");
}

QString charactersOutsideSjis(const QString& text)
{
    QString outside;
    QList<uint> seen;
    for (const uint ch : text.toUcs4()) {
        // ASCII is passed over before the test below: a question mark converts to itself and would
        // look like a character CP932 lacks.
        if (ch < 0x80 || seen.contains(ch))
            continue;
        seen.append(ch);
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
        if (unicodeToSjis(character) == "?")
            outside += character;
    }
    return outside;
}

QString sjisToPrintable(std::string_view cp932)
{
    QString out;
    for (std::size_t pos = 0; pos < cp932.size();) {
        const std::string_view piece = cp932.substr(pos, charLengthAt(cp932, pos));
        const QString ch = sjisToUnicode(piece);
        const bool printable = std::all_of(ch.begin(), ch.end(), [](QChar c) {
            return c.isPrint() && c != QChar::ReplacementCharacter;
        });
        // The test above is also true for an empty result, hence the second condition. A piece
        // that fails is written as all its bytes, both of a pair included.
        if (printable && !ch.isEmpty())
            out += ch;
        else
            for (const char b : piece)
                out += QString::asprintf("\\x%02X", static_cast<unsigned char>(b));
        pos += piece.size();
    }
    return out;
}

std::size_t charLengthAt(std::string_view text, std::size_t pos)
{
    // A lead byte at the very end counts as one byte, so the loops never step past the text.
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
        // With 254 bytes taken, a two-byte character would make 256, so the cut stays at 254.
        if (end + len > 255)
            break;
        end += len;
    }
    return std::string(text.substr(0, end));
}

}  // namespace pendra
