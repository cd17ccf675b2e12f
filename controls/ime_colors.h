#pragma once
// How the text editor shows the input method's composition: one colour pair and font
// style for each of the four states a part of the composition can be in.
#include "document/enums.h"
#include "platform/color.h"

#include <QObject>

namespace pendra {

class TImeColor : public QObject {
    Q_OBJECT
    Q_PROPERTY(int icText READ text WRITE setText)
    Q_PROPERTY(int icBackground READ background WRITE setBackground)
    Q_PROPERTY(int Style READ styleBits WRITE setStyleBits)
public:
    using QObject::QObject;
    pendra::Color text() const { return text_; }
    pendra::Color background() const { return background_; }
    TFontStyles style() const { return style_; }
    int styleBits() const { return style_.bits(); }
    void setText(pendra::Color value);
    void setBackground(pendra::Color value);
    void setStyle(TFontStyles value);
    void setStyleBits(int bits) { setStyle(TFontStyles::fromBits(static_cast<uint8_t>(bits & 0x0F))); }
    void Assign(const TImeColor& source);

signals:
    void Changed();

private:
    pendra::Color text_ = clWindowText;
    pendra::Color background_ = clWindow;
    TFontStyles style_;
};

// The states, in the order of the entries.
enum ImeClauseState : uint8_t { imeUntransfered, imeWatchingTransfered, imeTransfered, imeWatchingUntransfered };

class TImeColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(TImeColor* Untransfered READ untransfered)
    Q_PROPERTY(TImeColor* WatchingTransfered READ watchingTransfered)
    Q_PROPERTY(TImeColor* Transfered READ transfered)
    Q_PROPERTY(TImeColor* WatchingUntransfered READ watchingUntransfered)
public:
    explicit TImeColors(QObject* parent = nullptr);
    // Typed, not yet converted.
    TImeColor* untransfered() const { return entries_[imeUntransfered]; }
    // Converted, and the clause being converted now.
    TImeColor* watchingTransfered() const { return entries_[imeWatchingTransfered]; }
    // Converted.
    TImeColor* transfered() const { return entries_[imeTransfered]; }
    // Not converted, and the clause being worked on now.
    TImeColor* watchingUntransfered() const { return entries_[imeWatchingUntransfered]; }
    const TImeColor& of(ImeClauseState state) const { return *entries_[state]; }
    void Assign(const TImeColors& source);

signals:
    void Changed();

private:
    TImeColor* entries_[4];
};

}  // namespace pendra
