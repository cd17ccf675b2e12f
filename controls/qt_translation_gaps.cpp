/*
 * Answers translation requests from a small fixed table, found by context and source text
 * together.
 */
#include "controls/qt_translation_gaps.h"

#include <QCoreApplication>
#include <cstring>

namespace pendra {

namespace {

struct Gap {
    const char* context;
    const char* source;
    const char* japanese;
};

// The source strings are lookup keys compared byte for byte, so a changed space or full stop in
// one makes its entry unreachable.
const Gap kGaps[] = {
    {"QPrintSettingsOutput", "Pages", "ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "ページまたはページの範囲をカンマで区切って指定します。範囲は二つの数字をハイフンでつないで指定します。"
     "例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "オフ"},
    {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
    {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "一部のオプションが競合しています。修正してください。"},
};

}  // namespace

// The disambiguation and the plural number are ignored, so one entry serves all variants of a
// text.
QString QtTranslationGaps::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText)
        return {};
    for (const Gap& gap : kGaps)
        if (std::strcmp(context, gap.context) == 0 && std::strcmp(sourceText, gap.source) == 0)
            return QString::fromUtf8(gap.japanese);
    // A null string makes Qt ask the translators installed earlier.
    return {};
}

void InstallQtTranslationGaps()
{
    // The application object must already exist: it becomes the parent and deletes the translator.
    // Qt searches the latest installed translator first.
    QCoreApplication::installTranslator(new QtTranslationGaps(QCoreApplication::instance()));
}

}  // namespace pendra
