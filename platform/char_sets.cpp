/*
 * Turns text bytes of a font's character set into Unicode along two routes. Symbol text goes byte
 * by byte through a fixed table, while every other set is mapped to an iconv code page and run
 * through a converter that is kept for reuse. The same mapping supplies the lead byte ranges by
 * which charLengthIn steps over undecoded bytes, so measuring and decoding agree on a set's code
 * page. The converters are the only state that lasts between calls, and each thread has its own.
 */
#include "platform/char_sets.h"

#include "platform/iconv_converter.h"

#include <array>
#include <map>
#include <memory>

namespace pendra {

namespace {

enum class Leads : uint8_t { None, ShiftJis, Full, Johab };

struct CodePage {
    const char* name;  // as iconv knows it
    Leads leads;
};

// CharSet::Symbol has no case here and would fall through to CP932, so both callers deal with it
// before they ask.
CodePage codePageOf(CharSet charSet)
{
    switch (charSet) {
    case CharSet::Ansi: return {"CP1252", Leads::None};
    case CharSet::Mac: return {"MACINTOSH", Leads::None};
    case CharSet::Hangul: return {"CP949", Leads::Full};
    case CharSet::Johab: return {"JOHAB", Leads::Johab};
    case CharSet::Gb2312: return {"CP936", Leads::Full};
    case CharSet::ChineseBig5: return {"CP950", Leads::Full};
    case CharSet::Greek: return {"CP1253", Leads::None};
    case CharSet::Turkish: return {"CP1254", Leads::None};
    case CharSet::Vietnamese: return {"CP1258", Leads::None};
    case CharSet::Hebrew: return {"CP1255", Leads::None};
    case CharSet::Arabic: return {"CP1256", Leads::None};
    case CharSet::Baltic: return {"CP1257", Leads::None};
    case CharSet::Russian: return {"CP1251", Leads::None};
    case CharSet::Thai: return {"CP874", Leads::None};
    case CharSet::EastEurope: return {"CP1250", Leads::None};
    default: return {"CP932", Leads::ShiftJis};  // Shift-JIS, default, OEM and unknown sets
    }
}

// One byte can mean different things: 0xB1 is a complete half-width katakana in CP932 but a lead
// byte in CP949, so the ranges have to stay apart.
bool isLead(Leads leads, unsigned char b)
{
    switch (leads) {
    case Leads::ShiftJis: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case Leads::Full: return b >= 0x81 && b <= 0xFE;
    case Leads::Johab: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    case Leads::None: break;
    }
    return false;
}

// The Symbol font's encoding from 0x20 to 0xFF; 0 where it has no character.
constexpr std::array<char16_t, 224> kSymbol = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212,
    0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
    0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5,
    0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,      // 0x20-0x7F
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,                                                                      // 0x80-0x9F
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191,
    0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283,
    0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211,
    0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,      0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,      // 0xA0-0xFF
};

// Folds a private-use code onto its plain form before the lookup: U+F061 becomes 0x61, which is
// entry 0x41 of the table, U+03B1 (alpha).
QChar symbolChar(char16_t code)
{
    const char16_t c = code >= 0xF000 && code <= 0xF0FF ? code - 0xF000 : code;
    // Keeps the index within 0 to 223. Codes outside the table, such as a tab or U+3042, come back
    // just as they were given.
    if (c < 0x20 || c > 0xFF)
        return QChar(code);
    const char16_t mapped = kSymbol[c - 0x20];
    // A 0 entry would put a NUL into the text, so it becomes the replacement character.
    return QChar(mapped ? mapped : char16_t{0xFFFD});
}

}  // namespace

QString decodeCharSet(std::string_view bytes, CharSet charSet)
{
    if (charSet == CharSet::Symbol) {
        QString text;
        text.reserve(static_cast<qsizetype>(bytes.size()));
        // The cast matters where char is signed: byte 0xB1 would otherwise widen to 0xFFB1 and
        // miss the table.
        for (char b : bytes)
            text.append(symbolChar(static_cast<unsigned char>(b)));
        return text;
    }
    // One handle per code page and thread.
    thread_local std::map<CharSet, std::unique_ptr<IconvConverter>> converters;
    auto& converter = converters[charSet];
    if (!converter)
        converter = std::make_unique<IconvConverter>("UTF-8", codePageOf(charSet).name);
    // The last argument is U+FFFD spelled in UTF-8, the encoding the converter writes.
    return QString::fromUtf8(converter->convert(bytes, [](unsigned char) -> std::size_t { return 1; }, "\xEF\xBF\xBD"));
}

std::size_t charLengthIn(std::string_view bytes, std::size_t pos, CharSet charSet)
{
    const Leads leads = charSet == CharSet::Symbol ? Leads::None : codePageOf(charSet).leads;
    // The bounds test comes first, so bytes[pos] is read only when another byte follows; a lead
    // byte at the very end counts as 1. The follower's own value is not checked.
    return pos + 1 < bytes.size() && isLead(leads, static_cast<unsigned char>(bytes[pos])) ? 2 : 1;
}

QString symbolTextToUnicode(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Each character gives exactly one, so positions in the text stay the same.
    for (QChar c : text)
        out.append(c.unicode() < 0x20 ? c : symbolChar(c.unicode()));
    return out;
}

}  // namespace pendra
