/*
 * Measures grapheme clusters and classifies characters, keeping each answer for later calls.
 * Single characters are cached by code point, longer clusters by their string. The caches are
 * never emptied, so they hold only for the font given at construction.
 */
#include "controls/memo_font_metrics.h"

#include "platform/sjis.h"

#include <cmath>

namespace pendra {

char32_t firstCharacter(QStringView cluster)
{
    if (cluster.size() >= 2 && cluster[0].isHighSurrogate() && cluster[1].isLowSurrogate())
        return QChar::surrogateToUcs4(cluster[0], cluster[1]);
    return cluster.isEmpty() ? 0 : cluster[0].unicode();
}

// Members are initialised in the order the class declares them: metrics_ has to stay before
// tabStop_ and pitch_, and raw_ before forms_.
MemoFontMetrics::MemoFontMetrics(const QFont& font)
    : font_(font),
      metrics_(font),
      tabStop_(8 * std::round(metrics_.horizontalAdvance(u'0'))),
      pitch_(std::ceil(metrics_.lineSpacing())),
      raw_(QRawFont::fromFont(font)),
      forms_(std::make_unique<VerticalForms>(raw_))
{
}

double MemoFontMetrics::advance(QStringView cluster)
{
    // A surrogate pair counts as single; a letter with a combining mark also has two units but
    // goes to the string cache.
    const bool single = cluster.size() == 1 || (cluster.size() == 2 && cluster[0].isHighSurrogate());
    const char32_t first = firstCharacter(cluster);
    if (single) {
        if (auto known = advances_.find(first); known != advances_.end())
            return known->second;
    } else if (auto known = clusterAdvances_.constFind(cluster.toString()); known != clusterAdvances_.cend())
        return *known;
    double width;
    if (first == u'\t')
        width = tabStop_;
    else if (first < 0x20)
        width = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(first + 64)));
    else
        width = metrics_.horizontalAdvance(cluster.toString());
    width = std::round(width);
    if (single)
        advances_.emplace(first, width);
    else
        clusterAdvances_.insert(cluster.toString(), width);
    return width;
}

bool MemoFontMetrics::isFullWidth(char32_t ch)
{
    if (ch < 0x80)
        return false;
    if (auto known = fullWidth_.find(ch); known != fullWidth_.end())
        return known->second;
    const QString text = QString::fromUcs4(&ch, 1);
    const std::string bytes = unicodeToSjis(text);
    bool wide;
    // A real question mark has already returned above as ASCII, so "?" here means that the
    // conversion found no character.
    if (bytes != "?")
        wide = bytes.size() == 2;
    else  // not in CP932: the wide scripts begin at Hangul Jamo, less the half-width forms
        wide = ch >= 0x1100 && !(ch >= 0xFF61 && ch <= 0xFFDC) && !(ch >= 0xFFE8 && ch <= 0xFFEE);
    fullWidth_.emplace(ch, wide);
    return wide;
}

}  // namespace pendra
