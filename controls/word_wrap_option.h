#pragma once
// The text editor's line-breaking rules: word-wrap flags and twelve punctuation strings,
// four (following, leading, overflow, delimiter) for each punctuation mode (custom,
// level 1, level 2). The punctuation properties read the strings of the current mode.
#include "controls/line_breaking.h"
#include "document/enums.h"

#include <QObject>
#include <array>

namespace pendra {

enum TPunctuationMode : uint8_t { wbfCustom, wbfLevel1, wbfLevel2 };
enum TWordWrapMode : uint8_t { wbfWordWrap, wbfWordBreak, wbfOverFlow };
using TWordWrapModes = SmallSet<TWordWrapMode>;

// The kinds of punctuation string, numbered as the flags' owner numbers them.
enum PunctuationType : uint8_t { ptFollowing = 1, ptLeading = 2, ptOverFlow = 3, ptDelimiter = 4 };

// Word-wrap flag bits.
constexpr int kWrapWordWrap = 0x10, kWrapWordBreak = 0x20, kWrapOverFlow = 0x40;
constexpr int kWrapLevel1 = 0x80, kWrapLevel2 = 0x100, kWrapCustom = 0x200;

class TWordWrapOption : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString pcFollowing READ following WRITE setFollowing)
    Q_PROPERTY(QString pcLeading READ leading WRITE setLeading)
    Q_PROPERTY(QString pcOverFlow READ overFlow WRITE setOverFlow)
    Q_PROPERTY(QString pcDelimiter READ delimiter WRITE setDelimiter)
    Q_PROPERTY(int PunctuationMode READ punctuationModeValue WRITE setPunctuationModeValue)
    Q_PROPERTY(int WordWrapMode READ wordWrapModeBits WRITE setWordWrapModeBits)
public:
    explicit TWordWrapOption(QObject* parent = nullptr);

    // The string of the current punctuation mode. Setting one switches to wbfCustom and
    // keeps it as the custom string of its type; a string that cannot be a set (see
    // AcceptsPunctuation) leaves that custom string empty.
    QString punctuation(PunctuationType type) const;
    void setPunctuation(PunctuationType type, const QString& characters);
    QString following() const { return punctuation(ptFollowing); }
    QString leading() const { return punctuation(ptLeading); }
    QString overFlow() const { return punctuation(ptOverFlow); }
    QString delimiter() const { return punctuation(ptDelimiter); }
    void setFollowing(const QString& s) { setPunctuation(ptFollowing, s); }
    void setLeading(const QString& s) { setPunctuation(ptLeading, s); }
    void setOverFlow(const QString& s) { setPunctuation(ptOverFlow, s); }
    void setDelimiter(const QString& s) { setPunctuation(ptDelimiter, s); }

    TPunctuationMode punctuationMode() const;
    void setPunctuationMode(TPunctuationMode mode);
    TWordWrapModes wordWrapMode() const { return TWordWrapModes::fromBits(static_cast<uint8_t>((flags_ >> 4) & 7)); }
    void setWordWrapMode(TWordWrapModes modes);
    int punctuationModeValue() const { return punctuationMode(); }
    void setPunctuationModeValue(int mode);
    int wordWrapModeBits() const { return wordWrapMode().bits(); }
    void setWordWrapModeBits(int bits) { setWordWrapMode(TWordWrapModes::fromBits(static_cast<uint8_t>(bits & 7))); }

    int flags() const { return flags_; }
    // The rules lines are broken by.
    LineBreakRules rules() const;
    void Assign(const TWordWrapOption& source);

signals:
    void Changed();

private:
    void setFlags(int flags);
    QString& entry(TPunctuationMode mode, PunctuationType type) { return table_[mode * 4 + type - 1]; }
    const QString& entry(TPunctuationMode mode, PunctuationType type) const { return table_[mode * 4 + type - 1]; }

    std::array<QString, 12> table_;
    int flags_ = 0;
};

}  // namespace pendra
