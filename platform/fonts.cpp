#include "platform/fonts.h"

#include <QFont>
#include <QString>

namespace pendra {

void installFontSubstitutions()
{
    struct Substitution {
        const char* family;
        const char* ipa;
    };
    // Full-width and ASCII spellings of the Windows Japanese faces.
    static const Substitution kTable[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"},    {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
        {"ＭＳ 明朝", "IPAMincho"},        {"MS Mincho", "IPAMincho"},
    };
    for (const auto& s : kTable)
        QFont::insertSubstitution(QString::fromUtf8(s.family), QString::fromLatin1(s.ipa));
}

}  // namespace pendra
