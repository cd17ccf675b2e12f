#pragma once
// The text editor's font and what it measures with it, kept per character: advances,
// whether a character is full-width (upright in vertical writing) and the vertical forms of
// full-width characters.
#include "platform/vertical_forms.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace pendra {

class MemoFontMetrics {
public:
    explicit MemoFontMetrics(const QFont& font);
    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }

    // Horizontal advance of one grapheme cluster in whole pixels; tabs count as one tab
    // stop and control characters as the letter that marks them.
    double advance(QStringView cluster);
    // Full-width: a two-byte character of CP932, or for characters CP932 lacks, one from
    // the wide scripts.
    bool isFullWidth(char32_t ch);
    double tabStop() const { return tabStop_; }
    // The room one line takes across: rows' height, columns' width.
    double pitch() const { return pitch_; }
    // Advance of a full-width character down a column.
    double uprightAdvance() const { return std::round(metrics_.height()); }
    // The vertical form's glyph of a full-width character in rawFont(), 0 where it has none.
    uint32_t verticalGlyph(char32_t ch) { return forms_->glyph(ch); }
    const QRawFont& rawFont() const { return raw_; }

private:
    QFont font_;
    QFontMetricsF metrics_;
    double tabStop_;
    double pitch_;
    std::unordered_map<char32_t, double> advances_;
    QHash<QString, double> clusterAdvances_;
    std::unordered_map<char32_t, bool> fullWidth_;
    QRawFont raw_;
    std::unique_ptr<VerticalForms> forms_;
};

// The first character of a cluster.
char32_t firstCharacter(QStringView cluster);

}  // namespace pendra
