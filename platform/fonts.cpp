#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QString>
#include <QThreadPool>

namespace pendra {

QString FaceOfFontName(const QString& name) { return name.startsWith(QLatin1Char('@')) ? name.mid(1) : name; }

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

QStringList fontFamilyNames()
{
    static const QRegularExpression foundry(QStringLiteral(R"( \[[^\]]*\]$)"));
    QStringList names = QFontDatabase::families();
    for (QString& name : names)
        name.remove(foundry);
    names.removeDuplicates();
    return names;
}

void prepareFontDatabase()
{
    // The database is shared by all threads, and every function of it may be called from
    // any. Faces are not loaded here: they would stay with the pool's thread, and loading
    // them holds the database from the threads that need their own.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}

}  // namespace pendra
